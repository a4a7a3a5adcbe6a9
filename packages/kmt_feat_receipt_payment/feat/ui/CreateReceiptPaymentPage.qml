import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.ReceiptPayment

// One receipt or payment: amount, business type, note and date, with save and delete. A voucher
// made by a bill or a stock document is shown read-only and can only be deleted. The phone page,
// and the right pane of the cash book on tablets.
BaseView {
    id: root
    objectName: "createReceiptPaymentPage"
    readonly property CreateReceiptPaymentCtrl ctrl: root.controller as CreateReceiptPaymentCtrl
    property bool tablet: false

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: root.ctrl.title
        backButton: !root.tablet
        RoundButton {
            objectName: "receiptPaymentDelete"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: root.ctrl.hasId && !(root.tablet && root.ctrl.isEmpty)
            enabled: !root.ctrl.saving
            width: 36
            height: 36
            flat: true
            background: Rectangle {
                radius: 18
                color: AppColors.white
            }
            contentItem: KMTIcon {
                name: "delete"
                color: AppColors.failure
                size: AppDimens.fontBiggest
            }
            onClicked: {
                if (TapGuard.tryTap("receiptPaymentDelete"))
                    root.ctrl.askDelete();
            }
        }
    }

    ThemeText {
        objectName: "receiptPaymentEmpty"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: root.tablet && root.ctrl.isEmpty
        text: root.ctrl.emptyReason !== "" ? root.ctrl.emptyReason : qsTrId("receiptPayment_emptyText")
        font.bold: true
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        textStyle: Theme.TitleSmall
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl
        visible: !(root.tablet && root.ctrl.isEmpty)

        Flickable {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: saveButton.top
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

                    KMTInputNumber {
                        id: amountField
                        objectName: "receiptPaymentAmount"
                        width: parent.width
                        desktop: root.tablet
                        model: KMTInputNumberModel {
                            label: "receiptPayment_labelAmount"
                            isValidate: true
                            hintText: "0.000"
                            notifier: root.ctrl.amountController
                            lastDecimal: root.ctrl.amountScale
                            textModel: KMTInputTextModel {
                                readOnly: root.ctrl.isLinked
                            }
                        }
                    }
                    ThemeText {
                        objectName: "receiptPaymentAmountError"
                        visible: root.ctrl.amountError !== ""
                        text: root.ctrl.amountError
                        color: AppColors.failure
                        textStyle: Theme.BodySmall
                    }

                    Item {
                        objectName: "receiptPaymentBusinessType"
                        width: parent.width
                        height: typeLines.implicitHeight
                        Column {
                            id: typeLines
                            width: parent.width - typeArrow.width
                            spacing: 4
                            ThemeText {
                                text: qsTrId("receiptPayment_type")
                                textStyle: Theme.TitleSmall
                            }
                            ThemeText {
                                objectName: "receiptPaymentBusinessTypeName"
                                width: parent.width
                                text: root.ctrl.businessTypeName.trim() !== "" ? qsTrId(root.ctrl.businessTypeName) : qsTrId("receiptPayment_pickType")
                                color: root.ctrl.businessTypeName.trim() !== "" ? AppColors.textPrimary : AppColors.prefixIconColor
                                elide: Text.ElideRight
                                textStyle: Theme.BodyMedium
                            }
                        }
                        KMTIcon {
                            id: typeArrow
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron_right"
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.ctrl.pickBusinessType()
                        }
                    }

                    KMTInputWithLabel {
                        objectName: "receiptPaymentNote"
                        width: parent.width
                        labelModel: KMTInputLabelModel {
                            label: "receiptPayment_note"
                        }
                        textModel: KMTInputTextModel {
                            textController: root.ctrl.noteController
                            hintText: "receiptPayment_hintNote"
                            readOnly: root.ctrl.isLinked
                        }
                    }

                    Item {
                        objectName: "receiptPaymentDate"
                        width: parent.width
                        height: 40
                        Row {
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            KMTIcon {
                                name: "calendar_today"
                                color: AppColors.primary
                            }
                            ThemeText {
                                text: qsTrId("receiptPayment_dateCreate")
                                textStyle: Theme.TitleSmall
                            }
                        }
                        Row {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            ThemeText {
                                objectName: "receiptPaymentDateLabel"
                                text: root.ctrl.dateLabel
                                textStyle: Theme.BodyMedium
                            }
                            KMTIcon {
                                name: "edit"
                                color: AppColors.primary
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                if (TapGuard.tryTap("receiptPaymentDate"))
                                    datePopup.open();
                            }
                        }
                    }
                }
            }
        }

        KMTElevatedButton {
            id: saveButton
            objectName: "receiptPaymentSave"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            height: root.ctrl.isLinked ? 0 : 48
            visible: !root.ctrl.isLinked
            enabled: !root.ctrl.saving
            isLoading: root.ctrl.saving
            title: root.ctrl.isEdit ? "receiptPayment_update" : "receiptPayment_create"
            onPressed: root.ctrl.save()
        }
    }

    NumericKeyboard {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // Tablets type the amount directly; phones use the keypad under the field.
        focusItem: root.tablet ? null : amountField
        tablet: root.tablet
        notifier: root.ctrl.amountController
        isPercent: true
        isReadOnly: root.ctrl.isLinked
        lastDecimal: root.ctrl.amountScale
        typeFormatInput: root.ctrl.amountScale === 0 ? 0 : 1
        visibilityRecommend: false
    }

    KMTDatePicker {
        id: datePopup
        objectName: "receiptPaymentDatePopup"
        initialDate: root.ctrl.dateLabel !== "" ? DateUtils.convertStringToDate(root.ctrl.dateLabel, "dd/MM/yyyy") : new Date()
        minDate: root.ctrl.minDate
        maxDate: root.ctrl.maxDate
        onPicked: day => root.ctrl.selectDay(day)
    }

    // The business-type sheets while the controller holds them open.
    Loader {
        id: typeLoader
    }

    Connections {
        target: root.ctrl
        function onTypeCtrlChanged() {
            if (root.ctrl.typeCtrl !== null)
                typeLoader.setSource("TypeReceiptPaymentPage.qml", {
                    ctrl: root.ctrl.typeCtrl,
                    tablet: root.tablet
                });
            else
                typeLoader.source = "";
        }
    }
}
