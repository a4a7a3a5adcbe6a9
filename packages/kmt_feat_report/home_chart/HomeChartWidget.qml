pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Report

// The home page's chart block: a header with the way to the reports and the date-filter button,
// then the charts in the stored order. A chart is moved by dragging its handle; the home page
// scrolls, the block takes the height of its content.
KMTCardBase {
    id: root

    required property BaseController controller
    readonly property ChartController ctrl: root.controller as ChartController
    // The tablet form is HomeChartWidgetW.qml: bills, then revenue beside invoices.
    property bool tablet: false

    objectName: "homeChartWidget"
    implicitHeight: column.implicitHeight + 16

    ColumnLayout {
        id: column
        x: 8
        y: 8
        width: root.width - 16
        spacing: 8

        HomeChartTitle {
            objectName: "homeChartHeader"
            Layout.fillWidth: true
            filterController: root.ctrl.filter
            linkText: qsTrId("home_navToReportPage")
            pulse: true
            onTapped: root.ctrl.openReport()
        }

        Repeater {
            id: entries
            model: root.ctrl.charts
            delegate: Item {
                id: entry
                required property int modelData
                required property int index
                objectName: "homeChart_" + entry.modelData
                Layout.fillWidth: true
                Layout.preferredHeight: entry.modelData === 1 ? billsChart.implicitHeight : entry.modelData === 2 ? revenueRow.implicitHeight : invoicesChart.implicitHeight

                HomeBillChart {
                    id: billsChart
                    visible: entry.modelData === 1
                    width: parent.width
                    controller: root.ctrl.flat
                    onTitleTapped: root.ctrl.openReport()
                    onCreateBill: root.ctrl.createBill()
                }
                // On tablets the revenue chart shares its row with the invoice chart.
                Item {
                    id: revenueRow
                    visible: entry.modelData === 2
                    width: parent.width
                    height: revenueRow.implicitHeight
                    implicitHeight: Math.max(lineChart.implicitHeight, root.tablet ? besideChart.implicitHeight : 0)
                    HomeLineChart {
                        id: lineChart
                        controller: root.ctrl.line
                        width: parent.width - (root.tablet ? besideChart.width + 8 : 0)
                        height: parent.height
                        onTitleTapped: root.ctrl.openReport()
                    }
                    HomePieChartWrapper {
                        id: besideChart
                        visible: root.tablet
                        anchors.right: parent.right
                        width: 360
                        height: parent.height
                        tablet: true
                        controller: root.ctrl.pie
                        onTitleTapped: root.ctrl.openReport()
                        onViewAll: root.ctrl.viewAllInvoices()
                    }
                }
                HomePieChartWrapper {
                    id: invoicesChart
                    visible: entry.modelData === 3
                    width: parent.width
                    controller: root.ctrl.pie
                    onTitleTapped: root.ctrl.openReport()
                    onViewAll: root.ctrl.viewAllInvoices()
                }

                // The chart follows the finger while its handle is dragged, above the others.
                property real dragOffset: 0
                z: dragArea.pressed ? 1 : 0
                transform: Translate {
                    y: entry.dragOffset
                }

                // The drag handle: dropped over another chart, this one takes its place. The
                // home page scrolls with vertical drags, so the handle keeps its drag from the
                // page's scroll area, which would otherwise take it over as it starts.
                KMTIcon {
                    objectName: "homeChartHandle_" + entry.modelData
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 4
                    name: "drag_indicator"
                    size: 20
                    color: AppColors.textSecondary
                    MouseArea {
                        id: dragArea
                        property real startY: 0
                        anchors.fill: parent
                        anchors.margins: -8
                        preventStealing: true
                        onPressed: mouse => {
                            dragArea.startY = dragArea.mapToItem(column, mouse.x, mouse.y).y;
                        }
                        onPositionChanged: mouse => {
                            entry.dragOffset = dragArea.mapToItem(column, mouse.x, mouse.y).y - dragArea.startY;
                        }
                        onCanceled: entry.dragOffset = 0
                        onReleased: mouse => {
                            const y = dragArea.mapToItem(column, mouse.x, mouse.y).y;
                            entry.dragOffset = 0;
                            let to = 0;
                            for (let i = 0; i < entries.count; ++i) {
                                const other = entries.itemAt(i);
                                if (other && y > other.y + other.height / 2)
                                    to = i + 1;
                            }
                            root.ctrl.moveChart(entry.index, to);
                        }
                    }
                }
            }
        }
    }
}
