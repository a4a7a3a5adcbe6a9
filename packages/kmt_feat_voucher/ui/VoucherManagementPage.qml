import QtQuick
import Kmt.Core
import Kmt.Feat.Voucher

// The discount codes on a phone: the list fills the page; a code opens in the editor page.
BaseView {
    id: root

    readonly property VoucherManagementCtrl ctrl: root.controller as VoucherManagementCtrl

    objectName: "voucherManagementPage"

    background: Rectangle {
        color: AppColors.background
    }

    VoucherList {
        anchors.fill: parent
        ctrl: root.ctrl
    }
}
