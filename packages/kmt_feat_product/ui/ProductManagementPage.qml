pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// The product management route on phones: the title, then a tab bar and one list per tab of the display
// configuration, in its order; nothing below the title without a tab.
BaseView {
    id: root
    objectName: "productManagementPage"
    readonly property ProductManageCtrl ctrl: root.controller as ProductManageCtrl

    background: Rectangle {
        color: AppColors.background
    }
    header: KMTBackgroundAppBar {
        objectName: "productManagementTitle"
        title: root.ctrl.title
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: root.ctrl.listTab.length > 0

        TabBar {
            id: tabs
            objectName: "productTabs"
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            background: Rectangle {
                color: AppColors.white
            }
            Repeater {
                model: root.ctrl.listTab
                TabButton {
                    id: tab
                    required property var modelData
                    required property int index
                    objectName: "productTab_" + tab.modelData.type
                    text: tab.modelData.title
                    font: Theme.titleSmall
                    palette.buttonText: tabs.currentIndex === tab.index ? AppColors.primary : AppColors.textSecondary
                }
            }
        }

        // One page per kind; the chosen tab names the kind shown.
        StackLayout {
            objectName: "productTabBodies"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root.ctrl.listTab.length > 0 && tabs.currentIndex >= 0 ? root.ctrl.listTab[tabs.currentIndex].type : 0

            ProductListView {
                ctrl: root.ctrl.productCtrl
            }
            ProductGroupListView {
                ctrl: root.ctrl.productGroupCtrl
            }
            ProductToppingListView {
                ctrl: root.ctrl.productToppingCtrl
            }
        }
    }
}
