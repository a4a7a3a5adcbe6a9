import QtQuick
import Kmt.Core
import Kmt.Feat.Product

// The product editor as a page of its own (phones, and the larger layouts while
// product groups are off). Closes with a text after a save or a delete; a plain back with none.
BaseView {
    id: root
    objectName: "productDetailPage"
    readonly property ProductDetailCtrl ctrl: root.controller as ProductDetailCtrl

    background: Rectangle {
        color: AppColors.background
    }

    // The back key goes through the editor, which asks before an edit is left; the page is not
    // simply taken off the stack.
    function requestBack(): bool {
        root.ctrl.requestBack();
        return true;
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl

        ProductDetailView {
            anchors.fill: parent
            ctrl: root.ctrl
        }
    }
}
