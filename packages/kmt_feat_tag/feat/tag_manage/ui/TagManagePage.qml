pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Tag

// The card management page, phone layout: the title of the tab on show (with the card actions
// on the card tab), a tab bar when both tabs exist, and the card list or the rank policy below.
BaseView {
    id: root
    objectName: "tagManagePage"
    readonly property TagManageCtrl ctrl: root.controller as TagManageCtrl

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: root.ctrl.title
        TagActionButton {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: root.ctrl.currentTab === 0 && root.ctrl.tagCtrl !== null
            ctrl: root.ctrl.tagCtrl
        }
    }

    SwitchPagePopup {
        id: switchPopup
        ctrl: root.ctrl
    }

    Connections {
        target: root.ctrl
        function onSwitchDialogRequested() {
            switchPopup.open();
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: root.ctrl.showBody

        TabBar {
            id: tabs
            objectName: "tagTabs"
            Layout.fillWidth: true
            Layout.preferredHeight: root.ctrl.showTabBar ? 50 : 0
            visible: root.ctrl.showTabBar
            currentIndex: root.ctrl.tabIndex
            background: Rectangle {
                color: AppColors.white
            }

            Repeater {
                model: root.ctrl.listTab
                delegate: TabButton {
                    id: tab
                    required property var modelData
                    required property int index
                    objectName: "tagTab_" + tab.modelData.type
                    text: tab.modelData.name
                    font: Theme.titleSmall
                    palette.buttonText: root.ctrl.tabIndex === tab.index ? AppColors.primary : AppColors.textSecondary
                    onClicked: root.ctrl.onChangeTab(tab.index)
                }
            }
        }

        // The tab on show: the card list, or the rank policy.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            TagPage {
                anchors.fill: parent
                visible: root.ctrl.currentTab === 0
                controller: root.ctrl.tagCtrl
            }
            TagPolicy {
                anchors.fill: parent
                visible: root.ctrl.currentTab !== 0
                controller: root.ctrl.tagPolicyCtrl
            }
        }
    }
}
