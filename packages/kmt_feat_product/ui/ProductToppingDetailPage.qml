import QtQuick
import Kmt.Core
import Kmt.Feat.Product

// The topping-group detail route on phones: the group's form as a page of its own.
BaseView {
    id: root
    objectName: "productToppingDetailPage"
    readonly property ProductToppingDetailCtrl ctrl: root.controller as ProductToppingDetailCtrl

    background: Rectangle {
        color: AppColors.background
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl

        ProductToppingDetailView {
            anchors.fill: parent
            ctrl: root.ctrl
            onBackPressed: root.requestBack()
        }
    }
}
