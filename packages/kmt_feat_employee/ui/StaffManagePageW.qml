pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Employee

// The staff page, tablet and desktop layout: the menu of the sections, the current section's
// list and its detail side by side (1 : 2 : 2).
BaseView {
    id: root
    objectName: "staffManagePageW"
    readonly property StaffManageCtrl ctrl: root.controller as StaffManageCtrl
    readonly property bool showStaff: root.ctrl.currentIndex === 0

    background: Rectangle {
        color: AppColors.background
    }

    component MenuEntry: Rectangle {
        id: entry
        property string icon
        property string title
        property bool current: false
        signal tapped

        width: parent ? parent.width : 0
        height: 56
        color: AppColors.white
        radius: 8

        Row {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 12
            spacing: 8
            KMTIcon {
                name: entry.icon
                color: entry.current ? AppColors.primary : AppColors.black
                size: AppDimens.fontBiggest
            }
            ThemeText {
                width: parent.width - 64
                text: qsTrId(entry.title)
                color: entry.current ? AppColors.primary : AppColors.black
                textStyle: Theme.TitleSmall
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            KMTIcon {
                name: "chevron_right"
                color: entry.current ? AppColors.primary : AppColors.black
                size: AppDimens.fontBiggest
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: entry.tapped()
        }
    }

    Row {
        anchors.fill: parent

        Column {
            width: parent.width / 5
            height: parent.height
            spacing: 0

            KMTBackgroundAppBar {
                width: parent.width
                title: ""
            }
            Item {
                width: parent.width
                height: 8
            }
            MenuEntry {
                objectName: "staffMenuStaff"
                visible: root.ctrl.staffOn
                icon: "person"
                title: root.ctrl.staffTitle
                current: root.ctrl.currentIndex === 0
                onTapped: root.ctrl.selectSection(0)
            }
            KMTDivider {
                width: parent.width
                visible: root.ctrl.staffOn && root.ctrl.roleOn
            }
            MenuEntry {
                objectName: "staffMenuRoles"
                visible: root.ctrl.roleOn
                icon: "admin_panel_settings"
                title: root.ctrl.roleTitle
                current: root.ctrl.currentIndex === 1
                onTapped: root.ctrl.selectSection(1)
            }
        }
        Item {
            width: parent.width * 2 / 5
            height: parent.height

            StaffMobilePage {
                anchors.fill: parent
                visible: root.showStaff
                ctrl: root.ctrl.staffCtrl
                tablet: true
            }
            PermissionPage {
                anchors.fill: parent
                visible: !root.showStaff
                ctrl: root.ctrl.permissionCtrl
                tablet: true
            }
        }
        Item {
            width: parent.width * 2 / 5
            height: parent.height

            StaffDetailPage {
                anchors.fill: parent
                visible: root.showStaff
                controller: root.ctrl.staffDetailCtrl
                tablet: true
            }
            PermissionDetailPage {
                anchors.fill: parent
                visible: !root.showStaff
                controller: root.ctrl.permissionDetailCtrl
                tablet: true
            }
        }
    }
}
