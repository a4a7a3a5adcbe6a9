import QtQuick
import QtCharts
import Kmt.Core
import Kmt.Feat.Report

// The two curves of the range: estimated revenue (blue) and profit (orange) per period, the value
// axis in compact money labels. A tap on a point shows its full amount in the series' colour.
ChartView {
    id: root
    objectName: "reportSplineChart"

    required property LineChartController controller

    antialiasing: true
    legend.alignment: Qt.AlignTop
    backgroundColor: AppColors.white

    PeriodAxis {
        id: periods
        plotWidth: root.plotArea.width
    }
    TickAxis {
        id: values
    }
    SplineSeries {
        id: revenueLine
        objectName: "reportRevenueSpline"
        name: qsTrId("report_estimated_revenue")
        color: AppColors.primary
        width: 2
        axisX: periods
        axisY: values
        onClicked: point => root.showTip(point, AppColors.primary)
    }
    SplineSeries {
        id: profitLine
        objectName: "reportProfitSpline"
        name: qsTrId("report_estimated_profit")
        color: AppColors.receiptOrange
        width: 2
        axisX: periods
        axisY: values
        onClicked: point => root.showTip(point, AppColors.receiptOrange)
    }

    Rectangle {
        id: tip
        objectName: "reportSplineTip"
        visible: false
        width: tipText.implicitWidth + 24
        height: tipText.implicitHeight + 24
        radius: 4
        Text {
            id: tipText
            anchors.centerIn: parent
            font.pixelSize: AppDimens.fontSmallest
            font.bold: true
            color: AppColors.white
        }
        Timer {
            id: tipTimer
            interval: 2000
            onTriggered: tip.visible = false
        }
    }

    function showTip(point: point, colour: color) {
        const at = root.mapToPosition(point, revenueLine);
        tipText.text = MoneyFormat.fullText(point.y);
        tip.color = colour;
        tip.x = Math.max(0, Math.min(root.width - tip.width, at.x - tip.width / 2));
        tip.y = Math.max(0, at.y - tip.height - 8);
        tip.visible = true;
        tipTimer.restart();
    }

    function rebuild() {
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
            root.rebuild();
        }
    }
    Component.onCompleted: root.rebuild()
}
