import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// On phones, the conversion-unit editor as a page of its own, titled "Thêm đơn vị
// quy đổi" or "Sửa đơn vị quy đổi". Closes with the saved unit; a plain back with none.
BaseView {
    id: root
    objectName: "productUnitPage"
    readonly property ProductUnitCtrl ctrl: root.controller as ProductUnitCtrl

    background: Rectangle {
        color: AppColors.background
    }

    // The back key and Esc take the arrow's way, not straight off the stack.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        root.ctrl.requestBack();
        return true;
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl

        KMTBackgroundAppBar {
            id: bar
            objectName: "productUnitTitle"
            width: parent.width
            height: 56
            title: root.ctrl.isCreate ? "productDetail_addUnitMore" : "productDetail_editUnit"
        }
        ProductUnitView {
            anchors.top: bar.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            ctrl: root.ctrl
        }
    }
}
