import QtQuick
import Kmt.Core
import Kmt.Feat.ReceiptPayment

// The cash book on tablets and desktops: the list and the voucher form side by side (3 : 2).
BaseView {
    id: root
    objectName: "receiptPaymentWindowsPage"
    readonly property ReceiptPaymentCtrl ctrl: root.controller as ReceiptPaymentCtrl

    background: Rectangle {
        color: AppColors.background
    }

    Row {
        anchors.fill: parent

        ReceiptPaymentPage {
            width: parent.width * 3 / 5
            height: parent.height
            controller: root.ctrl
            tablet: true
            // The list's arrow is this page's.
            onBackRequested: root.requestBack()
        }
        Loader {
            id: formLoader
            width: parent.width * 2 / 5
            height: parent.height
            // The pane exists on tablets only: its controller comes from the list's.
            Component.onCompleted: {
                if (root.ctrl.formCtrl !== null)
                    formLoader.setSource("CreateReceiptPaymentPage.qml", {
                        controller: root.ctrl.formCtrl,
                        tablet: true
                    });
            }
        }
    }
}
