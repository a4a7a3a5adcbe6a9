import QtQuick
import QtQuick.Controls
import Kmt.Core

// The outlined single-line field of the search fields and small forms: filled white (also on
// hover), an outline of `borderColor` rounded by `borderRadius` (the same when focused), the
// translated `hint` in `hintColor`, 10 around the text, centred vertically, a plain text keyboard.
// Views placed at its ends widen its padding on that side. The shared controls call it
// KMTTextInput.
TextField {
    id: root

    property color borderColor: AppColors.divider
    property real borderRadius: 0
    // A translation key; a text that is no key shows unchanged.
    property string hint
    property color hintColor: AppColors.textSecondary
    property color textColor: AppColors.black

    padding: 10
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    inputMethodHints: Qt.ImhNone
    color: root.textColor
    placeholderText: root.hint === "" ? "" : qsTrId(root.hint)
    placeholderTextColor: root.hintColor
    background: Rectangle {
        color: AppColors.white
        radius: root.borderRadius
        border.width: 1
        border.color: root.borderColor
    }
}
