pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The order panel's footer, under the lines: the torn paper edge, then the order's figures as the
// display configuration names them, the order date and the note.
Item {
    id: root
    required property CreateOrderCtrlImp ctrl
    property bool tablet: false
    readonly property var orderInfo: root.ctrl.orderInfo
    // Re-read whenever the order or its lines change.
    readonly property var moneyLines: {
        root.ctrl.orderInfo;
        root.ctrl.cartLineCount;
        root.ctrl.invoiceType;
        return root.ctrl.moneyLines();
    }

    height: paperEdge.height + figures.height + 8

    // The torn paper edge above the totals, on the page colour, while the order has lines.
    Rectangle {
        id: paperEdge
        objectName: "orderPaperEdge"
        visible: root.ctrl.cartLineCount > 0
        width: parent.width
        height: visible ? 16 : 0
        color: AppColors.lightGrey
        Shape {
            anchors.fill: parent
            ShapePath {
                fillColor: AppColors.white
                strokeColor: AppColors.white
                PathSvg {
                    path: Clippers.clipPathList(paperEdge.width, paperEdge.height)
                }
            }
        }
    }

    Column {
        id: figures
        anchors.top: paperEdge.bottom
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
        // The order date (its day shown); a tap picks another day, then its time.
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
                    objectName: "orderDateCaption"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.ctrl.displayName("NT/BH") + ":"
                    color: AppColors.primary
                }
                ThemeText {
                    objectName: "orderDateText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: DateUtils.changeDateString(root.ctrl.dateOrder)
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

    KMTDatePicker {
        id: datePicker
        objectName: "orderDatePicker"
        // The day waiting for its time.
        property date day
        initialDate: root.ctrl.dateOrder !== "" ? Date.fromLocaleString(Qt.locale(), root.ctrl.dateOrder, "yyyy-MM-dd HH:mm:ss")
                                                : new Date()
        minDate: root.ctrl.dateOrderMinimum()
        maxDate: root.ctrl.dateOrderMaximum()
        onPicked: chosen => {
            datePicker.day = chosen;
            // The time picker opens on the order's own time of day.
            timePicker.initialTime = root.ctrl.dateOrder.length >= 16 ? root.ctrl.dateOrder.substring(11, 16) : "";
            timePicker.open();
        }
    }

    KMTTimePicker {
        id: timePicker
        objectName: "orderTimePicker"
        onPicked: time => root.ctrl.selectDateOrderDay(datePicker.day, time)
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

}
