pragma ComponentBehavior: Bound
import QtQuick
import Kmt.SharedDep
import Kmt.Feat.Tag

// The basis choice: one radio row per basis, in the policy's order; a tap chooses it
// (`chosen`). With `visibiButton` the confirm button below hands the choice back (`confirmed`).
// The holder keeps the choice: the phone sheet its own until confirmed, the side panel the
// controller's.
Column {
    id: root

    // [{value, label}]
    property var bases: []
    property int choice: 0
    property bool visibiButton: true

    signal chosen(int value)
    signal confirmed(int value)

    spacing: 4

    Repeater {
        model: root.bases
        delegate: TagItemRadio {
            id: entry
            required property var modelData
            width: root.width
            value: entry.modelData.value
            label: entry.modelData.label
            selected: root.choice === entry.modelData.value
            onTapped: root.chosen(entry.modelData.value)
        }
    }

    KMTElevatedButton {
        objectName: root.objectName + "Confirm"
        x: 8
        width: root.width - 16
        visible: root.visibiButton
        title: "label_confirm"
        onPressed: root.confirmed(root.choice)
    }
}
