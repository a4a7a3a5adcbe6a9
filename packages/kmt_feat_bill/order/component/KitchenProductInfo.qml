import QtQuick
import Kmt.Core
import Kmt.SharedDep

// The kitchen detail of a line: the picture, then a card with the name and unit, the toppings,
// its amount and the kitchen's quantities (waiting, processed, delivered). The amount is the
// line's amount, not its discount.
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
        property string valueName
        property real value: 0
        property color valueColor: AppColors.black
        width: parent ? parent.width : 0
        height: labelText.implicitHeight + 4
        ThemeText {
            id: labelText
            text: qsTrId(quantityLine.label)
            color: AppColors.textSecondary
        }
        ThemeText {
            objectName: quantityLine.valueName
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
    // The line's figures in a card with a light grey border.
    Rectangle {
        objectName: "kitchenInfoCard"
        width: root.width - 2 * root.padding
        height: figures.implicitHeight
        radius: 8
        color: AppColors.white
        border.color: AppColors.divider
        Column {
            id: figures
            width: parent.width
            padding: 8
            spacing: 8
            readonly property real innerWidth: width - 2 * padding
            ThemeText {
                objectName: "kitchenInfoName"
                width: figures.innerWidth
                text: root.productName + (root.unit !== "" ? " (" + root.unit + ")" : "")
                font.bold: true
                wrapMode: Text.Wrap
            }
            ToppingBox {
                width: figures.innerWidth
                text: root.toppingsText
            }
            Item {
                objectName: "kitchenInfoAmount"
                visible: root.amount !== 0
                width: figures.innerWidth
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
                width: figures.innerWidth
                label: "order_waitingQuantity"
                valueName: "kitchenInfoWaitingValue"
                value: root.processingQuantity
            }
            // The dashed rule between waiting and processed.
            DashedRule {
                objectName: "kitchenInfoDivider"
                width: figures.innerWidth
            }
            QuantityLine {
                width: figures.innerWidth
                label: "order_processedQuantity"
                valueName: "kitchenInfoProcessedValue"
                value: root.processedQuantity
                valueColor: AppColors.failure
            }
            QuantityLine {
                width: figures.innerWidth
                label: "order_deliveredQuantity"
                valueName: "kitchenInfoDeliveredValue"
                value: root.deliveredQuantity
                valueColor: AppColors.success
            }
        }
    }
}
