import QtQuick
import Kmt.SharedDep
import Kmt.Feat.Report

// The finance tab on phones: the home revenue chart in full mode, ending with the best sellers.
Flickable {
    id: root

    required property ReportPageController page

    contentHeight: column.implicitHeight + 24
    clip: true

    Column {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 12

        HomeLineChart {
            width: parent.width
            controller: root.page.line
            simpleMode: false
            filterController: root.page.filter
        }
        // The best sellers on a card of their own below the chart's.
        KMTCardBase {
            objectName: "hotSalesCard"
            width: parent.width
            height: hotSales.implicitHeight + 16
            ReportProductHotSalesPage {
                id: hotSales
                objectName: "hotSalesPage"
                x: 8
                y: 8
                width: parent.width - 16
                controller: root.page.hotSales
                onOpenAll: root.page.openProfit()
            }
        }
    }
}
