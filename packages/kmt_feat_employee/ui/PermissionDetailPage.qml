pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Employee

// The role editor: code, name and the permission tree (groups with tri-state boxes, their
// permissions below them when opened), with duplicate, save and delete. The phone page, and the
// right pane of the tablet staff page, which shows a hint while no role is open.
BaseView {
    id: root
    objectName: "permissionDetailPage"
    readonly property PermissionDetailCtrl ctrl: root.controller as PermissionDetailCtrl
    property bool tablet: false
    readonly property bool open: root.ctrl.isCreate === true || root.ctrl.isCreate === false
    readonly property bool creating: root.ctrl.isCreate === true

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: !root.open ? "" : root.creating ? "permission_createPermission" : "permission_updatePermission"
        backButton: !root.tablet
        ToolButton {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            objectName: "permissionDelete"
            visible: root.ctrl.isCreate === false && root.ctrl.isEditable
            contentItem: KMTIcon {
                name: "delete"
                color: AppColors.white
                size: AppDimens.fontBiggest
            }
            onClicked: root.ctrl.deletePermission()
        }
    }

    // The back key and Esc take the arrow's way, not straight off the stack.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        root.ctrl.close();
        return true;
    }

    Connections {
        target: root.ctrl
        function onFormErrorsChanged() {
            codeField.input.errorText = root.ctrl.errorOf("code");
            nameField.input.errorText = root.ctrl.errorOf("name");
        }
    }

    ThemeText {
        objectName: "permissionEmptyEditor"
        anchors.centerIn: parent
        visible: !root.open
        text: qsTrId("permission_empty")
        textStyle: Theme.BodyLarge
    }

    Item {
        anchors.fill: parent
        visible: root.open

        Column {
            id: top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 8

            Rectangle {
                objectName: "permissionAlert"
                visible: root.ctrl.isCreate === false && root.ctrl.isEditable
                width: parent.width
                height: alert.implicitHeight + 16
                radius: 8
                color: AppColors.lightColor
                KMTIconBeforeText {
                    id: alert
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 8
                    icon: "info"
                    iconColor: AppColors.primary
                    text: qsTrId("permission_alert")
                    wrapMode: Text.Wrap
                    textStyle: Theme.BodySmall
                }
            }
            KMTInputWithLabel {
                id: codeField
                objectName: "permissionCode"
                width: parent.width
                labelModel: KMTInputLabelModel {
                    label: "permission_code"
                    isValidate: true
                }
                textModel: KMTInputTextModel {
                    textController: root.ctrl.codeController
                    hintText: "permission_hintCodePermission"
                }
            }
            KMTInputWithLabel {
                id: nameField
                objectName: "permissionName"
                width: parent.width
                labelModel: KMTInputLabelModel {
                    label: "permission_name"
                    isValidate: true
                }
                textModel: KMTInputTextModel {
                    textController: root.ctrl.nameController
                    hintText: "permission_hintNamePermission"
                }
            }
        }

        ListView {
            id: tree
            objectName: "permissionTree"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: top.bottom
            anchors.bottom: bottomBar.top
            anchors.margins: 12
            clip: true
            model: root.ctrl.treeRows

            delegate: Rectangle {
                id: line
                required property int index
                required property int groupIndex
                required property int childIndex
                required property string text
                required property int checkState
                required property bool hasChildren
                required property bool collapsed
                required property bool shown

                readonly property bool isGroup: line.childIndex < 0
                objectName: line.isGroup ? "permissionGroup_" + line.groupIndex : "permissionItem_" + line.groupIndex + "_" + line.childIndex
                width: ListView.view.width
                height: line.shown ? 44 : 0
                visible: line.shown
                color: AppColors.white

                GuardedTapArea {
                    tapId: "permissionGroup_" + line.groupIndex
                    anchors.fill: parent
                    onTapped: {
                        if (line.hasChildren)
                            root.ctrl.toggleCollapsed(line.groupIndex);
                    }
                }
                CheckBox {
                    id: box
                    objectName: line.objectName + "_box"
                    x: line.isGroup ? 4 : 28
                    anchors.verticalCenter: parent.verticalCenter
                    tristate: true
                    checkState: line.checkState
                    // The box shows the tree's state; a tap asks the controller, never toggles itself.
                    checkable: false
                    onClicked: {
                        if (line.isGroup)
                            root.ctrl.onTapParent(line.groupIndex);
                        else
                            root.ctrl.onTapChild(line.groupIndex, line.childIndex);
                    }
                }
                ThemeText {
                    anchors.left: box.right
                    anchors.right: arrow.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: line.text
                    font.bold: line.isGroup
                    color: AppColors.textPrimary
                    textStyle: Theme.BodyMedium
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                KMTIcon {
                    id: arrow
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    visible: line.hasChildren
                    name: line.collapsed ? "expand_less" : "expand_more"
                    color: AppColors.primary
                }
            }
        }

        Row {
            id: bottomBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            height: 50
            spacing: 8

            KMTElevatedButton {
                objectName: "permissionDuplicate"
                visible: root.ctrl.isCreate === false
                width: root.ctrl.isEditable ? (parent.width - 8) / 2 : parent.width
                height: parent.height
                title: "permission_duplicate"
                isOutline: true
                color: AppColors.white
                textColor: AppColors.primary
                onPressed: root.ctrl.duplicatePermission()
            }
            KMTElevatedButton {
                objectName: "permissionSave"
                visible: root.ctrl.isEditable
                width: root.ctrl.isCreate === false ? (parent.width - 8) / 2 : parent.width
                height: parent.height
                title: root.creating ? "permission_add" : "permission_update"
                enabled: !root.ctrl.saving
                onPressed: root.ctrl.save()
            }
        }
    }
}
