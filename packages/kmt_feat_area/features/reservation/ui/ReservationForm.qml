pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Area

// The reservation form: the status row (an existing reservation), name, phone, the time booked,
// the number of people and the note, and the save button. Everything is read-only, the time
// fixed and the save button gone unless the reservation is still waiting (status 0). The phone
// page and the tablet pane both show it.
Item {
    id: root

    required property ReservationCtrl ctrl
    property bool tablet: false
    readonly property bool editable: root.ctrl.statusUpdate === 0
    property date pickedDay: new Date()

    Connections {
        target: root.ctrl
        function onIsPickingTimeChanged() {
            if (root.ctrl.isPickingTime)
                datePicker.open();
        }
        function onNameErrorChanged() {
            nameField.input.errorText = root.ctrl.nameError;
        }
        function onPhoneErrorChanged() {
            phoneField.input.errorText = root.ctrl.phoneError;
        }
        function onPeopleErrorChanged() {
            peopleField.input.errorText = root.ctrl.peopleError;
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.bottomMargin: saveRow.height
        contentHeight: card.height + 16
        clip: true

        Rectangle {
            id: card
            x: 8
            y: 8
            width: scroller.width - 16
            height: column.implicitHeight + 24
            radius: 8
            color: AppColors.white

            Column {
                id: column
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 12

                Item {
                    objectName: "reservationStatusRow"
                    visible: root.ctrl.isUpdate
                    width: parent.width
                    height: visible ? 28 : 0
                    ThemeText {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("bills_status")
                        font.bold: true
                    }
                    ReservationTag {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        status: root.ctrl.statusUpdate
                    }
                }

                KMTInputWithLabel {
                    id: nameField
                    objectName: "reservationFormName"
                    width: parent.width
                    labelModel: KMTInputLabelModel {
                        label: "reservation_customerName"
                        isValidate: true
                    }
                    textModel: KMTInputTextModel {
                        textController: root.ctrl.nameController
                        hintText: "reservation_hintCusName"
                        readOnly: !root.editable
                        nextNode: phoneField
                    }
                }
                KMTInputWithLabel {
                    id: phoneField
                    objectName: "reservationFormPhone"
                    width: parent.width
                    labelModel: KMTInputLabelModel {
                        label: "reservation_phoneCustomer"
                        isValidate: true
                    }
                    textModel: KMTInputTextModel {
                        textController: root.ctrl.phoneController
                        hintText: "reservation_hintCusPhone"
                        inputFormatters: 8
                        maxLength: 14
                        textInputType: Qt.ImhDialableCharactersOnly
                        readOnly: !root.editable
                        nextNode: peopleField
                    }
                }

                Column {
                    width: parent.width
                    spacing: 4
                    ThemeText {
                        text: qsTrId("reservation_timeReservationTitle")
                        textStyle: Theme.TitleSmall
                    }
                    ThemeText {
                        objectName: "reservationTime"
                        width: parent.width
                        text: root.ctrl.dateTimeShown
                        textStyle: Theme.BodyLarge
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.ctrl.selectDateTime()
                        }
                    }
                    KMTDivider {
                        width: parent.width
                    }
                }

                KMTInputWithLabel {
                    id: peopleField
                    objectName: "reservationFormPeople"
                    width: parent.width
                    labelModel: KMTInputLabelModel {
                        label: "reservation_numberCustomer"
                    }
                    textModel: KMTInputTextModel {
                        textController: root.ctrl.peopleCountController
                        hintText: "reservation_numberCustomerHint"
                        inputFormatters: 8
                        // A count, not a phone number: the kind's own check does not apply.
                        validator: text => root.ctrl.peopleCountError(text)
                        textInputType: Qt.ImhDialableCharactersOnly
                        readOnly: !root.editable
                        nextNode: noteField
                    }
                }
                KMTInputWithLabel {
                    id: noteField
                    objectName: "reservationFormNote"
                    width: parent.width
                    labelModel: KMTInputLabelModel {
                        label: "reservation_noteTitle"
                    }
                    textModel: KMTInputTextModel {
                        textController: root.ctrl.noteController
                        hintText: "reservation_noteHint"
                        readOnly: !root.editable
                    }
                }
            }
        }
    }

    Item {
        id: saveRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 56
        KMTElevatedButton {
            objectName: "reservationSave"
            visible: root.editable
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 160
            height: 40
            enabled: !root.ctrl.isLoadingOverlay
            title: root.ctrl.isUpdate ? "reservation_update" : "reservation_reservationAction"
            onPressed: root.ctrl.saveForm()
        }
    }

    KMTDatePicker {
        id: datePicker
        initialDate: root.ctrl.pickerInitial
        minDate: root.ctrl.pickerEarliest
        maxDate: root.ctrl.pickerLatest
        onPicked: day => {
            root.pickedDay = day;
            timePicker.open();
        }
        onCancelled: root.ctrl.cancelDateTime()
    }
    KMTTimePicker {
        id: timePicker
        objectName: "reservationTimePicker"
        minuteStep: root.ctrl.pickerMinuteStep
        initialTime: Qt.formatDateTime(root.ctrl.pickerInitial, "HH:mm")
        onPicked: time => {
            const parts = time.split(":");
            root.ctrl.confirmDateTime(new Date(root.pickedDay.getFullYear(), root.pickedDay.getMonth(), root.pickedDay.getDate(), Number(parts[0]), Number(parts[1])));
        }
        onClosed: {
            if (root.ctrl.isPickingTime)
                root.ctrl.cancelDateTime();
        }
    }
}
