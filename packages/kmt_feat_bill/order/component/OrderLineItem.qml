pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// One line of the order panel: the line card (a tap opens the line editor, except on a
// promotion line), the remove control, the kitchen chip, the gift and topping buttons.
Item {
    id: root
    required property int index
    required property string productName
    required property var unit
    required property double quantity
    required property double totalAmountMax
    required property double discountAmount
    required property double amount
    required property bool isPromotion
    required property string imageUrl
    required property CreateOrderCtrlImp ctrl

    property var view: root.ctrl.lineView(root.index)

    // The kitchen chip was tapped: the page shows the line's kitchen detail.
    signal kitchenInfoAsked(var view)

    objectName: "orderLine" + root.index
    implicitHeight: card.implicitHeight + 8

    Connections {
        target: root.ctrl
        function onUpdated() {
            root.view = root.ctrl.lineView(root.index);
        }
    }

    Rectangle {
        id: card
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 8
        anchors.topMargin: 8
        implicitHeight: content.implicitHeight + 16
        radius: 8
        border.color: AppColors.divider
        color: AppColors.white
        MouseArea {
            objectName: "orderLineCard" + root.index
            anchors.fill: parent
            enabled: !root.isPromotion
            onClicked: root.ctrl.openCartLine(root.index)
        }
        Row {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 8
            spacing: 8
            KMTImageProduct {
                width: 48
                height: 48
                imageUrl: root.imageUrl
            }
            Column {
                width: parent.width - 56
                spacing: 4
                Row {
                    width: parent.width
                    spacing: 4
                    ThemeText {
                        objectName: "orderLineName" + root.index
                        width: Math.min(implicitWidth, parent.width - (lineBadge.visible ? 34 : 0))
                        text: root.productName
                        font.bold: true
                        wrapMode: Text.Wrap
                    }
                    // A gift line carries the promotion's badge after its name.
                    PromotionBadge {
                        id: lineBadge
                        objectName: "orderLineBadge" + root.index
                        visible: root.isPromotion
                    }
                }
                ThemeText {
                    visible: root.unit !== undefined && root.unit !== ""
                    text: root.unit !== undefined ? root.unit : ""
                    textStyle: Theme.BodySmall
                    color: AppColors.textSecondary
                }
                ToppingBox {
                    objectName: "lineToppings" + root.index
                    width: parent.width
                    text: root.view.toppingsText ?? ""
                }
                Item {
                    visible: !root.isPromotion
                    width: parent.width
                    height: quantityBox.implicitHeight
                    OrderQuantityBox {
                        id: quantityBox
                        name: "lineQuantity" + root.index
                        text: root.ctrl.quantityText(root.quantity)
                        onEdited: text => root.ctrl.setCartQuantity(root.index, text)
                    }
                    ThemeText {
                        objectName: "lineAmount" + root.index
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: CurrencyUtils.formatCurrencyForeign(root.totalAmountMax) + qsTrId("order_vnd")
                        font.bold: true
                        color: AppColors.failure
                    }
                }
                Row {
                    visible: root.isPromotion
                    spacing: 4
                    ThemeText {
                        text: qsTrId("order_quantityProd") + " x" + CurrencyUtils.formatCurrencyForeign(root.quantity)
                        color: AppColors.textSecondary
                    }
                }
                Row {
                    visible: root.isPromotion
                    spacing: 4
                    ThemeText {
                        objectName: "linePromotionAmount" + root.index
                        text: CurrencyUtils.formatCurrencyForeign(root.amount) + qsTrId("bills_vnd")
                        font.strikeout: true
                        color: AppColors.textSecondary
                    }
                    ThemeText {
                        text: "- " + (root.view.promotionPercent ?? 0) + " " + qsTrId("order_percentSpace")
                        color: AppColors.success
                    }
                    ThemeText {
                        text: CurrencyUtils.formatCurrencyForeign(root.view.promotionAmount ?? root.amount)
                        color: AppColors.alert
                    }
                }
                Row {
                    objectName: "lineDiscount" + root.index
                    visible: root.view.showDiscount ?? false
                    spacing: 4
                    ThemeText {
                        text: qsTrId("order_discount")
                        color: AppColors.success
                    }
                    ThemeText {
                        text: "- " + CurrencyUtils.formatCurrencyForeign(root.discountAmount)
                        color: AppColors.success
                    }
                }
                Item {
                    visible: root.view.showReduction ?? false
                    width: parent.width
                    height: reductionLabel.implicitHeight
                    ThemeText {
                        id: reductionLabel
                        text: root.view.reductionLabel ?? ""
                        color: AppColors.failure
                    }
                    ThemeText {
                        anchors.right: parent.right
                        text: "- " + CurrencyUtils.formatCurrencyForeign(root.view.reduction ?? 0)
                        color: AppColors.failure
                    }
                }
                VatRow {
                    objectName: "lineVat" + root.index
                    visible: root.view.showVat ?? false
                    width: parent.width
                    vatText: root.view.vatText ?? ""
                    amount: root.view.vatAmount ?? 0
                }
                Item {
                    visible: root.view.showTotal ?? false
                    width: parent.width
                    height: totalLabel.implicitHeight
                    ThemeText {
                        id: totalLabel
                        text: qsTrId("order_total")
                    }
                    ThemeText {
                        objectName: "lineTotal" + root.index
                        anchors.right: parent.right
                        text: CurrencyUtils.formatCurrencyForeign(root.view.total ?? 0)
                        font.bold: true
                    }
                }
                // The gifts the line's buy-and-get promotion gives, under a dashed rule.
                DashedRule {
                    objectName: "orderLineGiftDivider" + root.index
                    visible: lineGifts.visible
                    width: parent.width
                }
                GiftList {
                    id: lineGifts
                    objectName: "orderLineGifts" + root.index
                    namePrefix: "lineGiftRow" + root.index + "_"
                    width: parent.width
                    rows: root.view.gifts ?? []
                }
            }
        }
    }
    KMTIcon {
        objectName: "orderLineRemove" + root.index
        anchors.left: parent.left
        anchors.top: parent.top
        name: "cancel"
        size: AppDimens.fontBiggest
        color: AppColors.primary
        // The cart's action, not the line's: the next line moves up under the finger.
        GuardedTapArea {
            anchors.fill: parent
            tapId: "orderLineRemove"
            onTapped: root.ctrl.removeCartLine(root.index)
        }
    }
    Row {
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 4
        KitchenChip {
            objectName: "kitchenChip" + root.index
            status: root.view.kitchenStatus ?? ""
            onTapped: root.kitchenInfoAsked(root.view)
        }
        KMTIcon {
            objectName: "orderLineGift" + root.index
            visible: root.view.showGift ?? false
            name: "card_giftcard"
            size: AppDimens.fontBiggest
            color: AppColors.alert
            // The line's buy-and-get promotion: the voucher page for this line.
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (TapGuard.tryTap("orderLineGift" + root.index))
                        root.ctrl.openCartLineGift(root.index);
                }
            }
        }
        KMTIcon {
            objectName: "orderLineTopping" + root.index
            visible: root.view.showTopping ?? false
            name: "cake"
            size: AppDimens.fontBiggest
            color: AppColors.primary
            MouseArea {
                anchors.fill: parent
                onClicked: root.ctrl.openCartLineToppings(root.index)
            }
        }
    }
}
