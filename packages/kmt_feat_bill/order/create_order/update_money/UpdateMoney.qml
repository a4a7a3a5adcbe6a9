pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The money sheet over the order page (or the line editor), titled by its caller: the amount
// (money or, with the switch, a percent), the discount name and the amount's VAT where they apply,
// and the numeric keypad whose confirm key closes the sheet with the model. Every other way out of
// the sheet returns nothing.
SheetPage {
    id: root
    required property UpdateMoneytCtrl controller

    objectName: "updateMoney"

    sheet.title: root.controller.title
    sheet.boxName: "updateMoneySheetBox"
    sheet.isMiniSize: true
    sheet.isSecondDisplay: true
    sheet.miniSizeHeight: root.sheet.areaHeight / 1.5

    // Every way out of the sheet but its confirm key (a tap beside it, its drag, its close button,
    // the back key and Esc) closes it without a result: the order keeps its figures.
    function requestBack(): bool {
        root.controller.dismiss();
        return true;
    }

    Item {
        width: parent.width
        height: parent.height

        Flickable {
            anchors.top: parent.top
            anchors.bottom: keypad.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 8
            contentHeight: body.height
            clip: true

            Column {
                id: body
                width: parent.width
                spacing: 8

                Row {
                    width: parent.width
                    spacing: 8
                    KMTInputNumber {
                        id: amount
                        objectName: "updateMoneyInput"
                        width: root.controller.isDiscount ? parent.width - modeSwitch.width - 8 : parent.width
                        model: KMTInputNumberModel {
                            label: root.controller.inputLabel
                            hintText: qsTrId("order_discountVatTotal")
                            notifier: root.controller.moneyText
                            lastDecimal: root.controller.lastDecimal
                            customMaxValue: root.controller.customMaxValue
                            textModel: KMTInputTextModel {
                                changedCallback: () => root.controller.refresh()
                            }
                        }
                    }
                    Rectangle {
                        id: modeSwitch
                        objectName: "updateMoneySwitch"
                        visible: root.controller.isDiscount
                        anchors.bottom: amount.bottom
                        width: modes.width + 4
                        height: 40
                        radius: 8
                        border.color: AppColors.divider
                        Row {
                            id: modes
                            x: 2
                            anchors.verticalCenter: parent.verticalCenter
                            Repeater {
                                model: root.controller.inputModeLabels
                                Rectangle {
                                    id: modeButton
                                    required property var modelData
                                    readonly property bool current: root.controller.inputMode === modeButton.modelData.key
                                    objectName: "updateMoneyMode" + modeButton.modelData.key
                                    width: modeText.implicitWidth + 20
                                    height: 36
                                    radius: 6
                                    color: modeButton.current ? AppColors.primary : AppColors.white
                                    ThemeText {
                                        id: modeText
                                        anchors.centerIn: parent
                                        text: modeButton.modelData.label
                                        color: modeButton.current ? AppColors.white : AppColors.textPrimary
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: root.controller.switchItem(modeButton.modelData.key)
                                    }
                                }
                            }
                        }
                    }
                }

                KMTMultiInforLine {
                    objectName: "updateMoneyName"
                    width: parent.width
                    visible: root.controller.showName
                    title: qsTrId("order_discountContent")
                    value: {
                        root.controller.inputMode;
                        return root.controller.nameText.text;
                    }
                    isShowIcon: true
                    onPressed: nameSheet.open()
                }

                KMTMultiInforLine {
                    objectName: "updateMoneyVat"
                    width: parent.width
                    visible: root.controller.showVat
                    title: qsTrId("order_selectVAT") + " "
                    subTitle: root.controller.vatDetail
                    value: root.controller.vatShare
                    isMoney: true
                    isShowIcon: true
                    onPressed: {
                        KeyBoard.hide();
                        vatSheet.vatRate = root.controller.vatRate;
                        vatSheet.open();
                    }
                }
            }
        }

        NumericKeyboard {
            id: keypad
            objectName: "updateMoneyKeypad"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: implicitHeight
            visible: true
            tablet: root.tablet
            focusItem: amount
            notifier: root.controller.moneyText
            typeFormatInput: 1
            isPercent: root.controller.isPercent
            lastDecimal: root.controller.lastDecimal
            customMaxValue: root.controller.customMaxValue
            visibilityRecommend: root.controller.visibilityRecommend
            onChanged: root.controller.refresh()
            onConfirmed: root.controller.confirm()
        }

        KMTBottomSheetVAT {
            id: vatSheet
            objectName: "updateMoneyVatSheet"
            tablet: root.tablet
            onSelected: rate => root.controller.setVatRate(rate)
        }

        KMTBottomSheet {
            id: nameSheet
            objectName: "updateMoneyNameSheet"
            title: "order_discountContent"
            tablet: root.tablet
            isMiniSize: true
            isFitContent: true

            Column {
                width: parent.width
                padding: 8
                spacing: 12
                KMTInputWithLabel {
                    objectName: "updateMoneyNameInput"
                    width: parent.width - 16
                    labelModel: KMTInputLabelModel {
                        label: "order_discountContent"
                    }
                    textModel: KMTInputTextModel {
                        textController: root.controller.nameText
                        hintText: "voucher_hintNameVoucher"
                    }
                }
                KMTElevatedButton {
                    objectName: "updateMoneyNameConfirm"
                    width: parent.width - 16
                    height: 44
                    title: "order_confirmOrder"
                    onPressed: {
                        root.controller.refresh();
                        nameSheet.done(null);
                    }
                }
            }
        }
    }
}
