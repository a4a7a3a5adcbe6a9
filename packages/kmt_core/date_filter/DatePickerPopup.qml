pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core

// The date picker of the date-filter sheet: a month at a time, days outside [earliest, latest]
// greyed out and refused. `accepted(date)` reports a pick; closing without one changes nothing.
Popup {
    id: root

    property date initial: new Date()
    property date earliest: new Date(2000, 0, 1)
    property date latest: new Date(2100, 11, 31)
    property int shownYear: root.initial.getFullYear()
    property int shownMonth: root.initial.getMonth()

    signal accepted(date picked)

    // The helpers take untyped parameters: qmllint 6.4 crashes now and then on this file when they
    // are typed as date, which failed builds at random.
    // The controller's days come from C++ as the start of their day in UTC, which west of
    // Greenwich is still the evening before in local time: each is read as the day it names.
    function openAt(initial, earliest, latest) {
        root.initial = root.localDay(initial);
        root.earliest = root.localDay(earliest);
        root.latest = root.localDay(latest);
        root.shownYear = root.initial.getFullYear();
        root.shownMonth = root.initial.getMonth();
        root.open();
    }

    // The local midnight of the day `d` names: its UTC day when it is a start of a UTC day.
    function localDay(d) {
        if (d.getUTCHours() === 0 && d.getUTCMinutes() === 0 && d.getUTCSeconds() === 0 && d.getUTCMilliseconds() === 0)
            return new Date(d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate());
        return new Date(d.getFullYear(), d.getMonth(), d.getDate());
    }

    function dayValue(d) {
        return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
    }

    // The day shown in cell `index` of a six-week grid starting on a Monday.
    function cellDate(index) {
        const first = new Date(root.shownYear, root.shownMonth, 1);
        const offset = (first.getDay() + 6) % 7;
        return new Date(root.shownYear, root.shownMonth, 1 - offset + index);
    }

    function step(months: int) {
        const m = root.shownMonth + months;
        root.shownYear += Math.floor(m / 12);
        root.shownMonth = ((m % 12) + 12) % 12;
    }

    modal: true
    // Coming or going it changes what lies under the finger: a double click's second click lands
    // on nothing.
    onAboutToShow: TapGuard.holdPresses()
    onAboutToHide: TapGuard.holdPresses()
    anchors.centerIn: Overlay.overlay
    width: 320
    padding: 12

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "datePickerPrevious"
                contentItem: KMTIcon {
                    name: "chevron_left"
                }
                onClicked: root.step(-1)
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: (root.shownMonth + 1) + "/" + root.shownYear
                font.pixelSize: AppDimens.fontMedium
                font.bold: true
            }
            ToolButton {
                objectName: "datePickerNext"
                contentItem: KMTIcon {
                    name: "chevron_right"
                }
                onClicked: root.step(1)
            }
        }

        Grid {
            id: grid

            Layout.fillWidth: true
            columns: 7
            readonly property real cell: width / 7

            // Monday first, as the week of the presets.
            Repeater {
                model: 7

                delegate: Label {
                    required property int index

                    width: grid.cell
                    horizontalAlignment: Text.AlignHCenter
                    text: Qt.locale("vi_VN").dayName((index + 1) % 7, Locale.ShortFormat)
                    color: AppColors.textSecondary
                    font.pixelSize: AppDimens.fontSmallest
                }
            }

            Repeater {
                model: 42

                delegate: Label {
                    id: cell

                    required property int index
                    readonly property date day: root.cellDate(cell.index)
                    readonly property bool inMonth: cell.day.getMonth() === root.shownMonth
                    readonly property bool allowed: root.dayValue(cell.day) >= root.dayValue(root.earliest) && root.dayValue(cell.day) <= root.dayValue(root.latest)

                    objectName: "datePickerDay_" + cell.day.getDate() + (cell.inMonth ? "" : "_other")
                    width: grid.cell
                    height: 36
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: cell.day.getDate()
                    opacity: cell.inMonth && cell.allowed ? 1 : 0.3
                    color: root.dayValue(cell.day) === root.dayValue(root.initial) ? AppColors.primary : AppColors.textPrimary
                    font.pixelSize: AppDimens.fontSmall

                    TapHandler {
                        enabled: cell.allowed
                        onTapped: {
                            root.accepted(cell.day);
                            root.close();
                        }
                    }
                }
            }
        }
    }
}
