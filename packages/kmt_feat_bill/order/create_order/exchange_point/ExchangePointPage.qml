pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The point-exchange sheet over the order page: the customer's balance and the card's rate on a
// ticket-shaped plate, the points and money fields, and the keypad of the active field, whose
// confirm key validates the exchange and closes the sheet with it. Closing it any other way
// returns nothing.
SheetPage {
    id: root

    required property BaseController controller
    readonly property ExchangePointCtrlImp ctrl: root.controller as ExchangePointCtrlImp

    objectName: "exchangePointPage"
    // The tablet form is ExchangePointPageW.qml: a centred box.
    tablet: false

    sheet.boxName: "exchangePointBox"
    sheet.title: "order_exchangePoint"
    sheet.backgroundColor: AppColors.lightGrey
    sheet.maxWidth: root.tablet ? root.sheet.areaWidth / 2 : -1

    // Every way out of the sheet but its confirm key returns nothing.
    function requestBack(): bool {
        root.ctrl.dismiss();
        return true;
    }

    Component.onCompleted: root.ctrl.initKeyboard()

    Item {
        width: parent.width
        height: parent.height

        Flickable {
            anchors.top: parent.top
            anchors.bottom: keyboardArea.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 12
            contentHeight: plate.height + 8
            clip: true

            // The ticket: a white plate with a notch in each side edge, one seventh of the sheet down.
            Rectangle {
                id: plate
                objectName: "exchangePointPlate"
                width: parent.width
                height: body.height + 24
                radius: 8
                color: AppColors.white
                border.color: AppColors.success

                Repeater {
                    model: [0, 1]
                    delegate: Rectangle {
                        id: notch
                        required property int modelData
                        width: 20
                        height: 20
                        radius: 10
                        color: AppColors.lightGrey
                        x: notch.modelData === 0 ? -10 : plate.width - 10
                        y: Math.min(root.height / 7, plate.height) - 10
                    }
                }

                Column {
                    id: body
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8

                    KMTMultiInforLine {
                        objectName: "exchangePointBalance"
                        width: parent.width
                        title: qsTrId("order_accumulatedPoint")
                        value: CurrencyUtils.formatCurrencyForeign(root.ctrl.pointBalance) + " "
                               + qsTrId("order_point").toLowerCase()
                    }
                    KMTMultiInforLine {
                        objectName: "exchangePointRate"
                        width: parent.width
                        title: qsTrId("order_levelExchange")
                        value: qsTrId("order_equivalent") + " "
                               + CurrencyUtils.formatCurrencyForeign(root.ctrl.redeemValue) + qsTrId("order_vnd")
                    }

                    // The dashed rule between the card and the fields.
                    Row {
                        width: parent.width
                        height: 1
                        spacing: 4
                        clip: true
                        Repeater {
                            model: Math.max(0, Math.ceil(body.width / 8))
                            delegate: Rectangle {
                                width: 4
                                height: 1
                                color: AppColors.divider
                            }
                        }
                    }

                    KMTInputNumber {
                        id: pointInput
                        objectName: "exchangePointPoints"
                        width: parent.width
                        focus: true
                        model: KMTInputNumberModel {
                            label: qsTrId("order_pointExchange")
                            notifier: root.ctrl.pointController
                            lastDecimal: 0
                            customMaxValue: root.ctrl.pointBalance
                            autoFocus: true
                            textModel: KMTInputTextModel {
                                changedCallback: typed => root.ctrl.exChangePoint(root.ctrl.pointController.text)
                                tapCallback: () => root.ctrl.isInputMoney = false
                            }
                        }
                    }
                    KMTInputNumber {
                        id: moneyInput
                        objectName: "exchangePointMoney"
                        width: parent.width
                        model: KMTInputNumberModel {
                            label: qsTrId("order_moneyExchange")
                            notifier: root.ctrl.moneyController
                            lastDecimal: 0
                            textModel: KMTInputTextModel {
                                tapCallback: () => root.ctrl.isInputMoney = true
                            }
                        }
                    }
                }
            }
        }

        // The keypad of the active field.
        Item {
            id: keyboardArea
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: pointKeypad.implicitHeight

            NumericKeyboard {
                id: pointKeypad
                objectName: "exchangePointPointKeypad"
                anchors.fill: parent
                visible: !root.ctrl.isInputMoney
                tablet: root.tablet
                focusItem: pointInput
                notifier: root.ctrl.pointController
                typeFormatInput: 1
                lastDecimal: 0
                visibilityRecommend: false
                customMaxValue: root.ctrl.pointMaxValue
                onChanged: text => root.ctrl.exChangePoint(text)
                onConfirmed: root.ctrl.savePoint()
            }
            NumericKeyboard {
                id: moneyKeypad
                objectName: "exchangePointMoneyKeypad"
                anchors.fill: parent
                visible: root.ctrl.isInputMoney
                tablet: root.tablet
                focusItem: moneyInput
                notifier: root.ctrl.moneyController
                typeFormatInput: 1
                lastDecimal: 0
                visibilityRecommend: false
                onConfirmed: root.ctrl.savePoint()
            }
        }
    }
}
