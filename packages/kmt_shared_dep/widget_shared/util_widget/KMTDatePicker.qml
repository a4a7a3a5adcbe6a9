pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// The date picker: a rounded calendar from `minDate` (1 January ten years back, UTC, by default)
// to `maxDate` (none: no limit), starting at `initialDate`. A day picked emits `picked(date)` and
// closes; closing otherwise emits `cancelled`.
Popup {
    id: root

    property date initialDate: new Date()
    property date minDate: new Date(Date.UTC(new Date().getFullYear() - 10, 0, 1))
    property var maxDate: null
    property bool desktop: AppConfig.isWinDevice()
    property int shownMonth: root.initialDate.getMonth()
    property int shownYear: root.initialDate.getFullYear()
    property bool pickedDay: false

    signal picked(date date)
    signal cancelled

    // The first day offered. A start of a UTC day (the default, and any date a C++ QDate gave)
    // names that day, which west of Greenwich is still the evening before in local time.
    function firstDay(): date {
        const min = root.minDate;
        if (min.getUTCHours() === 0 && min.getUTCMinutes() === 0 && min.getUTCSeconds() === 0 && min.getUTCMilliseconds() === 0)
            return new Date(min.getUTCFullYear(), min.getUTCMonth(), min.getUTCDate());
        return new Date(min.getFullYear(), min.getMonth(), min.getDate());
    }

    function inRange(day: date): bool {
        const start = root.firstDay();
        if (day < start)
            return false;
        const max = root.maxDate;
        return !max || day <= max;
    }

    function step(months: int) {
        const d = new Date(root.shownYear, root.shownMonth + months, 1);
        root.shownMonth = d.getMonth();
        root.shownYear = d.getFullYear();
    }

    parent: Overlay.overlay
    modal: true
    anchors.centerIn: parent
    width: Math.min(360, (parent ? parent.width : 360) - 32)
    height: root.desktop ? 310 : (parent ? parent.height / 2.1 : 310)
    // Coming or going it changes what lies under the finger: a double click's second click lands
    // on nothing.
    onAboutToHide: TapGuard.holdPresses()
    onAboutToShow: {
        TapGuard.holdPresses();
        root.pickedDay = false;
        root.shownMonth = root.initialDate.getMonth();
        root.shownYear = root.initialDate.getFullYear();
    }
    onClosed: {
        if (!root.pickedDay)
            root.cancelled();
    }

    background: Rectangle {
        color: AppColors.background
        radius: 16
    }

    Column {
        anchors.fill: parent
        spacing: 4

        Row {
            width: parent.width
            ToolButton {
                objectName: "datePickerPrevious"
                contentItem: KMTIcon {
                    name: "chevron_left"
                }
                onClicked: root.step(-1)
            }
            Text {
                objectName: "datePickerMonth"
                width: parent.width - 96
                height: parent.height
                text: (root.shownMonth + 1) + "/" + root.shownYear
                font: Theme.titleMedium
                color: AppColors.primary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            ToolButton {
                objectName: "datePickerNext"
                contentItem: KMTIcon {
                    name: "chevron_right"
                }
                onClicked: root.step(1)
            }
        }

        Row {
            id: weekdayRow
            width: parent.width

            Repeater {
                // Monday first, in the program's locale.
                model: 7
                delegate: Text {
                    required property int index
                    // By id: a delegate being taken down has no parent any more.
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
            objectName: "datePickerGrid"
            readonly property date first: {
                const d = new Date(root.shownYear, root.shownMonth, 1);
                return new Date(root.shownYear, root.shownMonth, 1 - (d.getDay() + 6) % 7);
            }
            width: parent.width
            height: parent.height - y
            columns: 7

            Repeater {
                model: 42
                delegate: ItemDelegate {
                    id: cell
                    required property int index
                    readonly property date day: new Date(grid.first.getFullYear(), grid.first.getMonth(), grid.first.getDate() + cell.index)
                    readonly property bool usable: cell.day.getMonth() === root.shownMonth && root.inRange(cell.day)
                    objectName: "datePickerDay" + (cell.day.getMonth() === root.shownMonth ? cell.day.getDate() : "")
                    width: grid.width / 7
                    height: grid.height / 6
                    padding: 0
                    enabled: cell.usable
                    onClicked: {
                        root.pickedDay = true;
                        root.picked(cell.day);
                        root.close();
                    }
                    contentItem: Text {
                        text: cell.day.getDate()
                        opacity: cell.usable ? 1 : 0.3
                        color: AppColors.textPrimary
                        font: Theme.bodyMedium
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
