import QtQuick
import Kmt.Core
import Kmt.Feat.Product

// The group detail route on phones: the group form as a page of its own.
BaseView {
    id: root
    objectName: "productGroupDetailPage"
    readonly property ProductGroupDetailCtrl ctrl: root.controller as ProductGroupDetailCtrl

    background: Rectangle {
        color: AppColors.background
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl

        ProductGroupDetailView {
            anchors.fill: parent
            ctrl: root.ctrl
            onBackPressed: root.requestBack()
        }
    }
}
