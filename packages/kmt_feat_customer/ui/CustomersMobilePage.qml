pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Customer

// The customer list on phones: the title, the tab bar of the customer types and the rows.
BaseView {
    id: root
    objectName: "customersMobilePage"
    readonly property CustomerCtrl ctrl: root.controller as CustomerCtrl

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: "customer_customerList"
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The tabs switch only on a tap: no swiping between pages of rows.
        KMTTabBar {
            id: tabs
            objectName: "customerTabs"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            currentIndex: root.ctrl.currentTab
            background: Rectangle {
                color: AppColors.white
            }

            Repeater {
                model: root.ctrl.tabNames
                delegate: TabButton {
                    id: tab
                    required property string modelData
                    required property int index
                    objectName: "customerTab_" + tab.index
                    // Each tab as wide as its name: the bar scrolls when they do not fit.
                    width: tab.implicitWidth
                    text: tab.modelData
                    font: Theme.titleSmall
                    palette.buttonText: root.ctrl.currentTab === tab.index ? AppColors.primary : AppColors.textSecondary
                    onClicked: root.ctrl.onPageViewChange(tab.index)
                }
            }
        }

        ListCustomer {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ctrl: root.ctrl
        }
    }
}
