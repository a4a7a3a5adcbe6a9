import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// The promotion form as a page: a new promotion (the create route) or an edited one. Leaving
// it once a type was chosen asks first. Phones have the app bar; the tablet form (the promotion
// list's right half uses the same body) has none and offers "Huỷ bỏ".
Page {
    id: root

    required property BaseController controller
    readonly property VoucherDetailController ctrl: root.controller as VoucherDetailController
    property bool tablet: false

    signal backRequested

    // The back key and the app bar's back button: the editor decides (it asks when touched).
    function requestBack(): bool {
        root.ctrl.requestLeave();
        return true;
    }

    objectName: root.tablet ? "voucherCreatePageW" : "voucherCreatePage"
    focus: true

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        objectName: "voucherCreateAppBar"
        visible: !root.tablet
        height: root.tablet ? 0 : implicitHeight
        width: root.width
        title: root.ctrl.isEdit ? "promotion_promotionDetail" : "promotion_promotionCreate"
    }

    VoucherCreateForm {
        anchors.fill: parent
        ctrl: root.ctrl
        tablet: root.tablet
    }
}
