pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Employee

// The role picker, a tall sheet over the staff detail titled "staff_selectRole": the owner's
// companies (grouped by name when there are several) with a tick box per role, and the confirm
// button. Every other way out of the sheet (a tap beside it, its drag, its close button, the back
// key and Esc) closes it without changing anything.
SheetPage {
    id: root
    objectName: "rolesPage"
    required property BaseController controller
    readonly property SelectRoleCtrl ctrl: root.controller as SelectRoleCtrl

    tablet: root.ctrl.tablet
    sheet.title: "staff_selectRole"
    sheet.boxName: "rolesSheet"

    Item {
        width: parent.width
        height: parent.height

        ListSection {
            id: section
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: confirm.top
            anchors.topMargin: 8
            controller: root.ctrl
            name: "roles"
            searchHint: "staffDetail_searchCompany"
            // On the white sheet the field shows by its light grey outline.
            searchBorderColor: AppColors.divider
            searchRadius: 8
            emptyText: "list_noSearchResult"
            showOffline: false

            delegate: Item {
                id: line
                required property bool isHeader
                required property int companyId
                required property string companyName
                required property int roleId
                required property string roleName
                required property bool selected
                required property bool shown

                width: section.listView.width
                height: line.isHeader ? 44 : line.shown ? 44 : 0
                visible: line.isHeader || line.shown

                Rectangle {
                    objectName: "rolesHeader_" + line.companyName
                    anchors.fill: parent
                    visible: line.isHeader
                    color: AppColors.lightGrey
                    ThemeText {
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.companyName
                        font.bold: true
                        color: AppColors.textPrimary
                        textStyle: Theme.TitleSmall
                    }
                    KMTIcon {
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow_drop_down"
                    }
                    GuardedTapArea {
                        tapId: "rolesHeader_" + line.companyName
                        anchors.fill: parent
                        onTapped: root.ctrl.toggleExpand(line.companyName)
                    }
                }
                Item {
                    objectName: "rolesRole_" + line.companyId + "_" + line.roleId
                    anchors.fill: parent
                    anchors.leftMargin: 24
                    visible: !line.isHeader
                    ThemeText {
                        anchors.left: parent.left
                        anchors.right: tick.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.roleName
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        textStyle: Theme.BodyMedium
                    }
                    CheckBox {
                        id: tick
                        objectName: "rolesTick_" + line.companyId + "_" + line.roleId
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        checked: line.selected
                        checkable: false
                        // The row's own tap: a double click's second click would take the role
                        // back.
                        onClicked: {
                            if (TapGuard.tryTap("rolesRole_" + line.companyId + "_" + line.roleId))
                                root.ctrl.toggleRole(line.companyId, line.roleId);
                        }
                    }
                    GuardedTapArea {
                        tapId: "rolesRole_" + line.companyId + "_" + line.roleId
                        anchors.left: parent.left
                        anchors.right: tick.left
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        onTapped: root.ctrl.toggleRole(line.companyId, line.roleId)
                    }
                }
            }
        }

        KMTElevatedButton {
            id: confirm
            objectName: "rolesConfirm"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            height: 48
            title: "label_confirm"
            onPressed: root.ctrl.onPressButton()
        }
    }
}
