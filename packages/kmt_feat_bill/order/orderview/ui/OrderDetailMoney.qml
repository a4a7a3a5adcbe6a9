import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The money block of the bill detail: the payment badge, the bill's totals, discount, VAT and
// tax deduction, what the customer owes, paid, still owes and got back, and the note.
Rectangle {
    id: root

    required property OrderDetailCtrl ctrl
    // OrderDetailCtrl.bill
    required property var bill

    function money(value: real): string {
        return CurrencyUtils.formatCurrencyForeign(value) + qsTrId("bills_vnd");
    }

    objectName: "detailMoney"
    height: moneyColumn.implicitHeight + 16 + (paperEdge.visible ? paperEdge.height : 0)
    color: AppColors.white

    // The torn edge of the paper between the lines and the money block.
    PaperEdge {
        id: paperEdge
        objectName: "detailPaperEdge"
        visible: root.bill.hasLines
        anchors.top: parent.top
        width: parent.width
    }

    Column {
        id: moneyColumn
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: paperEdge.visible ? paperEdge.bottom : parent.top
        anchors.margins: 8
        spacing: 2

        KMTDivider {
            visible: root.bill.hasLines
            width: parent.width
        }
        Item {
            width: parent.width
            height: 28
            KMTIconBeforeText {
                anchors.verticalCenter: parent.verticalCenter
                icon: "summarize"
                text: qsTrId("wareHouse_paymentDetail")
            }
            StatusLabel {
                objectName: "detailPaymentBadge"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                isContainer: true
                label: StatusOrderComponent.buildTitleStatusPayment(root.bill.payDebt, root.bill.isAmountZero, root.ctrl.status, root.bill.totalAmount, true)
            }
        }
        DetailInfoLine {
            objectName: "detailTotalBill"
            width: parent.width
            label: qsTrId("bills_totalBill") + " (" + root.bill.lineCount + ")"
            value: root.money(root.bill.amount)
        }
        DetailInfoLine {
            visible: root.bill.discountAmount !== 0
            width: parent.width
            label: qsTrId("bills_discount")
            value: "- " + root.money(root.bill.discountAmount)
        }
        DetailInfoLine {
            visible: root.bill.discountAmount !== 0
            width: parent.width
            label: qsTrId("bills_totalPay")
            value: root.money(root.bill.totalPreTax)
        }
        DetailInfoLine {
            objectName: "detailVat"
            visible: root.bill.vatAmount !== 0
            width: parent.width
            label: root.bill.vatLabel
            value: (root.bill.vatAmount < 0 ? "- " : "") + root.money(Math.abs(root.bill.vatAmount))
        }
        DetailInfoLine {
            objectName: "detailDiscountVat"
            visible: root.bill.discountVatAmount !== 0
            width: parent.width
            label: root.bill.discountVatLabel
            value: "- " + root.money(root.bill.discountVatAmount)
        }
        DetailInfoLine {
            objectName: "detailToPay"
            width: parent.width
            label: qsTrId("bills_cusPayLabel")
            value: root.money(root.bill.totalAmount)
        }
        DetailInfoLine {
            objectName: "detailPaid"
            width: parent.width
            label: qsTrId("bills_recCusLabel")
            value: root.money(root.bill.payAmount)
        }
        // What the card paid, beside the money handed over: without it the figures read here would
        // not add up to the bill.
        DetailInfoLine {
            objectName: "detailPaidByCard"
            visible: root.bill.payCard !== 0
            width: parent.width
            label: qsTrId("order_moneyPaymentByCard")
            value: root.money(root.bill.payCard)
        }
        DetailInfoLine {
            objectName: "detailDebt"
            width: parent.width
            label: qsTrId("bills_customerDebit")
            value: root.money(root.bill.payDebt)
        }
        DetailInfoLine {
            objectName: "detailRefund"
            width: parent.width
            label: qsTrId("bills_exchangeMoneyLabel")
            value: root.money(root.bill.payRefund)
        }
        KMTDivider {
            width: parent.width
        }
        // The note: its caption, then the bill's description in its own text.
        Row {
            objectName: "detailNote"
            width: parent.width
            spacing: 8
            KMTIconBeforeText {
                id: noteCaption
                objectName: "detailNoteCaption"
                icon: "edit"
                text: qsTrId("bills_description")
            }
            ThemeText {
                objectName: "detailNoteText"
                anchors.verticalCenter: noteCaption.verticalCenter
                width: parent.width - noteCaption.width - parent.spacing
                wrapMode: Text.Wrap
                text: root.bill.description
            }
        }
    }
}
