pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Invoice

// The editor of an invoice not published yet: buyer, arising date, payment method and the three
// amounts, saved with the update button. Leaving asks first. Phones type the amounts on the
// keypad under the page; tablets and desktops type them in the fields.
BaseView {
    id: root
    objectName: "invoiceEditPage"
    readonly property InvoicesEditCtrl ctrl: root.controller as InvoicesEditCtrl
    property bool tablet: false

    background: Rectangle {
        color: AppColors.background
    }

    KMTBackButton {
        id: guard
        content: "invoiceEdit_staffGetBackNoti"
        onLeave: root.backRequested()
    }

    // The back key and Esc take the arrow's way, not straight off the stack.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        guard.requestBack();
        return true;
    }

    header: KMTBackgroundAppBar {
        objectName: "invoiceEditAppBar"
        title: "invoiceEdit_editInvoice"
    }

    BaseShowLoading {
        anchors.fill: parent
        controller: root.ctrl

        Flickable {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: updateButton.top
            anchors.margins: 12
            contentHeight: card.height
            clip: true

            Rectangle {
                id: card
                width: parent.width
                height: form.implicitHeight + 24
                radius: 8
                color: AppColors.white

                Column {
                    id: form
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 14

                    Item {
                        width: parent.width
                        height: 40
                        Row {
                            anchors.left: parent.left
                            anchors.right: customerButton.left
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            KMTIcon {
                                name: "person"
                                color: AppColors.primary
                            }
                            ThemeText {
                                objectName: "invoiceEditCustomerName"
                                width: parent.width - 40
                                text: root.ctrl.customerName
                                font.bold: true
                                elide: Text.ElideRight
                                textStyle: Theme.BodyMedium
                            }
                        }
                        Button {
                            id: customerButton
                            objectName: "invoiceEditSelectCustomer"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            flat: true
                            text: qsTrId("invoiceEdit_selectCustommer")
                            contentItem: ThemeText {
                                text: customerButton.text
                                color: AppColors.primary
                                textStyle: Theme.LabelLarge
                            }
                            onClicked: {
                                if (TapGuard.tryTap("invoiceEditSelectCustomer"))
                                    root.ctrl.getCustomerItem();
                            }
                        }
                    }

                    Item {
                        width: parent.width
                        height: 40
                        ThemeText {
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("invoiceEdit_arisingDate")
                            textStyle: Theme.TitleSmall
                        }
                        Row {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            ThemeText {
                                objectName: "invoiceEditArisingDate"
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.ctrl.arisingDate
                                font.bold: true
                                textStyle: Theme.BodyMedium
                            }
                            ToolButton {
                                objectName: "invoiceEditPickDate"
                                contentItem: KMTIcon {
                                    name: "calendar_today"
                                    color: AppColors.primary
                                }
                                onClicked: datePopup.open()
                            }
                        }
                    }

                    Item {
                        width: parent.width
                        height: 40
                        Column {
                            anchors.left: parent.left
                            anchors.right: paymentButton.left
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            ThemeText {
                                text: qsTrId("invoiceEdit_paymentMethod")
                                textStyle: Theme.TitleSmall
                            }
                            ThemeText {
                                objectName: "invoiceEditPaymentMethod"
                                width: parent.width
                                text: root.ctrl.paymentMethodText
                                font.bold: true
                                elide: Text.ElideRight
                                textStyle: Theme.BodyMedium
                            }
                        }
                        Button {
                            id: paymentButton
                            objectName: "invoiceEditChangePayment"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            flat: true
                            text: qsTrId("invoiceEdit_registerChangedAcc")
                            // The text as written, bold and blue.
                            contentItem: ThemeText {
                                text: paymentButton.text
                                color: AppColors.primary
                                font.bold: true
                                textStyle: Theme.LabelLarge
                            }
                            onClicked: {
                                if (TapGuard.tryTap("invoiceEditChangePayment"))
                                    root.ctrl.openPaymentSheet();
                            }
                        }
                    }

                    KMTInputNumber {
                        id: totalPreTaxField
                        objectName: "invoiceEditTotalPreTax"
                        width: parent.width
                        desktop: root.tablet
                        model: KMTInputNumberModel {
                            label: "invoiceEdit_totalPreTax"
                            hintText: "0"
                            notifier: root.ctrl.totalPreTaxController
                            lastDecimal: 6
                        }
                    }
                    KMTInputNumber {
                        id: vatAmountField
                        objectName: "invoiceEditVatAmount"
                        width: parent.width
                        desktop: root.tablet
                        model: KMTInputNumberModel {
                            label: "invoiceEdit_previewTotalVatAmount"
                            hintText: "0"
                            notifier: root.ctrl.vatAmountController
                            lastDecimal: 6
                        }
                    }
                    KMTInputNumber {
                        id: totalAmountField
                        objectName: "invoiceEditTotalAmount"
                        width: parent.width
                        desktop: root.tablet
                        model: KMTInputNumberModel {
                            label: "invoiceEdit_finalMoney"
                            hintText: "0"
                            notifier: root.ctrl.totalAmountController
                            lastDecimal: 6
                        }
                    }
                }
            }
        }

        KMTElevatedButton {
            id: updateButton
            objectName: "invoiceEditUpdate"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            height: 48
            enabled: !root.ctrl.saving
            isLoading: root.ctrl.saving
            title: "invoiceEdit_update"
            onPressed: root.ctrl.editInvoice()
        }
    }

    // Phones: one keypad per amount, shown while its field has the focus; tablets and desktops
    // type the amounts in the fields.
    NumericKeyboard {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        focusItem: root.tablet ? null : totalPreTaxField
        tablet: root.tablet
        notifier: root.ctrl.totalPreTaxController
        isPercent: true
        lastDecimal: 6
        typeFormatInput: 1
        visibilityRecommend: false
    }
    NumericKeyboard {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        focusItem: root.tablet ? null : vatAmountField
        tablet: root.tablet
        notifier: root.ctrl.vatAmountController
        isPercent: true
        lastDecimal: 6
        typeFormatInput: 1
        visibilityRecommend: false
    }
    NumericKeyboard {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        focusItem: root.tablet ? null : totalAmountField
        tablet: root.tablet
        notifier: root.ctrl.totalAmountController
        isPercent: true
        lastDecimal: 6
        typeFormatInput: 1
        visibilityRecommend: false
    }

    KMTDatePicker {
        id: datePopup
        objectName: "invoiceEditDatePopup"
        initialDate: root.ctrl.today
        minDate: root.ctrl.minDate
        maxDate: root.ctrl.maxDate
        onPicked: day => root.ctrl.selectDay(day)
    }

    KMTBottomSheet {
        id: paymentSheet
        objectName: "invoiceEditPaymentSheet"
        title: "invoiceEdit_paymentMethod"
        tablet: root.tablet
        isMiniSize: true
        isFitContent: true
        onClosed: {
            if (root.ctrl.showPaymentSheet)
                root.ctrl.cancelPaymentSheet();
        }

        Column {
            width: parent.width
            spacing: 12
            padding: 12

            Row {
                id: methodRow
                width: parent.width - 24
                spacing: 8
                Repeater {
                    model: root.ctrl.paymentMethodTexts
                    delegate: Rectangle {
                        id: methodBox
                        required property string modelData
                        required property int index
                        readonly property bool chosen: root.ctrl.sheetPaymentIndex === methodBox.index
                        objectName: "invoiceEditPayment_" + methodBox.index
                        width: (methodRow.width - 16) / 3
                        height: 36
                        radius: 4
                        color: AppColors.white
                        border.color: methodBox.chosen ? AppColors.primary : AppColors.prefixIconColor
                        ThemeText {
                            anchors.centerIn: parent
                            text: methodBox.modelData
                            color: methodBox.chosen ? AppColors.primary : AppColors.prefixIconColor
                            textStyle: Theme.BodyMedium
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.ctrl.choosePayment(methodBox.index)
                        }
                    }
                }
            }

            KMTInputWithLabel {
                objectName: "invoiceEditOtherPayment"
                width: parent.width - 24
                visible: root.ctrl.sheetPaymentIndex === root.ctrl.otherPaymentIndex
                labelModel: KMTInputLabelModel {
                    label: "invoiceEdit_paymentMethod"
                }
                textModel: KMTInputTextModel {
                    textController: root.ctrl.paymentMethodController
                }
            }

            Row {
                width: parent.width - 24
                spacing: 8
                KMTElevatedButton {
                    objectName: "invoiceEditPaymentCancel"
                    width: (parent.width - 8) / 2
                    height: 44
                    isOutline: true
                    color: AppColors.white
                    textColor: AppColors.primary
                    title: "label_cancel"
                    onPressed: root.ctrl.cancelPaymentSheet()
                }
                KMTElevatedButton {
                    objectName: "invoiceEditPaymentAccept"
                    width: (parent.width - 8) / 2
                    height: 44
                    title: "invoiceEdit_accept"
                    onPressed: root.ctrl.acceptPayment()
                }
            }
        }
    }

    Connections {
        target: root.ctrl
        function onShowPaymentSheetChanged() {
            if (root.ctrl.showPaymentSheet)
                paymentSheet.open();
            else
                paymentSheet.close();
        }
        function onSelectCtrlChanged() {
            if (root.ctrl.selectCtrl !== null)
                pickerLoader.setSource("../select_customer_invoice/SelectCustomerInvoice.qml", {
                    ctrl: root.ctrl.selectCtrl,
                    tablet: root.tablet
                });
            else
                pickerLoader.source = "";
        }
    }

    // The buyer picker while the controller holds it open.
    Loader {
        id: pickerLoader
    }
}
