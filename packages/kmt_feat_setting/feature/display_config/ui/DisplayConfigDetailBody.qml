pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Setting

// The editor of one top-level entry and its children; "Lưu" passes the gate with right "3002".
Item {
    id: root
    // Untyped: the keys of the actions in flight.
    readonly property var busyKeys: root.ctrl.busy

    required property DisplayConfigDetailCtrl ctrl
    property bool tablet: false

    Text {
        objectName: "displayConfigNoSelection"
        anchors.centerIn: parent
        visible: !root.ctrl.hasSelection
        text: qsTrId("config_clickConfigToSeeDetail")
        font: Theme.bodyMedium
        color: AppColors.textSecondary
    }

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8
        visible: root.ctrl.hasSelection

        DisplayConfigItemWidget {
            id: parentRow
            objectName: "displayConfigParent"
            width: parent.width
            text: root.ctrl.nameText
            displayName: root.ctrl.selectedName
            value: root.ctrl.isParentActive
            isHiddenAble: root.ctrl.selectedHiddenAble
            isRenameAble: root.ctrl.selectedRenameAble
            onToggled: value => root.ctrl.updateParentActiveStatus(value)
            onEdited: text => root.ctrl.nameText = text
            onIsEditingChanged: root.ctrl.setRowEditing(-1, parentRow.isEditing)
        }

        ListView {
            id: childList
            objectName: "displayConfigChildren"
            width: parent.width
            height: parent.height - 56 - 8 - 60
            clip: true
            spacing: 8
            model: root.ctrl.children
            delegate: DisplayConfigItemWidget {
                id: child
                required property var modelData
                required property int index
                objectName: "displayConfigChild" + child.index
                width: childList.width
                text: child.modelData.text
                displayName: child.modelData.displayName
                value: child.modelData.active
                isHiddenAble: child.modelData.isHiddenAble
                isRenameAble: child.modelData.isRenameAble
                isDraggable: true
                onToggled: value => root.ctrl.updateChildActiveStatus(value, child.index)
                onEdited: text => {
                    child.text = text;
                    root.ctrl.setChildText(child.index, text);
                }
                onIsEditingChanged: root.ctrl.setRowEditing(child.index, child.isEditing)
                onDropped: offset => {
                    const steps = Math.round(offset / (child.height + childList.spacing));
                    if (steps === 0)
                        return;
                    const target = Math.max(0, Math.min(childList.count - 1, child.index + steps));
                    // The list's move names the insertion point before the removal.
                    root.ctrl.reorder(child.index, target > child.index ? target + 1 : target);
                }
            }
        }

        KMTElevatedButton {
            objectName: "displayConfigSave"
            anchors.right: parent.right
            // A third of the screen, also beside the list in the settings pane.
            width: root.tablet ? root.Window.width / 3 : parent.width
            height: 44
            title: "config_save"
            isLoading: root.busyKeys.save === true
            // Pressed, it leaves the focus in an open name: a blank there stops the save under its
            // message, where taking the focus would put the old name back and save it.
            focusPolicy: Qt.NoFocus
            onPressed: BasicFunction.basicComponentFunction(() => root.ctrl.submit(), Permission.isGranted("3002"))
        }
    }
}
