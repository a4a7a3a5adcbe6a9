pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// The time sections of a promotion's form, each watching the editor, in this order: the dates,
// the months and days the span offers, the birthday, the weekdays it offers, the time slots and
// the excluded dates. The pickers open as sheets; a sheet's choice replaces the editor's list on
// "Xác nhận" only.
Column {
    id: root

    required property VoucherDetailController ctrl
    property bool tablet: false

    spacing: 8

    // A read-only labelled field that opens its picker on a tap; its icon stands at its end.
    component PickField: KMTInputWithLabel {
        id: field
        property string label
        property string text
        property bool required: false
        property string icon: "calendar_today"
        // What stands at the field's end: by default the icon, which only shows.
        property Component suffix: Component {
            KMTIcon {
                name: field.icon
                size: 20
                color: AppColors.prefixIconColor
            }
        }
        signal tapped
        labelModel: KMTInputLabelModel {
            label: field.label
            isValidate: field.required
        }
        textModel: KMTInputTextModel {
            textController: TextEditingController {
                text: field.text
            }
            readOnly: true
            trailing: field.suffix
            tapCallback: () => field.tapped()
        }
    }

    // The dates.
    Row {
        width: root.width
        spacing: 8
        PickField {
            objectName: "promotionStart"
            width: (root.width - 8) / 2
            label: "promotion_startTime"
            required: true
            text: root.ctrl.startText
            onTapped: dateSheet.openWith(root.ctrl.dateSheetFor("start"))
        }
        // The button at the end takes the end away; a tap elsewhere picks it.
        PickField {
            objectName: "promotionEnd"
            width: (root.width - 8) / 2
            label: "promotion_endTime"
            text: root.ctrl.endText
            suffix: Component {
                KMTIcon {
                    name: root.ctrl.endText === "" ? "calendar_today" : "close"
                    size: 20
                    color: AppColors.prefixIconColor
                    MouseArea {
                        objectName: "promotionEndClear"
                        anchors.fill: parent
                        anchors.margins: -6
                        onClicked: root.ctrl.clearEnd()
                    }
                }
            }
            onTapped: dateSheet.openWith(root.ctrl.dateSheetFor("end"))
        }
    }

    PickField {
        objectName: "promotionMonths"
        width: root.width
        label: "promotion_byMonth"
        text: root.ctrl.monthsText
        icon: "arrow_drop_down"
        onTapped: choiceSheet.show("promotion_byMonth", "promotion_month", root.ctrl.offeredMonths, root.ctrl.months, 2)
    }

    PickField {
        objectName: "promotionDays"
        width: root.width
        label: "promotion_byDay"
        text: root.ctrl.daysText
        icon: "arrow_drop_down"
        onTapped: choiceSheet.show("promotion_byDay", "promotion_day", root.ctrl.offeredDays, root.ctrl.days, 1)
    }
    CheckBox {
        objectName: "promotionBirthday"
        checked: root.ctrl.birthday
        text: qsTrId("promotion_applyBirthday")
        onToggled: root.ctrl.birthday = checked
    }

    PickField {
        objectName: "promotionWeekdays"
        width: root.width
        label: "promotion_byWeekday"
        text: root.ctrl.weekdaysText
        icon: "arrow_drop_down"
        onTapped: choiceSheet.show("promotion_byWeekday", "", root.ctrl.offeredWeekdays, root.ctrl.weekdays, 0)
    }
    // The time slots: "HH:mm-HH:mm" rows, "-" an empty one, 8 apart.
    Column {
        width: root.width
        spacing: 8
        Repeater {
            model: root.ctrl.timeSlots
            delegate: Row {
                id: slot
                objectName: "promotionSlotRow" + slot.index
                required property string modelData
                required property int index
                readonly property string start: slot.modelData.indexOf("-") < 0 ? "" : slot.modelData.substring(0, slot.modelData.indexOf("-"))
                readonly property string end: slot.modelData.lastIndexOf("-") < 0 ? "" : slot.modelData.substring(slot.modelData.lastIndexOf("-") + 1)
                readonly property bool isLast: slot.index === root.ctrl.timeSlots.length - 1
                width: root.width
                spacing: 8
                PickField {
                    objectName: "promotionSlotStart" + slot.index
                    width: (root.width - 96) / 2
                    label: slot.index === 0 ? "promotion_byTime" : ""
                    text: slot.start
                    icon: "schedule"
                    onTapped: timePicker.show(slot.index, true)
                }
                PickField {
                    objectName: "promotionSlotEnd" + slot.index
                    width: (root.width - 96) / 2
                    anchors.bottom: parent.bottom
                    text: slot.end
                    icon: "schedule"
                    onTapped: timePicker.show(slot.index, false)
                }
                KMTIcon {
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 8
                    visible: slot.start !== "" || slot.end !== ""
                    name: "close"
                    color: AppColors.failure
                    // The list's action: the next slot moves up under the finger.
                    GuardedTapArea {
                        objectName: "promotionSlotRemove" + slot.index
                        anchors.fill: parent
                        tapId: "promotionSlotRemove"
                        onTapped: root.ctrl.removeSlot(slot.index)
                    }
                }
                KMTIcon {
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 8
                    visible: slot.isLast && slot.start !== "" && slot.end !== ""
                    name: "add"
                    color: AppColors.primary
                    MouseArea {
                        objectName: "promotionSlotAdd"
                        anchors.fill: parent
                        onClicked: root.ctrl.addSlot()
                    }
                }
            }
        }
    }

    // The excluded dates.
    Column {
        width: root.width
        spacing: 4
        ThemeText {
            text: qsTrId("promotion_applyIgnore")
            font.bold: true
            color: AppColors.black
        }
        Item {
            width: root.width
            height: Math.max(40, chips.implicitHeight + 8)
            MouseArea {
                objectName: "promotionIgnoreField"
                anchors.fill: parent
                onClicked: dateSheet.openWith(root.ctrl.dateSheetFor("ignore"))
            }
            Flow {
                id: chips
                anchors.left: parent.left
                anchors.right: ignoreIcon.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Repeater {
                    model: root.ctrl.ignoreDays
                    delegate: Rectangle {
                        id: chip
                        required property string modelData
                        required property int index
                        width: chipText.implicitWidth + 36
                        height: 28
                        radius: 14
                        color: AppColors.chipColorTheme
                        ThemeText {
                            id: chipText
                            objectName: "promotionIgnoreChip" + chip.index
                            anchors.left: parent.left
                            anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.ctrl.shownDate(chip.modelData)
                            color: AppColors.black
                        }
                        KMTIcon {
                            anchors.right: parent.right
                            anchors.rightMargin: 6
                            anchors.verticalCenter: parent.verticalCenter
                            name: "close"
                            color: AppColors.textSecondary
                            GuardedTapArea {
                                objectName: "promotionIgnoreRemove" + chip.index
                                anchors.fill: parent
                                tapId: "promotionIgnoreRemove"
                                onTapped: root.ctrl.removeIgnoreDay(chip.index)
                            }
                        }
                    }
                }
            }
            KMTIcon {
                id: ignoreIcon
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: root.ctrl.ignoreDays.length === 0 ? "calendar_today" : "close"
                color: AppColors.prefixIconColor
                MouseArea {
                    objectName: "promotionIgnoreClear"
                    anchors.fill: parent
                    enabled: root.ctrl.ignoreDays.length > 0
                    onClicked: root.ctrl.clearIgnoreDays()
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: AppColors.divider
            }
        }
    }

    // "Chọn ngày" for the start, the end and the excluded dates (several at once); the editor
    // gives each its bounds and chosen dates.
    VoucherDateSheet {
        id: dateSheet
        objectName: "promotionDateSheet"
        tablet: root.tablet
        onConfirmed: (purpose, days) => root.ctrl.confirmDates(purpose, days)
    }

    KMTTimePicker {
        id: timePicker
        objectName: "promotionTimePicker"
        property int row: -1
        property bool isStart: true
        // The picker opens at the current time, whatever the row holds.
        function show(row: int, isStart: bool) {
            timePicker.row = row;
            timePicker.isStart = isStart;
            timePicker.initialTime = "";
            timePicker.open();
        }
        onPicked: time => {
            if (timePicker.isStart)
                root.ctrl.setSlotStart(timePicker.row, time);
            else
                root.ctrl.setSlotEnd(timePicker.row, time);
        }
    }

    // The weekdays, days or months sheet on a working copy of the chosen values, in the sheets'
    // normal size.
    KMTBottomSheet {
        id: choiceSheet
        objectName: "promotionChoiceSheet"
        tablet: root.tablet

        property var offered: []
        property var working: []
        property string rowPrefix: ""
        property int kind: 0

        function show(title: string, prefix: string, offered: var, chosen: var, kind: int) {
            choiceSheet.title = title;
            choiceSheet.rowPrefix = prefix;
            choiceSheet.offered = offered;
            choiceSheet.working = chosen.slice();
            choiceSheet.kind = kind;
            choiceSheet.open();
        }
        function toggle(value: string) {
            const copy = choiceSheet.working.slice();
            const at = copy.indexOf(value);
            if (at >= 0)
                copy.splice(at, 1);
            else
                copy.push(value);
            choiceSheet.working = copy;
        }

        Column {
            width: parent.width
            ListView {
                width: parent.width
                height: 320
                clip: true
                model: choiceSheet.offered
                delegate: Rectangle {
                    id: choice
                    required property string modelData
                    required property int index
                    readonly property bool chosen: choiceSheet.working.indexOf(choice.modelData) >= 0
                    width: ListView.view.width
                    height: 44
                    color: choice.chosen ? AppColors.lightColor : AppColors.white
                    ThemeText {
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: choiceSheet.rowPrefix === "" ? choice.modelData : qsTrId(choiceSheet.rowPrefix) + " " + choice.modelData
                        font.bold: choice.chosen
                        color: AppColors.black
                    }
                    MouseArea {
                        objectName: "promotionChoice" + choice.index
                        anchors.fill: parent
                        onClicked: choiceSheet.toggle(choice.modelData)
                    }
                }
            }
            VoucherBottomBar {
                mainName: "promotionChoiceConfirm"
                width: parent.width
                title: "promotion_confirm"
                onPressed: {
                    if (choiceSheet.kind === 0)
                        root.ctrl.chooseWeekdays(choiceSheet.working);
                    else if (choiceSheet.kind === 1)
                        root.ctrl.chooseDays(choiceSheet.working);
                    else
                        root.ctrl.chooseMonths(choiceSheet.working);
                    choiceSheet.done(null);
                }
            }
        }
    }
}
