pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The payment sheet: the amount to pay, the card part, the money handed over with the debt
// switch, the balance, the method; the confirm button closes it with the payment.
Rectangle {
    id: root
    required property PaymentController controller
    property bool tablet: false

    objectName: "payBottomSheet"
    color: AppColors.white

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
                objectName: "payTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId(root.controller.isRefund ? "bills_confirmRefund" : "order_confirmPaymentOrder")
                font: Theme.titleSmall
            }
            ThemeText {
                objectName: "payTotal"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: CurrencyUtils.formatCurrency(root.controller.totalAmount)
                      + qsTrId(root.controller.isRefund ? "order_vnd" : "bills_vnd")
                color: root.controller.isRefund ? AppColors.receiptOrange : AppColors.failure
                font: Theme.titleLarge
            }

            // The card part.
            Column {
                width: parent.width
                visible: root.controller.haveCard
                spacing: 4
                KMTItemSwitch {
                    objectName: "payByCardSwitch"
                    width: parent.width
                    label: qsTrId("order_paymentByCard")
                    value: root.controller.isPaymentByCard
                    onToggled: value => root.controller.switchPaymentByCart(value)
                }
                ThemeText {
                    visible: root.controller.isPaymentByCard
                    text: qsTrId("order_moneyPaymentByCard")
                }
                TextField {
                    objectName: "payCardField"
                    visible: root.controller.isPaymentByCard
                    width: parent.width
                    text: root.controller.cardMoneyText
                    color: AppColors.primary
                    inputMethodHints: Qt.ImhDigitsOnly
                    font: Theme.bodyMedium
                    onTextEdited: root.controller.setPaymentByCard(text)
                }
            }

            // The money handed over, and the debt.
            ThemeText {
                text: qsTrId(root.controller.isRefund ? "bills_refund" : "order_customerBank")
            }
            Row {
                width: parent.width
                spacing: 8
                TextField {
                    objectName: "payMoneyField"
                    width: parent.width - (debtSwitch.visible ? debtSwitch.width + 8 : 0)
                    text: root.controller.moneyText
                    color: AppColors.primary
                    inputMethodHints: Qt.ImhDigitsOnly
                    font: Theme.bodyMedium
                    onTextEdited: root.controller.setDebit(text)
                }
                KMTItemSwitch {
                    id: debtSwitch
                    objectName: "payDebtSwitch"
                    width: 120
                    visible: !root.controller.isPayOff && !root.controller.isRefund
                    label: root.controller.isDebt ? "" : qsTrId("bills_debt")
                    value: root.controller.isDebt
                    onToggled: value => root.controller.switchDebit(value)
                }
            }
            ThemeText {
                objectName: "payBalance"
                anchors.right: parent.right
                visible: text.length > 0
                text: {
                    root.controller.remainAmount;
                    return root.controller.balanceText();
                }
                color: root.controller.remainAmount > 0 ? AppColors.success : AppColors.primary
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
                        readonly property bool chosen: root.controller.paymentMethodIndex === box.index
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
                            onClicked: root.controller.selectMethod(box.index)
                        }
                    }
                }
            }
            TextField {
                objectName: "payOtherMethodField"
                visible: root.controller.paymentMethodIndex === 2
                width: parent.width
                height: 100
                placeholderText: qsTrId("order_inputPaymentOther")
                text: root.controller.otherMethodText
                font: Theme.bodyMedium
                onTextEdited: root.controller.otherMethodText = text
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
        onPressed: root.controller.resultData()
    }
}
