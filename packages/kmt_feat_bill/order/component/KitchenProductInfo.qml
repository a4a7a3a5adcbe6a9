import QtQuick
import Kmt.Core
import Kmt.SharedDep

// The kitchen detail of a line: picture, name and unit, toppings, its amount and the kitchen's
// quantities (waiting, processed, delivered). The amount is the line's amount, not its discount.
Column {
    id: root
    property string productName
    property string unit
    property string imageUrl
    property string toppingsText
    property real amount: 0
    property real processingQuantity: 0
    property real processedQuantity: 0
    property real deliveredQuantity: 0

    spacing: 8
    padding: 8

    component QuantityLine: Item {
        id: quantityLine
        property string label
        property real value: 0
        property color valueColor: AppColors.black
        width: parent ? parent.width - 16 : 0
        height: labelText.implicitHeight + 4
        ThemeText {
            id: labelText
            text: qsTrId(quantityLine.label)
            color: AppColors.textSecondary
        }
        ThemeText {
            anchors.right: parent.right
            text: CurrencyUtils.formatCurrencyForeign(quantityLine.value)
            font.bold: true
            color: quantityLine.valueColor
        }
    }

    KMTImageProduct {
        width: 64
        height: 64
        imageUrl: root.imageUrl
    }
    ThemeText {
        objectName: "kitchenInfoName"
        text: root.productName + (root.unit !== "" ? " (" + root.unit + ")" : "")
        font.bold: true
    }
    ToppingBox {
        width: root.width - 2 * root.padding
        text: root.toppingsText
    }
    Item {
        objectName: "kitchenInfoAmount"
        visible: root.amount !== 0
        width: root.width - 2 * root.padding
        height: amountLabel.implicitHeight + 4
        ThemeText {
            id: amountLabel
            text: qsTrId("order_priceLabel")
            color: AppColors.textSecondary
        }
        ThemeText {
            objectName: "kitchenInfoAmountValue"
            anchors.right: parent.right
            text: CurrencyUtils.formatCurrencyForeign(root.amount) + qsTrId("bills_vnd")
            font.bold: true
        }
    }
    QuantityLine {
        label: "order_waitingQuantity"
        value: root.processingQuantity
    }
    // The dashed rule between waiting and processed.
    DashedRule {
        objectName: "kitchenInfoDivider"
        width: root.width - 2 * root.padding
    }
    QuantityLine {
        label: "order_processedQuantity"
        value: root.processedQuantity
        valueColor: AppColors.failure
    }
    QuantityLine {
        label: "order_deliveredQuantity"
        value: root.deliveredQuantity
        valueColor: AppColors.success
    }
}
