import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The head of the bill detail: the sync error of an offline order, the status badge, tax
// authority code, customer, buyer, payment method (completed bills), code and date, the table of
// an eat-in bill, and the caption of the lines.
ContainerComponent {
    id: root

    required property OrderDetailCtrl ctrl
    // OrderDetailCtrl.bill
    required property var bill

    objectName: "detailHeader"
    height: headerColumn.implicitHeight + 16
    color: AppColors.white
    topRadius: 8

    Column {
        id: headerColumn
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        spacing: 4

        ThemeText {
            objectName: "detailErrorReason"
            visible: root.bill.errorMessage !== ""
            width: parent.width
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: AppColors.failure
            text: qsTrId("bills_reasonError") + root.bill.errorMessage + "!"
        }
        Item {
            width: parent.width
            height: 28
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("bills_status")
            }
            Rectangle {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 100
                height: 25
                radius: 12
                color: StatusOrderComponent.buildItemColor(root.ctrl.status)
                ThemeText {
                    objectName: "detailStatusName"
                    anchors.centerIn: parent
                    color: AppColors.white
                    text: StatusOrderComponent.statusName(root.ctrl.status)
                }
            }
        }
        DetailInfoLine {
            width: parent.width
            label: qsTrId("bills_previewTaxAuthorityCode")
            value: root.bill.taxAuthorityCode
        }
        DetailInfoLine {
            objectName: "detailCustomer"
            width: parent.width
            label: qsTrId("order_customerOrder")
            value: root.bill.customerName
        }
        DetailInfoLine {
            visible: root.bill.buyerName !== ""
            width: parent.width
            label: qsTrId("order_buyer")
            value: root.bill.buyerName
        }
        Item {
            objectName: "detailPaymentMethod"
            visible: root.ctrl.status === 1
            width: parent.width
            height: Math.max(methodLabel.implicitHeight, methodValue.implicitHeight)
            ThemeText {
                id: methodLabel
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("label_paymentMethod")
            }
            KMTIconBeforeText {
                id: methodValue
                objectName: "detailPaymentMethodValue"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon: root.bill.paymentIcon
                text: root.bill.paymentMethod
            }
        }
        Item {
            width: parent.width
            height: 24
            KMTIconBeforeText {
                objectName: "detailCode"
                width: parent.width / 2
                icon: "description"
                text: root.bill.code
            }
            KMTIconBeforeText {
                objectName: "detailDate"
                anchors.right: parent.right
                width: parent.width / 2
                icon: "event"
                text: root.bill.billDate
            }
        }
        KMTDivider {
            width: parent.width
        }
        KMTIconBeforeText {
            objectName: "detailTable"
            visible: root.bill.deliveryType === 1
            width: parent.width
            icon: "table_restaurant"
            text: root.bill.areaUnitName + " - " + root.bill.areaName
        }
        KMTDivider {
            objectName: "detailTableDivider"
            visible: root.bill.deliveryType === 1
            width: parent.width
        }
        KMTIconBeforeText {
            width: parent.width
            icon: "checklist"
            text: qsTrId("bills_product")
            textStyle: Theme.BodySmall
        }
    }
}
