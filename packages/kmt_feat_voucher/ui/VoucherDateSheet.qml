pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// The date sheet of the promotion and discount-code editors: "Chọn ngày" over a month calendar,
// one date or several (`multiple`), with the chosen dates marked, days outside `minDay` and
// `maxDay` off, and "Huỷ bỏ" and "Xác nhận" at its foot. The choice is a working copy: only
// "Xác nhận" hands it over, through `confirmed`, ascending; cancelling or dismissing the sheet
// changes nothing. Dates travel as "yyyy-MM-dd" texts, which compare as the days do and never
// shift with the time zone; `purpose` tells the opener which of its dates the answer is for.
KMTBottomSheet {
    id: root

    property bool multiple: false
    // "yyyy-MM-dd", empty: no bound.
    property string minDay
    property string maxDay
    property string purpose
    property var chosen: []
    property int shownMonth: 0
    property int shownYear: 2000
    // Each opening is an action of its own for the buttons' repeat-tap guard: the end confirmed
    // right after the start is no repeated tap.
    property int openings: 0

    signal confirmed(string purpose, var days)

    function keyOf(day: date): string {
        return Qt.formatDate(day, "yyyy-MM-dd");
    }
    function dateOf(key: string): date {
        const parts = key.split("-");
        return new Date(Number(parts[0]), Number(parts[1]) - 1, Number(parts[2]));
    }
    function inRange(key: string): bool {
        return (root.minDay === "" || key >= root.minDay) && (root.maxDay === "" || key <= root.maxDay);
    }

    // Opens with the editor's settings for one of its dates: {purpose, multiple, minDay, maxDay,
    // chosen, shownDay}; the calendar shows the month of `shownDay`.
    function openWith(settings: var) {
        root.openings++;
        root.purpose = settings.purpose;
        root.multiple = settings.multiple;
        root.minDay = settings.minDay;
        root.maxDay = settings.maxDay;
        root.chosen = settings.chosen.slice().sort();
        const shown = root.dateOf(settings.shownDay);
        root.shownMonth = shown.getMonth();
        root.shownYear = shown.getFullYear();
        root.open();
    }
    function step(months: int) {
        const d = new Date(root.shownYear, root.shownMonth + months, 1);
        root.shownMonth = d.getMonth();
        root.shownYear = d.getFullYear();
    }
    function toggle(key: string) {
        if (!root.multiple) {
            root.chosen = [key];
            return;
        }
        const copy = root.chosen.slice();
        const at = copy.indexOf(key);
        if (at >= 0)
            copy.splice(at, 1);
        else
            copy.push(key);
        root.chosen = copy.sort();
    }

    title: "promotion_selectDate"
    isMiniSize: true
    miniSizeHeight: 372

    Column {
        width: parent.width
        spacing: 4

        Row {
            width: parent.width
            height: 40
            ToolButton {
                objectName: "dateSheetPrevious"
                height: parent.height
                enabled: root.minDay === "" || root.keyOf(new Date(root.shownYear, root.shownMonth, 1)) > root.minDay
                contentItem: KMTIcon {
                    name: "chevron_left"
                    color: AppColors.primary
                }
                onClicked: root.step(-1)
            }
            Text {
                objectName: "dateSheetMonth"
                width: parent.width - 96
                height: parent.height
                text: qsTrId("promotion_month") + " " + (root.shownMonth + 1) + "/" + root.shownYear
                font: Theme.titleMedium
                color: AppColors.primary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            ToolButton {
                objectName: "dateSheetNext"
                height: parent.height
                enabled: root.maxDay === "" || root.keyOf(new Date(root.shownYear, root.shownMonth + 1, 1)) <= root.maxDay
                contentItem: KMTIcon {
                    name: "chevron_right"
                    color: AppColors.primary
                }
                onClicked: root.step(1)
            }
        }

        Row {
            id: weekdayRow
            width: parent.width
            Repeater {
                // Monday first.
                model: 7
                delegate: Text {
                    required property int index
                    width: weekdayRow.width / 7
                    text: Qt.locale().dayName((index + 1) % 7, Locale.ShortFormat)
                    font: Theme.labelLarge
                    color: AppColors.textSecondary
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }

        // Six weeks from the Monday on or before the first of the month.
        Grid {
            id: grid
            objectName: "dateSheetGrid"
            readonly property date first: {
                const d = new Date(root.shownYear, root.shownMonth, 1);
                return new Date(root.shownYear, root.shownMonth, 1 - (d.getDay() + 6) % 7);
            }
            width: parent.width
            columns: 7

            Repeater {
                model: 42
                delegate: Item {
                    id: cell
                    required property int index
                    readonly property date day: new Date(grid.first.getFullYear(), grid.first.getMonth(), grid.first.getDate() + cell.index)
                    readonly property string key: root.keyOf(cell.day)
                    readonly property bool inMonth: cell.day.getMonth() === root.shownMonth
                    readonly property bool usable: cell.inMonth && root.inRange(cell.key)
                    readonly property bool isChosen: cell.inMonth && root.chosen.indexOf(cell.key) >= 0
                    width: grid.width / 7
                    height: 38
                    // A day outside the bounds takes no tap.
                    enabled: cell.usable

                    Rectangle {
                        objectName: cell.inMonth ? "dateSheetMark" + cell.day.getDate() : ""
                        anchors.centerIn: parent
                        width: 34
                        height: 34
                        radius: 17
                        visible: cell.isChosen
                        color: AppColors.primary
                    }
                    Text {
                        anchors.centerIn: parent
                        text: cell.day.getDate()
                        visible: cell.inMonth
                        opacity: cell.usable ? 1 : 0.3
                        color: cell.isChosen ? AppColors.white : AppColors.textPrimary
                        font: Theme.bodyMedium
                    }
                    MouseArea {
                        objectName: cell.inMonth ? "dateSheetDay" + cell.day.getDate() : ""
                        anchors.fill: parent
                        onClicked: root.toggle(cell.key)
                    }
                }
            }
        }

        Row {
            id: buttons
            width: parent.width
            height: 44
            spacing: 12
            KMTElevatedButton {
                objectName: "dateSheetCancel"
                width: (buttons.width - buttons.spacing) / 2
                height: parent.height
                isOutline: true
                color: AppColors.white
                textColor: AppColors.primary
                title: "promotion_cancel"
                tapId: "dateSheetCancel/" + root.openings
                onPressed: root.done(null)
            }
            KMTElevatedButton {
                objectName: "dateSheetConfirm"
                width: (buttons.width - buttons.spacing) / 2
                height: parent.height
                title: "promotion_confirm"
                tapId: "dateSheetConfirm/" + root.openings
                // One date is always given back when only one is asked for.
                enabled: root.multiple || root.chosen.length > 0
                onPressed: {
                    const days = root.chosen.slice();
                    root.done(days);
                    root.confirmed(root.purpose, days);
                }
            }
        }
    }
}
