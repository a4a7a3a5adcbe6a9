pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Report

// Revenue and profit: the two totals (a tap shows the full amount), and in full mode their
// course over the period as two lines with compact money labels on the value axis.
KMTCardBase {
    id: root

    required property LineChartController controller
    property bool simpleMode: true
    property ChartFilterController filterController: null

    // Each line in the colour of its total above.
    readonly property color revenueLineColor: root.summaryColor(0, AppColors.success)
    readonly property color profitLineColor: root.summaryColor(1, AppColors.receiptOrange)

    signal titleTapped

    objectName: "homeLineChart"
    implicitHeight: column.implicitHeight + 16

    ColumnLayout {
        id: column
        x: 8
        y: 8
        width: root.width - 16
        spacing: 8

        HomeChartTitle {
            Layout.fillWidth: true
            title: "home_homeFinance"
            unit: "home_vnd1"
            simpleMode: root.simpleMode
            filterController: root.filterController
            onTapped: {
                if (root.simpleMode)
                    root.titleTapped();
                else
                    root.controller.refetch();
            }
        }

        LoadingCircleView {
            controller: root.controller
            Layout.fillWidth: true
            Layout.preferredHeight: root.simpleMode ? 64 : 64 + 300

            Row {
                id: summary
                width: parent.width
                height: 64
                Repeater {
                    model: root.controller.summaryPoints
                    delegate: Item {
                        id: summaryItem
                        required property var modelData
                        required property int index
                        width: summary.width / 2
                        height: summary.height
                        Column {
                            anchors.centerIn: parent
                            Row {
                                objectName: "summaryHead_" + summaryItem.index
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 4
                                // On one line, shrinking to leave the icon beside it in the item.
                                Text {
                                    objectName: "summaryName_" + summaryItem.index
                                    width: Math.min(nameMetrics.advanceWidth + 1, summaryItem.width - 32)
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: summaryItem.modelData.xValue
                                    font.pixelSize: AppDimens.fontSmall
                                    minimumPixelSize: AppDimens.fontSmallest
                                    fontSizeMode: Text.HorizontalFit
                                    maximumLineCount: 1
                                    color: AppColors.textSecondary
                                }
                                TextMetrics {
                                    id: nameMetrics
                                    font.pixelSize: AppDimens.fontSmall
                                    text: summaryItem.modelData.xValue
                                }
                                KMTIcon {
                                    name: "info"
                                    size: 20
                                    color: AppColors.primary
                                }
                            }
                            Text {
                                objectName: "summaryFigure_" + summaryItem.index
                                width: summaryItem.width - 8
                                horizontalAlignment: Text.AlignHCenter
                                text: MoneyFormat.shortText(summaryItem.modelData.yValue)
                                font.pixelSize: AppDimens.fontSize24
                                font.bold: true
                                minimumPixelSize: AppDimens.fontSmallest
                                fontSizeMode: Text.HorizontalFit
                                color: summaryItem.modelData.color
                            }
                        }
                        MouseArea {
                            objectName: "summaryItem_" + summaryItem.index
                            anchors.fill: parent
                            onClicked: tip.open()
                        }
                        ToolTip {
                            id: tip
                            objectName: "summaryTip_" + summaryItem.index
                            text: MoneyFormat.fullText(summaryItem.modelData.yValue)
                            timeout: 2000
                        }
                    }
                }
            }

            ChartView {
                id: chart
                objectName: "revenueLines"
                visible: !root.simpleMode
                y: 64
                width: parent.width
                height: 300
                antialiasing: true
                legend.alignment: Qt.AlignBottom
                backgroundColor: AppColors.white

                PeriodAxis {
                    id: periods
                    plotWidth: chart.plotArea.width
                }
                TickAxis {
                    id: values
                }
                LineSeries {
                    id: revenueLine
                    objectName: "revenueLine"
                    name: qsTrId("home_revenue")
                    color: root.revenueLineColor
                    axisX: periods
                    axisY: values
                    onClicked: point => pointTip.revealPoint(0, point.x)
                }
                LineSeries {
                    id: profitLine
                    objectName: "profitLine"
                    name: qsTrId("home_profit")
                    color: root.profitLineColor
                    axisX: periods
                    axisY: values
                    onClicked: point => pointTip.revealPoint(1, point.x)
                }

            }

            // A tapped point of a line (0 revenue, 1 profit) tells its period and full amount.
            ToolTipText {
                id: pointTip
                objectName: "revenuePointTip"
                x: (chart.width - pointTip.width) / 2
                y: chart.y + 8

                function revealPoint(line: int, at: real): void {
                    const pts = line === 0 ? root.controller.revenuePoints : root.controller.profitPoints;
                    const i = Math.round(at);
                    if (i < 0 || i >= pts.length)
                        return;
                    pointTip.text = (line === 0 ? revenueLine.name : profitLine.name) + " " + pts[i].xValue + ": " + MoneyFormat.fullText(pts[i].yValue);
                    pointTip.reveal();
                }
            }
        }
    }

    function summaryColor(index: int, fallback: color): color {
        const pts = root.controller.summaryPoints;
        return index < pts.length && pts[index].color !== undefined ? pts[index].color : fallback;
    }

    // The lines and axes follow the controller's points and computed ticks.
    function rebuildLines() {
        if (root.simpleMode)
            return;
        revenueLine.clear();
        profitLine.clear();
        const revenue = root.controller.revenuePoints;
        const profit = root.controller.profitPoints;
        const labels = [];
        for (let i = 0; i < revenue.length; ++i) {
            labels.push(revenue[i].xValue);
            revenueLine.append(i, revenue[i].yValue === undefined ? 0 : revenue[i].yValue);
        }
        for (let j = 0; j < profit.length; ++j)
            profitLine.append(j, profit[j].yValue === undefined ? 0 : profit[j].yValue);
        periods.periods = labels;
        values.ticks = root.controller.axisTicks;
    }

    Connections {
        target: root.controller
        function onDataChanged() {
            root.rebuildLines();
        }
    }
    Component.onCompleted: root.rebuildLines()
}
