import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Report

// The inventory tab on tablets: the stock value and quantity on hand (empty before the first
// answer) above the paged product table (pull down to refresh, up for the next page).
Item {
    id: root

    required property InventoryCommonStatsController controller

    KMTCardBase {
        x: 20
        y: 20
        width: root.width - 40
        height: root.height - 20

        Text {
            id: title
            objectName: "inventoryTitle"
            x: 16
            y: 16
            text: qsTrId("report_inventory_common_stats_title").toUpperCase()
            font.pixelSize: AppDimens.fontBig
            font.bold: true
            color: AppColors.textPrimary
            TapHandler {
                onTapped: root.controller.refetch()
            }
        }
        LoadingCircleView {
            controller: root.controller
            anchors.top: title.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            x: 16
            width: parent.width - 32

            ReportCardDouble {
                id: figures
                objectName: "inventoryCards"
                width: parent.width
                height: 96
                firstIcon: "warehouse"
                firstValue: root.controller.hasStats ? root.controller.valueShort : ""
                firstLabel: root.controller.hasStats ? qsTrId("report_inventory_common_stats_summary_value_title") : ""
                firstTooltip: root.controller.hasStats ? root.controller.valueFull : ""
                secondIcon: "inventory_2"
                secondValue: root.controller.hasStats ? root.controller.onHandShort : ""
                secondLabel: root.controller.hasStats ? qsTrId("report_inventory_common_stats_summary_quantity_title") : ""
                secondTooltip: root.controller.hasStats ? root.controller.onHandFull : ""
            }
            ReportTable {
                objectName: "inventoryTable"
                anchors.top: figures.bottom
                anchors.topMargin: 16
                anchors.bottom: parent.bottom
                width: parent.width
                columns: root.controller.columns
                rows: root.controller.items
                pager: root.controller.list
            }
        }
    }
}
