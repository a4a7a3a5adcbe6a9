import QtQuick
import QtQuick.Controls
import Kmt.Core

// One row of the display-configuration detail: drag handle (children), the name (tap the pencil
// to rename) and the on/off switch.
Rectangle {
    id: root

    property int index: -1
    property string text
    property string displayName
    property bool value: false
    property bool isHiddenAble: false
    property bool isRenameAble: false
    property bool isDraggable: false
    property bool isEditing: false
    readonly property bool blank: root.text.trim() === ""
    readonly property alias handle: dragHandle

    signal toggled(bool value)
    signal edited(string text)

    radius: 8
    color: AppColors.white
    implicitHeight: 56

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        KMTIcon {
            id: dragHandle
            objectName: root.objectName + "Handle"
            anchors.verticalCenter: parent.verticalCenter
            width: root.isDraggable ? 32 : 8
            visible: root.isDraggable
            name: "drag_handle"
            size: AppDimens.fontBiggest
            color: AppColors.textSecondary
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - dragHandle.width - toggle.width - 16
            height: parent.height

            Row {
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.isEditing
                spacing: 6
                Text {
                    objectName: root.objectName + "Name"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.text
                    font: Theme.bodyMedium
                    color: AppColors.textPrimary
                }
                KMTIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.isRenameAble
                    name: "edit"
                    size: AppDimens.fontBig
                    color: AppColors.primary
                }
            }
            MouseArea {
                objectName: root.objectName + "Rename"
                anchors.fill: parent
                enabled: root.isRenameAble && !root.isEditing
                onClicked: {
                    root.isEditing = true;
                    input.forceActiveFocus();
                }
            }
            TextField {
                id: input
                objectName: root.objectName + "Input"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                visible: root.isEditing
                readOnly: !root.isRenameAble
                placeholderText: root.displayName
                text: root.text
                font: Theme.bodyMedium
                onTextEdited: root.edited(input.text)
                onActiveFocusChanged: {
                    if (input.activeFocus)
                        return;
                    root.isEditing = false;
                    // A name cleared and left goes back to the entry's name.
                    if (input.text.trim() === "")
                        root.edited(root.displayName);
                }
            }
            Text {
                objectName: root.objectName + "Error"
                anchors.top: input.bottom
                visible: root.isEditing && root.blank
                text: qsTrId("config_errorEmptyContent")
                font: Theme.bodySmall
                color: AppColors.failure
            }
        }
        Switch {
            id: toggle
            objectName: root.objectName + "Switch"
            anchors.verticalCenter: parent.verticalCenter
            checked: root.value
            enabled: root.isHiddenAble
            onToggled: root.toggled(toggle.checked)
        }
    }
}
