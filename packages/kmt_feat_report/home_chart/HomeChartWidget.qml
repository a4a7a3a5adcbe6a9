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
                Layout.preferredHeight: loader.item ? loader.item.implicitHeight : 0

                Loader {
                    id: loader
                    width: parent.width
                    sourceComponent: entry.modelData === 1 ? billChart : entry.modelData === 2 ? (root.tablet ? revenueRow : revenueChart) : invoiceChart
                }

                // The drag handle: dropped over another chart, this one takes its place.
                KMTIcon {
                    id: handle
                    objectName: "homeChartHandle_" + entry.modelData
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 4
                    name: "drag_indicator"
                    size: 20
                    color: AppColors.textSecondary
                    MouseArea {
                        anchors.fill: parent
                        onReleased: mouse => {
                            const y = mapToItem(column, mouse.x, mouse.y).y;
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

    Component {
        id: billChart
        HomeBillChart {
            controller: root.ctrl.flat
            onTitleTapped: root.ctrl.openReport()
            onCreateBill: root.ctrl.createBill()
        }
    }
    Component {
        id: revenueChart
        HomeLineChart {
            controller: root.ctrl.line
            onTitleTapped: root.ctrl.openReport()
        }
    }
    Component {
        id: invoiceChart
        HomePieChartWrapper {
            controller: root.ctrl.pie
            onTitleTapped: root.ctrl.openReport()
            onViewAll: root.ctrl.viewAllInvoices()
        }
    }
    Component {
        id: revenueRow
        Item {
            implicitHeight: Math.max(line.implicitHeight, pie.implicitHeight)
            HomeLineChart {
                id: line
                controller: root.ctrl.line
                width: parent.width - pie.width - 8
                height: parent.height
                onTitleTapped: root.ctrl.openReport()
            }
            HomePieChartWrapper {
                id: pie
                anchors.right: parent.right
                width: 360
                height: parent.height
                tablet: true
                controller: root.ctrl.pie
                onTitleTapped: root.ctrl.openReport()
                onViewAll: root.ctrl.viewAllInvoices()
            }
        }
    }
}
