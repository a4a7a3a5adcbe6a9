import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// One bill: the header (status, customer, payment method, code and date, table), a card per
// line, the money block and the action bar with its menu by status (an offline order: new order
// and reprint).
BaseView {
    id: root
    objectName: "orderDetailPage"

    readonly property OrderDetailCtrl ctrl: root.controller as OrderDetailCtrl
    property bool tablet: false
    readonly property var bill: root.ctrl.bill
    readonly property var bar: root.ctrl.actionBar
    readonly property bool acting: "billAction" in root.ctrl.busy

    function money(value: real): string {
        return CurrencyUtils.formatCurrencyForeign(value) + qsTrId("bills_vnd");
    }

    background: Rectangle {
        color: AppColors.lightGrey
    }

    header: KMTBackgroundAppBar {
        objectName: "orderDetailAppBar"
        width: root.width
        title: "bills_detailHeader"
        backButton: !root.tablet
        onBackPressed: Navigator.back()
    }

    component InfoLine: Item {
        id: info
        property string label
        property string value
        property bool bold: false
        property color valueColor: AppColors.black
        width: parent ? parent.width : 0
        height: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 6
        ThemeText {
            id: labelText
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width / 2
            wrapMode: Text.Wrap
            text: info.label
            textStyle: Theme.BodyMedium
        }
        ThemeText {
            id: valueText
            objectName: "value"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width / 2
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            text: info.value
            color: info.valueColor
            font.bold: info.bold
            textStyle: Theme.BodyMedium
        }
    }

    ThemeText {
        objectName: "detailLoadError"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: root.ctrl.loadError !== "" && root.bill.code === ""
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.ctrl.loadError
        color: AppColors.failure
    }

    BaseShimmerLoading {
        anchors.fill: parent
        anchors.leftMargin: root.tablet ? 8 : 0
        anchors.rightMargin: root.tablet ? 8 : 0
        controller: root.ctrl
        visible: !(root.ctrl.loadError !== "" && root.bill.code === "")

        Column {
            anchors.fill: parent
            anchors.topMargin: root.tablet ? 8 : 0

            ListView {
                id: lineList
                objectName: "detailLines"
                width: parent.width
                height: parent.height - actionCard.height
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.ctrl.lines
                spacing: 1

                header: ContainerComponent {
                    objectName: "detailHeader"
                    width: ListView.view.width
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
                        InfoLine {
                            label: qsTrId("bills_previewTaxAuthorityCode")
                            value: root.bill.taxAuthorityCode
                        }
                        InfoLine {
                            objectName: "detailCustomer"
                            label: qsTrId("order_customerOrder")
                            value: root.bill.customerName
                        }
                        InfoLine {
                            visible: root.bill.buyerName !== ""
                            label: qsTrId("order_buyer")
                            value: root.bill.buyerName
                        }
                        InfoLine {
                            objectName: "detailPaymentMethod"
                            visible: root.ctrl.status === 1
                            label: qsTrId("label_paymentMethod")
                            value: root.bill.paymentMethod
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
                        KMTIconBeforeText {
                            width: parent.width
                            icon: "checklist"
                            text: qsTrId("bills_product")
                            textStyle: Theme.BodySmall
                        }
                    }
                }

                delegate: Rectangle {
                    id: card
                    required property int index
                    required property string productName
                    required property string imageUrl
                    required property bool isPromotion
                    required property string toppings
                    required property double unitPrice
                    required property double quantity
                    required property string unit
                    required property double displayAmount
                    required property double discountAmount
                    required property bool showVat
                    required property double vatAmount
                    required property double totalAmount
                    required property bool showTotal
                    required property string gifts

                    objectName: "detailLine_" + card.index
                    width: ListView.view.width
                    height: cardColumn.implicitHeight + 16
                    color: AppColors.white

                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 4
                        radius: 8
                        color: AppColors.white
                        border.width: 1
                        border.color: AppColors.divider
                    }
                    KMTImageProduct {
                        id: image
                        anchors.left: parent.left
                        anchors.top: parent.top
                        anchors.margins: 8
                        width: 50
                        height: 50
                        imageUrl: card.imageUrl
                    }
                    Column {
                        id: cardColumn
                        anchors.left: image.right
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: 8
                        spacing: 4
                        Row {
                            spacing: 4
                            ThemeText {
                                objectName: "lineName"
                                text: card.productName
                                font.bold: true
                            }
                            KMTIcon {
                                visible: card.isPromotion
                                name: "redeem"
                                color: AppColors.failure
                                size: AppDimens.fontBig
                            }
                        }
                        ThemeText {
                            visible: card.toppings !== ""
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: card.toppings
                            textStyle: Theme.BodySmall
                        }
                        InfoLine {
                            label: CurrencyUtils.formatCurrencyForeign(card.unitPrice) + "  x " + CurrencyUtils.formatCurrencyForeign(card.quantity) + (card.unit !== "" ? " (" + card.unit + ")" : "")
                            value: root.money(card.displayAmount)
                        }
                        InfoLine {
                            visible: card.discountAmount !== 0
                            label: qsTrId("bills_discount")
                            value: "- " + root.money(card.discountAmount)
                        }
                        InfoLine {
                            visible: card.showVat
                            label: qsTrId("bills_vat")
                            value: root.money(card.vatAmount)
                        }
                        InfoLine {
                            visible: card.showTotal
                            label: qsTrId("order_total")
                            value: root.money(card.totalAmount)
                            bold: true
                        }
                        ThemeText {
                            visible: card.gifts !== ""
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: card.gifts
                            textStyle: Theme.BodySmall
                        }
                    }
                }

                footer: Rectangle {
                    objectName: "detailMoney"
                    width: ListView.view.width
                    height: moneyColumn.implicitHeight + 16
                    color: AppColors.white

                    Column {
                        id: moneyColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: 8
                        spacing: 2

                        KMTDivider {
                            objectName: "detailPaperEdge"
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
                        InfoLine {
                            objectName: "detailTotalBill"
                            label: qsTrId("bills_totalBill") + " (" + root.bill.lineCount + ")"
                            value: root.money(root.bill.amount)
                        }
                        InfoLine {
                            visible: root.bill.discountAmount !== 0
                            label: qsTrId("bills_discount")
                            value: "- " + root.money(root.bill.discountAmount)
                        }
                        InfoLine {
                            visible: root.bill.discountAmount !== 0
                            label: qsTrId("bills_totalPay")
                            value: root.money(root.bill.totalPreTax)
                        }
                        InfoLine {
                            objectName: "detailVat"
                            visible: root.bill.vatAmount !== 0
                            label: qsTrId("bills_vatBillLabel") + (root.bill.typeInv === 1 ? " (" + root.bill.vatRate + "%)" : "")
                            value: (root.bill.vatAmount < 0 ? "- " : "") + root.money(Math.abs(root.bill.vatAmount))
                        }
                        InfoLine {
                            visible: root.bill.discountVatAmount !== 0
                            label: qsTrId("order_discountVatDetail")
                            value: "- " + root.money(root.bill.discountVatAmount)
                        }
                        InfoLine {
                            label: qsTrId("bills_cusPayLabel")
                            value: root.money(root.bill.totalAmount)
                        }
                        InfoLine {
                            label: qsTrId("bills_recCusLabel")
                            value: root.money(root.bill.payAmount)
                        }
                        InfoLine {
                            label: qsTrId("bills_customerDebit")
                            value: root.money(root.bill.payDebt)
                        }
                        InfoLine {
                            label: qsTrId("bills_exchangeMoneyLabel")
                            value: root.money(root.bill.payRefund)
                        }
                        KMTDivider {
                            width: parent.width
                        }
                        KMTIconBeforeText {
                            width: parent.width
                            icon: "edit"
                            text: qsTrId("bills_description") + ": " + root.bill.description
                        }
                    }
                }
            }

            ContainerComponent {
                id: actionCard
                width: parent.width
                height: 66
                color: AppColors.white
                bottomRadius: 8

                KMTMultiButton {
                    objectName: "detailActions"
                    anchors.fill: parent
                    anchors.topMargin: 8
                    tablet: root.tablet
                    title: root.bar.main
                    enabled: !root.acting
                    isShowSecond: root.bar.second !== ""
                    secondTitle: root.bar.second
                    isShowMore: root.bar.more
                    sheetHeight: 300
                    onPressed: root.ctrl.runAction(root.bar.main)
                    onSecondPressed: root.ctrl.runAction(root.bar.second)
                    moreItems: Component {
                        Column {
                            width: parent ? parent.width : 0
                            Repeater {
                                model: root.ctrl.menuRows
                                delegate: Column {
                                    id: menuRow
                                    required property string modelData
                                    width: parent.width
                                    KMTItemBottomSheet {
                                        objectName: "menu_" + menuRow.modelData
                                        width: parent.width
                                        title: menuRow.modelData
                                        enabled: !root.acting || menuRow.modelData === "bills_rePrint" || menuRow.modelData === "bills_addNewBill" || menuRow.modelData === "bills_editBill"
                                        onTapped: root.ctrl.runAction(menuRow.modelData)
                                    }
                                    KMTDivider {
                                        width: parent.width
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
