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
                Layout.preferredHeight: bills.implicitHeight + revenue.implicitHeight + invoices.implicitHeight

                Loader {
                    id: bills
                    width: parent.width
                    active: entry.modelData === 1
                    sourceComponent: Component {
                        HomeBillChart {
                            controller: root.ctrl.flat
                            onTitleTapped: root.ctrl.openReport()
                            onCreateBill: root.ctrl.createBill()
                        }
                    }
                }
                // On tablets the revenue chart shares its row with the invoice chart.
                Loader {
                    id: revenue
                    width: parent.width
                    active: entry.modelData === 2
                    sourceComponent: Component {
                        Item {
                            implicitHeight: Math.max(line.implicitHeight, besideLoader.implicitHeight)
                            HomeLineChart {
                                id: line
                                controller: root.ctrl.line
                                width: parent.width - (root.tablet ? besideLoader.width + 8 : 0)
                                height: parent.height
                                onTitleTapped: root.ctrl.openReport()
                            }
                            Loader {
                                id: besideLoader
                                anchors.right: parent.right
                                width: root.tablet ? 360 : 0
                                height: parent.height
                                active: root.tablet
                                sourceComponent: Component {
                                    HomePieChartWrapper {
                                        tablet: true
                                        controller: root.ctrl.pie
                                        onTitleTapped: root.ctrl.openReport()
                                        onViewAll: root.ctrl.viewAllInvoices()
                                    }
                                }
                            }
                        }
                    }
                }
                Loader {
                    id: invoices
                    width: parent.width
                    active: entry.modelData === 3
                    sourceComponent: Component {
                        HomePieChartWrapper {
                            controller: root.ctrl.pie
                            onTitleTapped: root.ctrl.openReport()
                            onViewAll: root.ctrl.viewAllInvoices()
                        }
                    }
                }

                // The drag handle: dropped over another chart, this one takes its place.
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
                        anchors.fill: parent
                        onReleased: mouse => {
                            const y = dragArea.mapToItem(column, mouse.x, mouse.y).y;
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
