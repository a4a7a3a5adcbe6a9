pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Report

// The inventory tab on phones: the stock value and quantity on hand (a tap shows the full amount)
// above the paged product list (empty before the first answer).
Item {
    id: root

    required property InventoryCommonStatsController controller

    KMTCardBase {
        id: summary
        objectName: "inventorySummary"
        y: 12
        width: root.width - 12
        height: 76

        Repeater {
            model: 2
            delegate: Item {
                id: half
                required property int index
                x: half.index * summary.width / 2
                width: summary.width / 2
                height: summary.height
                Column {
                    anchors.centerIn: parent
                    spacing: 4
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4
                        Text {
                            text: qsTrId(half.index === 0 ? "report_inventory_common_stats_summary_value_title" : "report_inventory_common_stats_summary_quantity_title")
                            font.pixelSize: AppDimens.fontSmall
                            color: AppColors.textSecondary
                        }
                        KMTIcon {
                            name: "info"
                            size: 16
                            color: AppColors.primary
                        }
                    }
                    Text {
                        objectName: "inventorySummaryFigure_" + half.index
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: half.index === 0 ? root.controller.valueShort : root.controller.onHandShort
                        font.pixelSize: AppDimens.fontSize24
                        font.bold: true
                        color: half.index === 0 ? AppColors.success : AppColors.receiptOrange
                    }
                }
                TapHandler {
                    onTapped: tip.reveal()
                }
                ToolTipText {
                    id: tip
                    text: half.index === 0 ? root.controller.valueFull : root.controller.onHandFull
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "inventoryPhoneList"
        anchors.top: summary.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        width: root.width - 12
        clip: true
        visible: root.controller.hasStats
        model: root.controller.items
        boundsBehavior: Flickable.DragOverBounds
        delegate: Column {
            id: item
            required property var cells
            required property int index
            objectName: "inventoryItem_" + item.index
            width: list.width
            topPadding: 8
            bottomPadding: 8
            spacing: 4
            Item {
                width: parent.width
                height: nameText.implicitHeight
                Text {
                    id: nameText
                    anchors.left: parent.left
                    anchors.right: valueText.left
                    anchors.rightMargin: 8
                    text: item.cells[2]
                    font.pixelSize: AppDimens.fontSmall
                    font.bold: true
                    color: AppColors.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    id: valueText
                    anchors.right: parent.right
                    text: item.cells[4]
                    font.pixelSize: AppDimens.fontSmall
                    color: AppColors.highlightText
                }
            }
            Item {
                width: parent.width
                height: codeText.implicitHeight
                Row {
                    spacing: 4
                    KMTIcon {
                        name: "qr_code"
                        size: 14
                        color: AppColors.textSecondary
                    }
                    Text {
                        id: codeText
                        text: item.cells[1]
                        font.pixelSize: AppDimens.fontSmallest
                        color: AppColors.textSecondary
                    }
                }
                Text {
                    objectName: "inventoryItemOnHand_" + item.index
                    anchors.right: parent.right
                    text: qsTrId("report_product_profit_stats_title_quantity") + ": " + item.cells[3]
                    font.pixelSize: AppDimens.fontSmallest
                    color: AppColors.textSecondary
                }
            }
            // Between entries only: none after the last.
            Rectangle {
                objectName: "inventoryDivider_" + item.index
                visible: item.index < list.count - 1
                width: parent.width
                height: 1
                color: AppColors.divider
            }
        }
    }

    // Pull-down refreshes, the end asks the next page, and a first page that does not fill the
    // view brings the next one unasked.
    ListPaging {
        list: list
        controller: root.controller.list
    }

    BusyIndicator {
        objectName: "inventoryLoadingMore"
        anchors.bottom: list.bottom
        anchors.horizontalCenter: list.horizontalCenter
        width: 28
        height: 28
        visible: root.controller.loadingMore
        running: visible
    }
}
