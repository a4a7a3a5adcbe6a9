import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// The discount-code editor on a phone, under its app bar with the menu as its action in edit
// mode.
BaseView {
    id: root

    readonly property CreateVoucherCtrl ctrl: root.controller as CreateVoucherCtrl

    // The field loses the focus, so the keyboard goes down, and the menu opens.
    function openMenu() {
        root.forceActiveFocus();
        form.openMenu();
    }

    objectName: "createVoucherPage"

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        width: root.width
        title: root.ctrl.isEdit ? "voucher_voucherDetail" : "voucher_createVoucher"

        // The menu of an edited code is the app bar's action on phones.
        KMTAppBarIconButton {
            objectName: "voucherAppBarMenu"
            visible: root.ctrl.isEdit
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            icon: "more_vert"
            onTapped: root.openMenu()
        }
    }

    CreateVoucherForm {
        id: form
        anchors.fill: parent
        ctrl: root.ctrl
    }
}
