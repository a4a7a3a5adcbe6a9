pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Invoice

// The invoice list's filter sheet: a from-date and a to-date, each picked within the bounds the
// controller gives, then cancel or apply. Closing the sheet otherwise applies nothing.
Item {
    id: root

    required property FilterCtrl ctrl
    property bool tablet: false

    Component.onCompleted: sheet.open()

    KMTBottomSheet {
        id: sheet
        objectName: "invoiceFilterSheet"
        title: "filterInvoice_filterInvoice"
        tablet: root.tablet
        isMiniSize: true
        isFitContent: true
        onClosed: {
            if (root.ctrl !== null)
                root.ctrl.dismiss();
        }

        Column {
            width: parent.width
            padding: 12
            spacing: 12

            ThemeText {
                text: qsTrId("home_choiceTime")
                font.bold: true
                textStyle: Theme.TitleSmall
            }

            Row {
                width: parent.width - 24
                spacing: 12
                Repeater {
                    model: [
                        {
                            name: "invoiceFilterFrom",
                            label: "filterInvoice_fromDateText",
                            from: true
                        },
                        {
                            name: "invoiceFilterTo",
                            label: "filterInvoice_toDateText",
                            from: false
                        }
                    ]
                    delegate: Column {
                        id: dateColumn
                        required property var modelData
                        width: (parent.width - 12) / 2
                        spacing: 6
                        ThemeText {
                            text: qsTrId(dateColumn.modelData.label)
                            textStyle: Theme.BodyMedium
                        }
                        KMTContainerBorder {
                            objectName: dateColumn.modelData.name
                            width: parent.width
                            height: 44
                            tappable: true
                            onTapped: dateColumn.modelData.from ? fromPicker.open() : toPicker.open()
                            ThemeText {
                                objectName: dateColumn.modelData.name + "Text"
                                anchors.left: parent.left
                                anchors.leftMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                text: dateColumn.modelData.from ? root.ctrl.fromDateStr : root.ctrl.toDateStr
                                color: AppColors.tabUnselected
                                textStyle: Theme.BodyMedium
                            }
                            KMTIcon {
                                anchors.right: parent.right
                                anchors.rightMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                name: "calendar_today"
                                size: AppDimens.fontMedium
                                color: AppColors.primary
                            }
                        }
                    }
                }
            }

            Row {
                width: parent.width - 24
                spacing: 12
                KMTButtonBorder {
                    objectName: "invoiceFilterCancel"
                    width: (parent.width - 12) / 2
                    height: 44
                    title: "label_cancel"
                    onPressed: root.ctrl.cancel()
                }
                KMTElevatedButton {
                    objectName: "invoiceFilterApply"
                    width: (parent.width - 12) / 2
                    height: 44
                    title: "filterInvoice_applyText"
                    color: root.ctrl.hasBothDates ? AppColors.primary : AppColors.tabInactive
                    onPressed: root.ctrl.apply()
                }
            }
        }
    }

    KMTDatePicker {
        id: fromPicker
        objectName: "invoiceFilterFromPicker"
        initialDate: root.ctrl.fromInitial
        minDate: root.ctrl.fromMin
        maxDate: root.ctrl.fromMax
        onPicked: day => root.ctrl.pickFromDate(day)
    }

    KMTDatePicker {
        id: toPicker
        objectName: "invoiceFilterToPicker"
        initialDate: root.ctrl.toInitial
        minDate: root.ctrl.toMin
        maxDate: root.ctrl.toMax
        onPicked: day => root.ctrl.pickToDate(day)
    }
}
