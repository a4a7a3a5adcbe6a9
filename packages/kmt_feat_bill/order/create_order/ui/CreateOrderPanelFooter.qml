pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The order panel's footer: the order's figures as the display configuration names them, then
// the action bar (save, pay or notify the kitchen, back, and the more menu).
Item {
    id: root
    required property CreateOrderCtrlImp ctrl
    property bool tablet: false
    readonly property var orderInfo: root.ctrl.orderInfo
    // Re-read whenever what decides the buttons changes.
    readonly property var buttons: {
        root.ctrl.isKitchen;
        root.ctrl.isUpdate;
        root.ctrl.isChangeOrder;
        root.ctrl.orderInfo;
        return root.ctrl.actionButtons();
    }
    readonly property bool busy: ("save" in root.ctrl.busy) || ("print" in root.ctrl.busy)
    // Re-read whenever the order or its lines change.
    readonly property var moneyLines: {
        root.ctrl.orderInfo;
        root.ctrl.cartLineCount;
        root.ctrl.invoiceType;
        return root.ctrl.moneyLines();
    }

    height: figures.height + actionBar.height + 8

    Column {
        id: figures
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 8
        spacing: 0

        // The section title.
        Row {
            spacing: 8
            height: 32
            KMTIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "summarize"
                color: AppColors.primary
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("order_paymentDetailOrder")
                font.bold: true
            }
        }
        // The provisional amount: the promotion base of the order and its number of lines.
        KMTMultiInforLine {
            objectName: "orderProvisionalLine"
            width: parent.width
            visible: root.ctrl.displayActive("ND/BH")
            padding: 4
            title: root.ctrl.displayName("ND/BH")
            subTitle: " (" + (root.orderInfo.lineCount ?? 0) + " " + qsTrId("order_productOrder") + ")"
            value: root.orderInfo.amountBeforeVoucher ?? 0
            isMoney: true
        }
        // The vouchers and promotions of the order ("KM/BH").
        VoucherWidget {
            width: parent.width
            ctrl: root.ctrl
        }
        // The money lines: the order discount, the order's VAT rate, its total VAT and its VAT
        // reduction, each shown only where it applies; a tap opens its editor.
        KMTMultiInforLine {
            objectName: "orderDiscountLine"
            width: parent.width
            visible: root.moneyLines.discountOrder.visible
            padding: 4
            title: qsTrId("order_saleOrder")
            subTitle: root.moneyLines.discountOrder.detail
            value: root.moneyLines.discountOrder.value
            isMinus: root.moneyLines.discountOrder.minus
            isMoney: true
            isShowIcon: true
            onPressed: root.ctrl.updateDiscountOrder()
        }
        KMTMultiInforLine {
            objectName: "orderVatRateLine"
            width: parent.width
            visible: root.moneyLines.vatOrder.visible
            padding: 4
            title: qsTrId("order_selectVAT")
            value: root.moneyLines.vatOrder.value
            isShowIcon: true
            onPressed: {
                KeyBoard.hide();
                orderVatSheet.vatRate = root.moneyLines.vatOrder.rate;
                orderVatSheet.open();
            }
        }
        KMTMultiInforLine {
            objectName: "orderTotalVatLine"
            width: parent.width
            visible: root.moneyLines.totalVat.visible
            padding: 4
            title: qsTrId("order_totalVatOrder")
            titleColor: AppColors.primary
            value: root.moneyLines.totalVat.value
            isMinus: root.moneyLines.totalVat.minus
            isMoney: true
            isShowIcon: true
            onPressed: root.ctrl.changeTotalVat()
        }
        KMTMultiInforLine {
            objectName: "orderDiscountVatLine"
            width: parent.width
            visible: root.moneyLines.discountVat.visible
            padding: 4
            title: qsTrId("order_discountVatDetail")
            titleColor: AppColors.highlightText
            textMoneyColor: AppColors.highlightText
            subTitle: root.moneyLines.discountVat.detail
            value: root.moneyLines.discountVat.value
            isMinus: root.moneyLines.discountVat.minus
            isMoney: true
            isShowIcon: true
            onPressed: root.ctrl.changeDiscountVatOrder()
        }
        KMTMultiInforLine {
            objectName: "orderPreTaxLine"
            width: parent.width
            visible: root.ctrl.displayActive("TT/BH")
            padding: 4
            title: root.ctrl.displayName("TT/BH")
            value: root.orderInfo.totalPreTax ?? 0
            isMoney: true
        }
        Column {
            objectName: "orderFinalAmount"
            width: parent.width
            visible: root.ctrl.displayActive("TP/BH")
            ThemeText {
                width: parent.width
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                text: qsTrId("bills_textDivider").repeat(100)
                color: AppColors.divider
            }
            KMTMultiInforLine {
                width: parent.width
                padding: 4
                title: root.ctrl.displayName("TP/BH")
                value: root.orderInfo.totalAmount ?? 0
                isMoney: true
                textMoneyColor: AppColors.failure
                valueFontWeight: Font.Bold
            }
            ThemeText {
                objectName: "orderVatIncluded"
                anchors.right: parent.right
                visible: root.ctrl.invoiceType !== 0
                text: " (" + qsTrId("order_vatIncluded") + ")"
                color: AppColors.textSecondary
            }
        }
        // The order date: the day only; a tap picks another.
        Item {
            objectName: "orderDateRow"
            width: parent.width
            height: visible ? 36 : 0
            visible: root.ctrl.displayActive("NT/BH")
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                KMTIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "calendar_today"
                    color: AppColors.primary
                }
                ThemeText {
                    objectName: "orderDateText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.ctrl.displayName("NT/BH") + ": " + DateUtils.changeDateString(root.ctrl.dateOrder)
                    color: AppColors.primary
                }
                KMTIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "edit"
                    color: AppColors.primary
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (TapGuard.tryTap("orderDateRow"))
                        datePicker.open();
                }
            }
        }
        // The order note: its text, else the entry's name; a tap opens the note sheet.
        Item {
            objectName: "orderNoteRow"
            width: parent.width
            height: visible ? 36 : 0
            visible: root.ctrl.displayActive("GC/BH")
            Row {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 6
                KMTIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "edit"
                    color: AppColors.primary
                }
                ThemeText {
                    objectName: "orderNoteText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 40
                    elide: Text.ElideRight
                    text: {
                        const note = root.orderInfo.description ?? "";
                        if (note !== "")
                            return note;
                        const caption = root.ctrl.displayName("GC/BH");
                        return caption !== "" ? caption : qsTrId("order_hintDescription");
                    }
                    color: AppColors.primary
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (!TapGuard.tryTap("orderNoteRow"))
                        return;
                    noteText.text = root.orderInfo.description ?? "";
                    noteSheet.open();
                }
            }
        }
    }

    KMTMultiButton {
        id: actionBar
        objectName: "orderActionBar"
        anchors.left: parent.left
        anchors.right: moreButton.visible ? moreButton.left : parent.right
        anchors.bottom: parent.bottom
        tablet: root.tablet
        isShowSecond: true
        secondTitle: root.buttons.secondaryLabel
        secondFlex: root.buttons.secondaryFlex
        title: root.buttons.mainLabel
        mainColor: root.buttons.mainEnabled && !root.busy ? AppColors.primary : AppColors.borderLightPrimaryColor
        onSecondPressed: {
            KeyBoard.hide();
            if (!root.busy)
                root.ctrl.runAction(root.buttons.secondaryAction);
        }
        onPressed: {
            KeyBoard.hide();
            // An unchanged edit has nothing to save; a save in flight owns the order.
            if (root.buttons.mainEnabled && !root.busy)
                root.ctrl.runAction(root.buttons.mainSave ? "save" : "pay");
        }
    }

    // The more button and its menu: the entries depend on the order, so the sheet is the
    // footer's own.
    Rectangle {
        id: moreButton
        objectName: "orderMoreButton"
        visible: root.buttons.showMore
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        width: 70
        height: 40
        radius: 8
        color: AppColors.lightGrey
        KMTIcon {
            anchors.centerIn: parent
            name: "more_horiz"
            color: AppColors.textPrimary
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (TapGuard.tryTap("orderMoreButton"))
                    moreSheet.open();
            }
        }
    }

    KMTDatePicker {
        id: datePicker
        objectName: "orderDatePicker"
        minDate: root.ctrl.dateOrderMinimum()
        maxDate: root.ctrl.dateOrderMaximum()
        onPicked: day => root.ctrl.selectDateOrderDay(day)
    }

    KMTBottomSheetVAT {
        id: orderVatSheet
        objectName: "orderVatSheet"
        tablet: root.tablet
        onSelected: rate => root.ctrl.selectVatOrder(rate)
    }

    TextEditingController {
        id: noteText
    }

    KMTBottomSheet {
        id: noteSheet
        objectName: "orderNoteSheet"
        title: "order_description"
        tablet: root.tablet
        isMiniSize: true
        isFitContent: true

        Column {
            width: parent.width
            padding: 8
            spacing: 12
            KMTInputWithLabel {
                objectName: "orderNoteInput"
                width: parent.width - 16
                labelModel: KMTInputLabelModel {
                    label: "order_hintDescription"
                }
                textModel: KMTInputTextModel {
                    textController: noteText
                    hintText: "order_hintDescription"
                    maxLength: 512
                }
            }
            KMTElevatedButton {
                objectName: "orderNoteConfirm"
                width: parent.width - 16
                height: 44
                title: "order_confirmOrder"
                onPressed: {
                    root.ctrl.setDescription(noteText.text);
                    noteSheet.done(noteText.text);
                }
            }
        }
    }

    KMTBottomSheet {
        id: moreSheet
        objectName: "orderMoreSheet"
        title: "label_menu"
        tablet: root.tablet
        isMiniSize: true

        Column {
            width: parent.width
            Repeater {
                model: root.buttons.menu
                KMTItemBottomSheet {
                    required property string modelData
                    objectName: "orderMenu_" + modelData
                    width: moreSheet.width
                    title: modelData
                    sheet: moreSheet
                    badgeColor: modelData === "order_cancelOrder" ? AppColors.failure : AppColors.success
                    onTapped: root.ctrl.runAction(modelData)
                }
            }
        }
    }
}
