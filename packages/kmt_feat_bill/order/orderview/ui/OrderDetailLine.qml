import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// One line of the bill detail (a DetailLine): picture, name with the "KM" badge of a promotion
// line, the toppings' box, price times quantity with the unit, discount, VAT with its tag, VAT
// reduction, total and the gift list, in a bordered card; the kitchen's progress lies over its
// right side, and a tap on it asks for the line's kitchen detail.
Rectangle {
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
    required property string vatText
    required property double vatAmount
    required property bool showReduction
    required property string reductionLabel
    required property double reduction
    required property string kitchenStatus
    required property double processingQuantity
    required property double processedQuantity
    required property double deliveredQuantity
    required property double kitchenAmount
    required property double totalAmount
    required property bool showTotal
    required property var gifts

    // The kitchen chip was tapped: the page shows the line's kitchen detail.
    signal kitchenInfoAsked

    function money(value: real): string {
        return CurrencyUtils.formatCurrencyForeign(value) + qsTrId("bills_vnd");
    }

    objectName: "detailLine_" + card.index
    height: cardColumn.implicitHeight + 17
    color: AppColors.white

    // The divider under the card, 12 in from both sides, before the next card or the money block.
    KMTDivider {
        objectName: "detailLineDivider_" + card.index
        anchors.bottom: parent.bottom
        width: parent.width
        indent: 12
        endIndent: 12
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        anchors.bottomMargin: 5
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
    // The kitchen's progress on the line, over the card's right side.
    KitchenChip {
        objectName: "lineKitchen"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        z: 1
        status: card.kitchenStatus
        onTapped: card.kitchenInfoAsked()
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
            PromotionBadge {
                objectName: "linePromotionBadge"
                anchors.verticalCenter: parent.verticalCenter
                visible: card.isPromotion
            }
        }
        ToppingBox {
            objectName: "lineToppings"
            width: parent.width
            text: card.toppings
        }
        DetailInfoLine {
            width: parent.width
            label: CurrencyUtils.formatCurrencyForeign(card.unitPrice) + "  x " + CurrencyUtils.formatCurrencyForeign(card.quantity) + (card.unit !== "" ? " (" + card.unit + ")" : "")
            value: card.money(card.displayAmount)
        }
        DetailInfoLine {
            visible: card.discountAmount !== 0
            width: parent.width
            label: qsTrId("bills_discount")
            value: "- " + card.money(card.discountAmount)
        }
        VatRow {
            objectName: "lineVat"
            visible: card.showVat
            width: parent.width
            vatText: card.vatText
            amount: card.vatAmount
        }
        DetailInfoLine {
            objectName: "lineReduction"
            visible: card.showReduction
            width: parent.width
            label: card.reductionLabel
            value: "- " + card.money(card.reduction)
        }
        DetailInfoLine {
            objectName: "lineTotal"
            visible: card.showTotal
            width: parent.width
            label: qsTrId("order_total")
            value: card.money(card.totalAmount)
            bold: true
        }
        // The gifts of the line's promotion, under a dashed rule.
        DashedRule {
            objectName: "lineGiftDivider"
            visible: lineGifts.visible
            width: parent.width
        }
        GiftList {
            id: lineGifts
            objectName: "lineGifts"
            namePrefix: "detailGiftRow" + card.index + "_"
            width: parent.width
            rows: card.gifts
        }
    }
}
