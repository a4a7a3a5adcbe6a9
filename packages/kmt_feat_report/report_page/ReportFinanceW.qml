pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Feat.Report

// The finance tab on tablets: the revenue and profit card (3 parts: presets, date boxes, the two
// figures and their curves) beside the best sellers (2 parts).
Item {
    id: root

    required property ReportPageController page
    readonly property LineChartController line: root.page.line

    readonly property real share: (root.width - 56) / 5

    ReportRaisedCard {
        id: revenueCard
        objectName: "reportRevenueProfit"
        x: 20
        y: 20
        width: root.share * 3
        height: root.height - 20

        ReportCardTitle {
            id: title
            objectName: "financeTitle"
            x: 16
            y: 16
            width: parent.width - 32
            title: qsTrId("home_homeFinance")
            hint: "report_statistics_by"
            items: root.line.presetNames
            chosen: root.line.chosenPreset
            onTitleTapped: root.line.refetch()
            onChose: index => root.line.choosePreset(index)
        }
        ReportDatePicker {
            id: dates
            objectName: "financeDates"
            anchors.top: title.bottom
            anchors.topMargin: 16
            x: 16
            width: parent.width - 32
            controller: root.line
            showReset: true
        }
        LoadingCircleView {
            controller: root.line
            anchors.top: dates.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            x: 16
            width: parent.width - 32

            ReportSummary {
                id: summary
                width: parent.width
                points: root.line.summaryPoints
                onDetail: root.page.openProfit()
            }
            ReportSplineChart {
                anchors.top: summary.bottom
                anchors.topMargin: 16
                anchors.bottom: parent.bottom
                width: parent.width
                controller: root.line
            }
        }
    }

    ReportRaisedCard {
        objectName: "reportHotSalesCard"
        x: revenueCard.x + revenueCard.width + 16
        y: 20
        width: root.share * 2
        height: root.height - 20

        ReportProductHotSalesW {
            anchors.fill: parent
            anchors.margins: 16
            controller: root.page.hotSales
        }
    }
}
