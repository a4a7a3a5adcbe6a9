pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Employee

// The role picker, drawn as a sheet over the staff detail: the title bar with its close button,
// the owner's companies (grouped by name when there are several) with a tick box per role, and
// the confirm button. The close button or a tap outside the sheet closes it without changing
// anything.
BaseView {
    id: root
    objectName: "rolesPage"
    readonly property SelectRoleCtrl ctrl: root.controller as SelectRoleCtrl

    background: Rectangle {
        color: AppColors.scrim
    }

    MouseArea {
        objectName: "rolesDismiss"
        anchors.fill: parent
        onClicked: root.requestBack()
    }

    Rectangle {
        id: sheet
        objectName: "rolesSheet"
        x: root.ctrl.tablet ? (parent.width - sheet.width) / 2 : 0
        y: root.ctrl.tablet ? (parent.height - sheet.height) / 2 : parent.height - sheet.height
        width: root.ctrl.tablet ? parent.width / 2 : parent.width
        height: root.ctrl.tablet ? parent.height / 1.2 : parent.height * 0.85
        radius: 16
        color: AppColors.white

        // Taps on the sheet stay on it.
        MouseArea {
            anchors.fill: parent
        }

        Item {
            id: title
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 4
            height: 44
            ThemeText {
                anchors.fill: parent
                anchors.leftMargin: 44
                anchors.rightMargin: 44
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: qsTrId("staff_selectRole")
                textStyle: Theme.TitleMedium
            }
            ToolButton {
                objectName: "sheetCloseButton"
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                contentItem: KMTIcon {
                    name: "close"
                    color: AppColors.primary
                }
                onClicked: root.requestBack()
            }
        }

        ListSection {
            id: section
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: title.bottom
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
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.ctrl.toggleExpand(line.companyName)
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
                        onClicked: root.ctrl.toggleRole(line.companyId, line.roleId)
                    }
                    MouseArea {
                        anchors.left: parent.left
                        anchors.right: tick.left
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        onClicked: root.ctrl.toggleRole(line.companyId, line.roleId)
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
