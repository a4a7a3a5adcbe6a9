pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Employee

// The staff page, phone layout: the section's title, a tab bar when both sections are on, and
// the staff list or the role list below it, one swipe apart.
BaseView {
    id: root
    objectName: "staffManagePageM"
    readonly property StaffManageCtrl ctrl: root.controller as StaffManageCtrl
    readonly property bool bothOn: root.ctrl.staffOn && root.ctrl.roleOn

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: root.ctrl.currentIndex !== 0 ? root.ctrl.roleTitle : root.ctrl.staffTitle
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TabBar {
            id: tabs
            objectName: "staffTabs"
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            visible: root.bothOn
            currentIndex: root.ctrl.currentIndex
            onCurrentIndexChanged: root.ctrl.selectSection(tabs.currentIndex)
            background: Rectangle {
                color: AppColors.white
            }

            TabButton {
                objectName: "staffTabStaff"
                text: qsTrId(root.ctrl.staffTitle)
                font: Theme.titleSmall
                palette.buttonText: root.ctrl.currentIndex === 0 ? AppColors.primary : AppColors.textSecondary
            }
            TabButton {
                objectName: "staffTabRoles"
                text: qsTrId(root.ctrl.roleTitle)
                font: Theme.titleSmall
                palette.buttonText: root.ctrl.currentIndex === 1 ? AppColors.primary : AppColors.textSecondary
            }
        }

        // With both sections on, a swipe moves between them as a tap on a tab does; one section
        // alone stays put; with neither on the tab view holds no page and stays empty.
        SwipeView {
            id: sections
            objectName: "staffSections"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.ctrl.staffOn || root.ctrl.roleOn
            clip: true
            interactive: root.bothOn
            currentIndex: root.bothOn ? root.ctrl.currentIndex : root.ctrl.roleOn && !root.ctrl.staffOn ? 1 : 0
            onCurrentIndexChanged: {
                if (root.bothOn)
                    root.ctrl.selectSection(sections.currentIndex);
            }

            StaffMobilePage {
                ctrl: root.ctrl.staffCtrl
            }
            PermissionPage {
                ctrl: root.ctrl.permissionCtrl
            }
        }
    }
}
