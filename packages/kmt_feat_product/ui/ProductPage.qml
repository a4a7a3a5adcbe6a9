import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// The product route on phones: the product list under its own title bar.
BaseView {
    id: root
    objectName: "productPage"
    readonly property ProductCtrl ctrl: root.controller as ProductCtrl

    background: Rectangle {
        color: AppColors.background
    }
    header: KMTBackgroundAppBar {
        title: "productGroup_product"
    }

    ProductListView {
        anchors.fill: parent
        ctrl: root.ctrl
        tablet: root.ctrl.tablet
    }
}
