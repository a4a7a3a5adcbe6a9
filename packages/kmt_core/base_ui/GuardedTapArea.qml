import QtQuick
import Kmt.Core

// The tap of an icon or a row that acts (removes, adds, opens, moves) without being a button:
// one action per tap through the shared tap guard, a double click included (its second click is
// the guard's to drop). `tapId` names the action. A row's action that changes the list (a remove,
// a move) names its list's action, not its row: once the first tap took the row away, the next
// row lies under the finger, and its own name would let the second tap act on it.
MouseArea {
    id: root

    required property string tapId

    signal tapped

    onClicked: {
        if (TapGuard.tryTap(root.tapId))
            root.tapped();
    }
}
