pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// One tier of the promotion form, by type: 100 a bill range and a discount, 102 a bill range and
// gifts, 200 items to buy, a discount and gifts. Every input stores into the editor at once; the
// add button on the last card checks this card's required inputs, then asks the editor.
Rectangle {
    id: root

    required property VoucherDetailController ctrl
    required property int index
    property bool tablet: false
    readonly property int type: root.ctrl.promotionTypeNumber
    readonly property string prefix: "promotionTier" + root.index
    readonly property bool isLast: root.index === root.ctrl.tierCount - 1

    function validate(): bool {
        let valid = true;
        for (const input of [minInput, maxInput, buyQuantityInput, discount, getQuantityInput, buyItems, getItems])
            if (input.visible && !input.validate())
                valid = false;
        return valid;
    }

    objectName: root.prefix
    width: parent ? parent.width : 0
    height: column.implicitHeight + 24
    radius: 8
    color: AppColors.white

    KMTIcon {
        objectName: root.prefix + "Close"
        visible: root.ctrl.tierCount > 1
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 6
        name: "close"
        color: AppColors.failure
        // The tiers' action, not this tier's: the next tier moves up under the finger.
        GuardedTapArea {
            objectName: root.prefix + "CloseArea"
            anchors.fill: parent
            enabled: parent.visible
            tapId: "promotionTierRemove"
            onTapped: root.ctrl.removeTier(root.index)
        }
    }

    Column {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 8

        PromotionNumberInput {
            id: buyQuantityInput
            objectName: root.prefix + "BuyQuantityInput"
            visible: root.type === 200
            width: parent.width
            ctrl: root.ctrl
            tier: root.index
            field: "buyQuantity"
            label: "promotion_buyQuantity"
            hint: "promotion_inputQuantity"
            mandatory: true
        }
        PromotionItemInput {
            id: buyItems
            objectName: root.prefix + "BuyItems"
            visible: root.type === 200
            width: parent.width
            ctrl: root.ctrl
            tier: root.index
            side: VoucherDetailController.BuySide
            label: "promotion_buyProduct"
        }
        PromotionNumberInput {
            id: minInput
            objectName: root.prefix + "MinInput"
            visible: root.type === 100 || root.type === 102
            width: parent.width
            ctrl: root.ctrl
            tier: root.index
            field: "minValue"
            label: "promotion_minValue"
            hint: "promotion_inputValue"
            mandatory: true
        }
        PromotionNumberInput {
            id: maxInput
            objectName: root.prefix + "MaxInput"
            visible: root.type === 100 || root.type === 102
            width: parent.width
            ctrl: root.ctrl
            tier: root.index
            field: "maxValue"
            label: "promotion_maxValue"
            hint: root.type === 100 ? "promotion_inputQuantity" : "promotion_inputValue"
        }

        // The discount, with the money rule, and its two mode buttons at its end; a press
        // empties the discount.
        Item {
            visible: root.type === 100 || root.type === 200
            width: parent.width
            height: discount.implicitHeight

            KMTInputWithLabel {
                id: discount

                property int mode: root.ctrl.discountMode(root.index)

                objectName: root.prefix + "DiscountInput"
                anchors.left: parent.left
                anchors.right: modes.left
                anchors.rightMargin: 4
                Component.onCompleted: discountAmount.text = root.ctrl.tierNumber(root.index, "discount")

                Connections {
                    target: root.ctrl
                    function onTierReset(tier: int) {
                        if (tier !== root.index)
                            return;
                        discount.mode = root.ctrl.discountMode(root.index);
                        discountAmount.text = root.ctrl.tierNumber(root.index, "discount");
                    }
                }

                labelModel: KMTInputLabelModel {
                    label: "promotion_promotionDiscount"
                    isValidate: true
                }
                textModel: KMTInputTextModel {
                    textController: TextEditingController {
                        id: discountAmount
                    }
                    hintText: discount.mode === 0 ? "promotion_percent" : "promotion_price"
                    // The money rule of the shared inputs.
                    inputFormatters: 4
                    textInputType: Qt.ImhDigitsOnly
                    isShowSuffix: false
                    // A percent above 100 shows as 100.
                    changedCallback: text => {
                        const shown = root.ctrl.setDiscountText(root.index, text);
                        if (shown !== text)
                            discountAmount.text = shown;
                    }
                }
            }
            Row {
                id: modes
                anchors.right: parent.right
                y: discount.input.y + (discount.input.field.height - modes.height) / 2
                spacing: 4
                Repeater {
                    model: [
                        {
                            mode: 0,
                            key: "promotion_percentSymbol",
                            name: "Percent"
                        },
                        {
                            mode: 1,
                            key: "promotion_moneySymbol",
                            name: "Money"
                        }
                    ]
                    delegate: Rectangle {
                        id: modeButton
                        required property var modelData
                        width: 40
                        height: 30
                        radius: 4
                        color: discount.mode === modeButton.modelData.mode ? AppColors.primary : AppColors.lightGrey
                        ThemeText {
                            anchors.centerIn: parent
                            text: qsTrId(modeButton.modelData.key)
                            font.pixelSize: AppDimens.fontSize10
                            color: discount.mode === modeButton.modelData.mode ? AppColors.white : AppColors.black
                        }
                        MouseArea {
                            objectName: root.prefix + modeButton.modelData.name
                            anchors.fill: parent
                            onClicked: root.ctrl.setDiscountMode(root.index, modeButton.modelData.mode)
                        }
                    }
                }
            }
        }

        PromotionNumberInput {
            id: getQuantityInput
            objectName: root.prefix + "GetQuantityInput"
            visible: root.type === 102 || root.type === 200
            width: parent.width
            ctrl: root.ctrl
            tier: root.index
            field: "getQuantity"
            label: "promotion_getQuantity"
            hint: "promotion_inputQuantity"
            mandatory: true
        }
        PromotionItemInput {
            id: getItems
            objectName: root.prefix + "GetItems"
            visible: root.type === 102 || root.type === 200
            width: parent.width
            ctrl: root.ctrl
            tier: root.index
            side: VoucherDetailController.GetSide
            label: "promotion_getProduct"
        }

        KMTElevatedButton {
            objectName: root.prefix + "Add"
            visible: root.isLast
            // On tablets a right margin of a fifth of the window's width.
            width: root.tablet ? parent.width - root.Window.width / 5 : parent.width
            height: 40
            isOutline: true
            color: AppColors.white
            textColor: AppColors.primary
            glyph: "add"
            iconColor: AppColors.primary
            title: "promotion_createNewValue"
            onPressed: {
                if (root.validate())
                    root.ctrl.requestAddTier();
            }
        }
    }
}
