pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The payment sheet over the page that opened it: the amount to pay, the card part, the money
// handed over with the debt switch, the balance, the method; the confirm button closes it with
// the payment. Closed any other way (a tap beside it, a drag down, its close button, the back key,
// Esc) it answers nothing and the opener keeps its order as it was.
SheetPage {
    id: root

    required property BaseController controller
    readonly property PaymentController ctrl: root.controller as PaymentController

    objectName: "payBottomSheet"
    // The tablet form is PayBottomSheetW.qml: a centred box.
    tablet: false

    sheet.boxName: "payBottomSheetBox"
    sheet.title: root.ctrl.isRefund ? "bills_confirmRefund" : "order_confirmPaymentOrder"
    sheet.isMiniSize: !root.tablet
    sheet.maxWidth: root.tablet ? root.sheet.areaWidth / 2 : -1

    // Only a close without the payment asks to go back; once answered, the controller closes the
    // page with its payment.
    function requestBack(): bool {
        if (root.backGestureActive || root.ctrl.answered)
            return false;
        root.backRequested();
        return true;
    }

    // The payment taken: the sheet slides away while the navigator closes the page with it.
    Connections {
        target: root.ctrl
        function onFinished() {
            root.sheet.close();
        }
    }

    Item {
        width: parent.width
        height: parent.height

        Flickable {
            anchors.top: parent.top
            anchors.bottom: confirm.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 12
            contentHeight: body.height
            clip: true

            Column {
                id: body
                width: parent.width
                spacing: 12

                ThemeText {
                    objectName: "payTotal"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: CurrencyUtils.formatCurrency(root.ctrl.totalAmount)
                          + qsTrId(root.ctrl.isRefund ? "order_vnd" : "bills_vnd")
                    color: root.ctrl.isRefund ? AppColors.receiptOrange : AppColors.failure
                    font: Theme.titleLarge
                }

                // A refund of a payment the card paid in part: the card's part, beside the cash
                // to give back below.
                DetailInfoLine {
                    objectName: "payRefundCard"
                    visible: root.ctrl.isRefund && root.ctrl.refundCardPart !== 0
                    width: parent.width
                    label: qsTrId("order_moneyPaymentByCard")
                    value: CurrencyUtils.formatCurrency(root.ctrl.refundCardPart) + qsTrId("order_vnd")
                }

                // The card part.
                Column {
                    width: parent.width
                    visible: root.ctrl.haveCard
                    spacing: 4
                    KMTItemSwitch {
                        objectName: "payByCardSwitch"
                        width: parent.width
                        label: qsTrId("order_paymentByCard")
                        value: root.ctrl.isPaymentByCard
                        onToggled: value => root.ctrl.switchPaymentByCart(value)
                    }
                    ThemeText {
                        visible: root.ctrl.isPaymentByCard
                        text: qsTrId("order_moneyPaymentByCard")
                    }
                    KMTInputText {
                        objectName: "payCardField"
                        visible: root.ctrl.isPaymentByCard
                        width: parent.width
                        holdsValue: true
                        held: root.ctrl.cardMoneyText
                        onEdited: text => root.ctrl.setPaymentByCard(text)
                        model: KMTInputTextModel {
                            inputFormatters: 6
                            textInputType: Qt.ImhDigitsOnly
                            textColor: AppColors.primary
                        }
                    }
                }

                // The money handed over, and the debt.
                ThemeText {
                    text: qsTrId(root.ctrl.isRefund ? "bills_refund" : "order_customerBank")
                }
                Row {
                    width: parent.width
                    spacing: 8
                    // A letter never reaches the amount (it read as 0 and put the whole bill in
                    // debt); the cap of a debt paid off shows at once, also when the capped
                    // amount is the one held before the key.
                    KMTInputText {
                        objectName: "payMoneyField"
                        width: parent.width - (debtSwitch.visible ? debtSwitch.width + 8 : 0)
                        anchors.verticalCenter: parent.verticalCenter
                        holdsValue: true
                        held: root.ctrl.moneyText
                        onEdited: text => root.ctrl.setDebit(text)
                        model: KMTInputTextModel {
                            inputFormatters: root.ctrl.isRefund ? 1 : 6
                            textInputType: Qt.ImhDigitsOnly
                            textColor: AppColors.primary
                        }
                    }
                    KMTItemSwitch {
                        id: debtSwitch
                        objectName: "payDebtSwitch"
                        width: 120
                        visible: !root.ctrl.isPayOff && !root.ctrl.isRefund
                        label: root.ctrl.isDebt ? "" : qsTrId("bills_debt")
                        value: root.ctrl.isDebt
                        onToggled: value => root.ctrl.switchDebit(value)
                    }
                }
                ThemeText {
                    objectName: "payBalance"
                    anchors.right: parent.right
                    visible: text.length > 0
                    text: {
                        root.ctrl.remainAmount;
                        return root.ctrl.balanceText();
                    }
                    color: root.ctrl.remainAmount > 0 ? AppColors.success : AppColors.primary
                }

                // The method.
                ThemeText {
                    text: qsTrId("order_funs")
                    font: Theme.titleSmall
                }
                Row {
                    id: methods
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: [{
                                name: "order_methodCash",
                                icon: "payments"
                            }, {
                                name: "order_methodBanking",
                                icon: "account_balance_wallet"
                            }, {
                                name: "order_methodOther",
                                icon: "more_horiz"
                            }]
                        Rectangle {
                            id: box
                            required property var modelData
                            required property int index
                            readonly property bool chosen: root.ctrl.paymentMethodIndex === box.index
                            objectName: "payMethod" + box.index
                            width: (methods.width - 16) / 3
                            height: 36
                            radius: 8
                            color: AppColors.white
                            border.color: box.chosen ? AppColors.primary : AppColors.textSecondary
                            Row {
                                anchors.centerIn: parent
                                spacing: 4
                                KMTIcon {
                                    id: methodIcon
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: box.modelData.icon
                                    color: box.chosen ? AppColors.primary : AppColors.textSecondary
                                }
                                // A name longer than its box on a narrow phone ("Chuyển khoản") is drawn
                                // smaller to fit, never past the box's border.
                                ThemeText {
                                    objectName: "payMethodName"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.min(implicitWidth, box.width - methodIcon.width - 4 - 12)
                                    height: box.height - 4
                                    verticalAlignment: Text.AlignVCenter
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: AppDimens.fontSize8
                                    text: qsTrId(box.modelData.name)
                                    color: box.chosen ? AppColors.primary : AppColors.textSecondary
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.ctrl.selectMethod(box.index)
                            }
                        }
                    }
                }
                TextField {
                    objectName: "payOtherMethodField"
                    visible: root.ctrl.paymentMethodIndex === 2
                    width: parent.width
                    height: 100
                    placeholderText: qsTrId("order_inputPaymentOther")
                    font: Theme.bodyMedium
                    HeldText {
                        held: root.ctrl.otherMethodText
                        onEdited: text => root.ctrl.otherMethodText = text
                    }
                }
            }
        }

        KMTElevatedButton {
            id: confirm
            objectName: "payConfirm"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            height: 44
            title: "order_acceptOrder"
            onPressed: root.ctrl.resultData()
        }
    }
}
