pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.RsInOutWard

// The sheets of the goods receipt over its pages, following the controller's `sheet`: the line
// editor, the add-stock sheet, the other costs and the payment. They are the program's sheets (the
// shared frame's title and close button, a drag down its title bar, a tap beside it, the back key
// and Esc), and each of those closes without an answer: only the sheet's own button answers.
BottomSheetFrame {
    id: root
    required property CreateImportWarehouseCtrl ctrl
    // Whether this page hosts the sheets now (the page on top).
    property bool host: true
    readonly property var row: root.ctrl.editingRow

    objectName: "importWarehouseSheet"
    title: root.ctrl.sheet === "lineEditor" ? "rsInoutward_detailProduct" : root.ctrl.sheet === "addInventory" ? "rsInoutward_addInventoryLabel" : root.ctrl.sheet === "otherPrice" ? "rsInoutward_otherPrice" : "rsInoutward_confirmPaymentOrder"
    tablet: root.ctrl.tablet
    isMiniSize: true
    isFitContent: true
    paddingContent: 8
    maxWidth: 600
    // Esc reaches the sheet, as it reaches every sheet.
    focus: true
    // Opened and closed by the controller's `sheet`; a way out closes it and the sheet with it.
    function sync() {
        if (root.host && root.ctrl.sheet !== "")
            root.open();
        else
            root.close();
        root.focusOtherPrice();
    }
    // The other costs' amount takes the focus as its sheet opens: its keypad and confirm key
    // come up with it.
    function focusOtherPrice() {
        if (root.opened && root.ctrl.sheet === "otherPrice")
            otherPriceField.forceActiveFocus();
    }
    onOpened: root.focusOtherPrice()
    onHostChanged: root.sync()
    Component.onCompleted: root.sync()
    onClosed: {
        if (root.host)
            root.ctrl.dismissSheet();
    }
    Connections {
        target: root.ctrl
        function onSheetChanged() {
            root.sync();
        }
    }

    TextEditingController {
        id: quantityInput
        text: root.ctrl.quantityText
    }
    Connections {
        target: root.ctrl
        function onQuantityTextChanged() {
            if (quantityInput.text !== root.ctrl.quantityText)
                quantityInput.text = root.ctrl.quantityText;
        }
    }
    TextEditingController {
        id: otherPriceInput
        text: root.ctrl.otherPriceText
    }

    Column {
        id: content
        width: parent.width
        bottomPadding: 16
        spacing: 12

        // The product of the line editor and of the add-stock sheet.
        Row {
            visible: root.ctrl.sheet === "lineEditor" || root.ctrl.sheet === "addInventory"
            width: parent.width
            spacing: 8
            KMTImageProduct {
                width: 60
                height: 60
                imageUrl: root.row ? root.row.imageUrl : ""
            }
            Column {
                width: parent.width - 68 - quantityBox.width
                spacing: 4
                ThemeText {
                    objectName: "importWarehouseSheetProduct"
                    width: parent.width
                    text: root.row ? root.row.productName : ""
                    font.bold: true
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                ThemeText {
                    text: root.row ? root.row.unitName : ""
                    textStyle: Theme.BodySmall
                }
                ThemeText {
                    visible: root.row ? root.row.inventoryTracking : false
                    text: qsTrId("order_remain") + " " + (root.row ? CurrencyUtils.formatCurrencyForeign(root.row.inventoryCount) : "")
                    color: AppColors.primary
                    textStyle: Theme.BodySmall
                }
            }
            KMTInputQuantity {
                id: quantityBox
                objectName: "importWarehouseQuantity"
                visible: root.ctrl.sheet === "lineEditor"
                controller: quantityInput
                lastDecimal: root.ctrl.quantityDecimals
                fixedWidth: root.ctrl.tablet ? 160 : 130
                onQuantityChanged: root.ctrl.typeQuantity(quantityInput.text)
            }
        }

        // The line editor: unit price and the line's amount.
        Row {
            visible: root.ctrl.sheet === "lineEditor"
            width: parent.width
            spacing: 12
            Column {
                width: (parent.width - 12) / 2
                ThemeText {
                    text: qsTrId("rsInoutward_labelInPrice") + " *"
                    textStyle: Theme.BodySmall
                }
                KMTInputText {
                    objectName: "importWarehouseInPrice"
                    width: parent.width
                    holdsValue: true
                    held: root.ctrl.inPriceText
                    onEdited: text => root.ctrl.typeInPrice(text)
                    model: KMTInputTextModel {
                        inputFormatters: 6
                        textInputType: Qt.ImhFormattedNumbersOnly
                        maxLength: 18
                        padding: 0
                    }
                }
            }
            Column {
                width: (parent.width - 12) / 2
                ThemeText {
                    text: qsTrId("rsInoutward_labelAmountProd")
                    textStyle: Theme.BodySmall
                }
                TextField {
                    objectName: "importWarehouseLineAmount"
                    width: parent.width
                    text: root.ctrl.amountProductText
                    readOnly: true
                }
            }
        }
        KMTElevatedButton {
            objectName: "importWarehouseUpdate"
            visible: root.ctrl.sheet === "lineEditor"
            width: parent.width
            height: 44
            title: "rsInoutward_update"
            onPressed: root.ctrl.updateLine()
        }

        // The add-stock sheet: the primary unit only can switch stock tracking on.
        Column {
            visible: root.ctrl.sheet === "addInventory" && root.row !== undefined && root.row !== null && root.row.isPrimary
            width: parent.width
            spacing: 8
            Item {
                width: parent.width
                height: 40
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("rsInoutward_showInventory")
                }
                Switch {
                    objectName: "importWarehouseInventorySwitch"
                    anchors.right: parent.right
                    checked: root.ctrl.isShowInventory
                    onToggled: root.ctrl.isShowInventory = checked
                }
            }
            Row {
                visible: root.ctrl.isShowInventory
                width: parent.width
                spacing: 12
                Column {
                    width: (parent.width - 12) / 2
                    ThemeText {
                        text: qsTrId("rsInoutward_inPrice") + " *"
                        textStyle: Theme.BodySmall
                    }
                    // A letter never reaches the figures (it read as 0 or cut the text).
                    KMTInputText {
                        objectName: "importWarehouseInventoryPrice"
                        width: parent.width
                        holdsValue: true
                        held: root.ctrl.inPriceText
                        onEdited: text => root.ctrl.typeInPrice(text)
                        model: KMTInputTextModel {
                            inputFormatters: 6
                            textInputType: Qt.ImhFormattedNumbersOnly
                            maxLength: 18
                            padding: 0
                        }
                    }
                }
                Column {
                    width: (parent.width - 12) / 2
                    ThemeText {
                        objectName: "importWarehouseInventoryCountLabel"
                        text: qsTrId("rsInoutward_quantity") + " *"
                        textStyle: Theme.BodySmall
                    }
                    KMTInputText {
                        objectName: "importWarehouseInventoryCount"
                        width: parent.width
                        holdsValue: true
                        held: root.ctrl.inventoryCountText
                        onEdited: text => root.ctrl.typeInventoryCount(text)
                        model: KMTInputTextModel {
                            inputFormatters: 6
                            textInputType: Qt.ImhFormattedNumbersOnly
                            maxLength: 18
                            padding: 0
                        }
                    }
                }
            }
            KMTElevatedButton {
                objectName: "importWarehouseAcceptInventory"
                visible: root.ctrl.isShowInventory
                width: parent.width
                height: 44
                title: "rsInoutward_accept"
                onPressed: root.ctrl.acceptInventory()
            }
        }

        // The other costs.
        Column {
            visible: root.ctrl.sheet === "otherPrice"
            width: parent.width
            spacing: 8
            ThemeText {
                text: qsTrId("rsInoutward_fillOtherPrice")
                textStyle: Theme.BodySmall
            }
            TextInput {
                id: otherPriceField
                objectName: "importWarehouseOtherPrice"
                width: parent.width
                text: root.ctrl.otherPriceText
                horizontalAlignment: TextInput.AlignHCenter
                font.pixelSize: AppDimens.fontBiggest
                readOnly: true
            }
            NumericKeyboard {
                objectName: "importWarehouseOtherPriceKeypad"
                width: parent.width
                focusItem: otherPriceField
                notifier: otherPriceInput
                typeFormatInput: 1
                lastDecimal: root.ctrl.unitPriceDecimals
                visibilityRecommend: false
                tablet: root.ctrl.tablet
                onChanged: text => root.ctrl.typeOtherPrice(text)
                onConfirmed: root.ctrl.confirmOtherPrice()
            }
        }

        // The payment.
        Column {
            visible: root.ctrl.sheet === "payment"
            width: parent.width
            spacing: 10
            ThemeText {
                objectName: "importWarehousePayTotal"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: CurrencyUtils.formatCurrencyForeign(root.ctrl.totalAmount) + qsTrId("bills_vnd")
                color: AppColors.receiptOrange
                font.bold: true
                textStyle: Theme.TitleMedium
            }
            ThemeText {
                text: qsTrId("rsInoutward_funs")
            }
            Row {
                width: parent.width
                spacing: 4
                Repeater {
                    model: ["rsInoutward_payCash", "rsInoutward_payBanking", "rsInoutward_payOther"]
                    delegate: KMTContainerBorder {
                        id: method
                        required property string modelData
                        required property int index
                        objectName: "importWarehousePayMethod_" + method.index
                        width: (parent.width - 8) / 3
                        height: 36
                        tappable: true
                        color: AppColors.white
                        borderColor: root.ctrl.paymentMethod === method.index ? AppColors.primary : AppColors.tabInactive
                        onTapped: root.ctrl.choosePaymentMethod(method.index)
                        ThemeText {
                            anchors.centerIn: parent
                            text: qsTrId(method.modelData)
                            color: root.ctrl.paymentMethod === method.index ? AppColors.primary : AppColors.tabInactive
                        }
                    }
                }
            }
            // "Khác": a box 100 high that takes the focus as it shows.
            TextField {
                id: otherPayment
                objectName: "importWarehouseOtherPayment"
                visible: root.ctrl.paymentMethod === 2
                width: parent.width
                height: 100
                verticalAlignment: TextInput.AlignTop
                HeldText {
                    held: root.ctrl.otherPaymentText
                    onEdited: text => root.ctrl.otherPaymentText = text
                }
                onVisibleChanged: {
                    if (otherPayment.visible)
                        otherPayment.forceActiveFocus();
                }
            }
            KMTElevatedButton {
                objectName: "importWarehouseConfirmPayment"
                width: parent.width
                height: 44
                title: "rsInoutward_agree"
                enabled: !("save" in root.ctrl.busy)
                onPressed: root.ctrl.confirmPayment()
            }
        }
    }
}
