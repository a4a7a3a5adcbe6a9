import QtQuick
import Kmt.Core
import Kmt.Feat.Product

// The topping-group list as a page of its own.
BaseView {
    id: root
    objectName: "productToppingPage"
    readonly property ProductToppingCtrl ctrl: root.controller as ProductToppingCtrl

    background: Rectangle {
        color: AppColors.background
    }

    ProductToppingListView {
        anchors.fill: parent
        ctrl: root.ctrl
    }
}
