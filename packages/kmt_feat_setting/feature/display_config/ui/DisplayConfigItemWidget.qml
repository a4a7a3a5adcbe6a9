import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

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
    // While the handle is dragged the row follows the pointer; the list places it on the drop.
    readonly property bool dragging: handleDrag.active
    // How far the handle has moved since it was taken, kept for the drop.
    property real dragOffset: 0

    signal toggled(bool value)
    signal edited(string text)
    // The handle was let go this far below (negative: above) where it was taken.
    signal dropped(real offset)

    radius: 8
    color: AppColors.white
    implicitHeight: 56
    z: root.dragging ? 1 : 0
    transform: Translate {
        y: root.dragging ? root.dragOffset : 0
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        // Only the handle starts a drag: a touch on the name or the switch never moves the row.
        Item {
            id: dragHandle
            objectName: root.objectName + "Handle"
            width: root.isDraggable ? 32 : 8
            height: parent.height

            KMTIcon {
                anchors.centerIn: parent
                visible: root.isDraggable
                name: "drag_handle"
                size: 32
                color: AppColors.textSecondary
            }
            // A mouse area that keeps its grab: the list under the row must not take the drag
            // over as a flick.
            MouseArea {
                id: handleDrag

                property bool active: false
                property real startY: 0

                objectName: root.objectName + "HandleArea"
                anchors.fill: parent
                enabled: root.isDraggable
                preventStealing: true
                onPressed: mouse => {
                    handleDrag.startY = handleDrag.mapToItem(null, mouse.x, mouse.y).y;
                }
                onPositionChanged: mouse => {
                    const moved = handleDrag.mapToItem(null, mouse.x, mouse.y).y - handleDrag.startY;
                    if (!handleDrag.active && Math.abs(moved) >= Qt.styleHints.startDragDistance) {
                        handleDrag.active = true;
                        KeyBoard.hide();
                    }
                    if (handleDrag.active)
                        root.dragOffset = moved;
                }
                onReleased: {
                    if (handleDrag.active) {
                        handleDrag.active = false;
                        root.dropped(root.dragOffset);
                    }
                    root.dragOffset = 0;
                }
                onCanceled: {
                    handleDrag.active = false;
                    root.dragOffset = 0;
                }
            }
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
                    input.field.forceActiveFocus();
                }
            }
            TextEditingController {
                id: renameText
                Component.onCompleted: renameText.text = root.text
            }
            Connections {
                target: root
                function onTextChanged() {
                    if (renameText.text !== root.text)
                        renameText.text = root.text;
                }
            }
            // A renamable entry's input is outlined in light blue; another has no border.
            Rectangle {
                anchors.fill: input
                visible: root.isEditing
                color: "transparent"
                radius: 4
                border.width: root.isRenameAble ? 1 : 0
                border.color: AppColors.chipColorTheme
            }
            KMTInputText {
                id: input
                objectName: root.objectName + "Input"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                visible: root.isEditing
                model: KMTInputTextModel {
                    hintText: root.displayName
                    textController: renameText
                    readOnly: !root.isRenameAble
                    borderless: true
                    padding: 0
                    changedCallback: text => root.edited(text)
                }
            }
            Connections {
                target: input.field
                function onActiveFocusChanged() {
                    if (input.field.activeFocus)
                        return;
                    root.isEditing = false;
                    // A name cleared and left goes back to the entry's name.
                    if (input.field.text.trim() === "")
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
