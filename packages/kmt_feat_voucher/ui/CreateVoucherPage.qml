import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// The discount-code editor on a phone, under its app bar with the menu button in edit mode.
BaseView {
    id: root

    readonly property CreateVoucherCtrl ctrl: root.controller as CreateVoucherCtrl

    objectName: "createVoucherPage"

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        width: root.width
        title: root.ctrl.isEdit ? "voucher_voucherDetail" : "voucher_createVoucher"
        onBackPressed: Navigator.back()
    }

    CreateVoucherForm {
        anchors.fill: parent
        ctrl: root.ctrl
    }
}
