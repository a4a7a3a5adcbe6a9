pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The VAT-reduction page, a sheet over the order page titled "order_discountVatTitile": the
// switch, the rate chips, the reduction amount with its note, and the accept button that closes
// with the result. Every other way out of the sheet returns nothing.
SheetPage {
    id: root
    required property DiscountVatCtrlImp controller
    readonly property bool desktop: Qt.platform.os === "linux" || Qt.platform.os === "windows" || Qt.platform.os === "osx"

    objectName: "discountVatPage"

    sheet.title: "order_discountVatTitile"
    sheet.boxName: "discountVatSheetBox"

    // Every way out of the sheet but its accept button (a tap beside it, its drag, its close
    // button, the back key and Esc) closes it without a result: the order keeps its figures.
    function requestBack(): bool {
        root.controller.dismiss();
        return true;
    }

    Item {
        width: parent.width
        height: parent.height

        Flickable {
            anchors.top: parent.top
            anchors.bottom: keypad.visible ? keypad.top : accept.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            contentHeight: body.height
            clip: true

            Column {
                id: body
                width: parent.width
                spacing: 8

                KMTItemSwitch {
                    objectName: "discountVatSwitch"
                    width: parent.width
                    label: "order_discountVatTitile"
                    value: root.controller.isTaxDeduction
                    enabled: !root.controller.isTaxReductionLine
                    onToggled: on => root.controller.switchTaxDeduction(on)
                }

                Flow {
                    objectName: "discountVatChips"
                    width: parent.width
                    spacing: 25
                    visible: root.controller.isTaxDeduction && !root.controller.isTaxReductionLine
                    Repeater {
                        model: root.controller.listTaxDeduction
                        Rectangle {
                            id: chip
                            required property var modelData
                            readonly property bool chosen: root.controller.taxRateSelected === chip.modelData.key
                            objectName: "discountVatChip" + chip.modelData.key
                            width: 64
                            height: 32
                            radius: 16
                            color: chip.chosen ? AppColors.primary : AppColors.chipColorTheme
                            ThemeText {
                                anchors.centerIn: parent
                                text: chip.modelData.name
                                color: chip.chosen ? AppColors.white : AppColors.black
                            }
                            MouseArea {
                                anchors.fill: parent
                                // A tap on the chosen chip deselects it, which changes nothing: the
                                // amount typed since stays.
                                onClicked: root.controller.selectRate(chip.modelData.key, !chip.chosen)
                            }
                        }
                    }
                }

                Rectangle {
                    width: parent.width
                    height: 1
                    color: AppColors.divider
                }

                KMTInputNumber {
                    id: amount
                    objectName: "discountVatAmount"
                    width: parent.width
                    visible: root.controller.isTaxDeduction
                    model: KMTInputNumberModel {
                        label: qsTrId("order_discountVatTotal")
                        notifier: root.controller.vatAmountController
                        lastDecimal: root.controller.amountDecimals
                    }
                }

                ThemeText {
                    objectName: "discountVatResult"
                    visible: root.controller.isTaxDeduction
                    text: qsTrId("order_discountVatResult")
                    color: AppColors.failure
                }
                ThemeText {
                    objectName: "discountVatResultNote"
                    width: parent.width
                    visible: root.controller.isTaxDeduction
                    wrapMode: Text.WordWrap
                    text: {
                        root.controller.vatAmountController.text;
                        return root.controller.resultNote();
                    }
                }
                ThemeText {
                    objectName: "discountVatNote"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    font.italic: true
                    color: AppColors.primary
                    text: qsTrId("order_discountVatNote")
                }
            }
        }

        NumericKeyboard {
            id: keypad
            objectName: "discountVatKeypad"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: accept.top
            height: implicitHeight
            visible: !root.desktop && root.controller.isTaxDeduction && amount.activeFocus
            tablet: root.tablet
            focusItem: amount
            notifier: root.controller.vatAmountController
            typeFormatInput: 1
            isPercent: true
            lastDecimal: root.controller.amountDecimals
            visibilityRecommend: false
        }

        KMTElevatedButton {
            id: accept
            objectName: "discountVatAccept"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            height: 44
            title: "label_accept"
            onPressed: root.controller.confirmDiscount()
        }
    }
}
