pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// The product management route on tablets and desktops: on the left (7 of 10) the title, one button per
// tab and the chosen list; on the right (3 of 10) the editor of that list. Without a chosen tab
// the left side takes the whole width and shows the title and the empty row of buttons.
BaseView {
    id: root
    objectName: "productWindowsManagementPage"
    readonly property ProductManageCtrl ctrl: root.controller as ProductManageCtrl
    readonly property bool hasTab: root.ctrl.selectedType !== -1

    background: Rectangle {
        color: AppColors.background
    }

    Item {
        id: left
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: root.hasTab ? parent.width * 0.7 : parent.width

        KMTBackgroundAppBar {
            id: bar
            objectName: "productManagementTitle"
            width: parent.width
            height: 56
            title: root.ctrl.title
        }
        ProductTabButtons {
            id: buttons
            anchors.top: bar.bottom
            width: parent.width
            ctrl: root.ctrl
        }
        Item {
            anchors.top: buttons.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            visible: root.hasTab

            ProductListView {
                anchors.fill: parent
                visible: root.ctrl.selectedType === 0
                ctrl: root.ctrl.productCtrl
                tablet: true
            }
            ProductGroupListView {
                anchors.fill: parent
                visible: root.ctrl.selectedType === 1
                ctrl: root.ctrl.productGroupCtrl
            }
            ProductToppingListView {
                anchors.fill: parent
                visible: root.ctrl.selectedType === 2
                ctrl: root.ctrl.productToppingCtrl
            }
        }
    }

    Item {
        objectName: "productRightPane"
        anchors.left: left.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        visible: root.hasTab

        BuildLoadingOverlay {
            anchors.fill: parent
            visible: root.ctrl.selectedType === 1
            controller: root.ctrl.productGroupDetailCtrl

            ProductGroupDetailView {
                anchors.fill: parent
                ctrl: root.ctrl.productGroupDetailCtrl
                tablet: true
            }
        }
        BuildLoadingOverlay {
            anchors.fill: parent
            visible: root.ctrl.selectedType === 0
            controller: root.ctrl.productDetailCtrl

            ProductDetailView {
                anchors.fill: parent
                ctrl: root.ctrl.productDetailCtrl
            }
        }
        BuildLoadingOverlay {
            anchors.fill: parent
            visible: root.ctrl.selectedType === 2
            controller: root.ctrl.productToppingDetailCtrl

            ProductToppingDetailView {
                anchors.fill: parent
                ctrl: root.ctrl.productToppingDetailCtrl
                tablet: true
            }
        }
    }
}
