pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Report

// The profit of each product on phones: the range button, the headers (a tap sorts: descending,
// then ascending; the product header restores the answer's order), the lines and the totals line.
BaseView {
    id: root
    objectName: "reportProfitPage"
    readonly property ProductProfitStatsController ctrl: root.controller as ProductProfitStatsController
    readonly property var total: root.ctrl.total

    background: Rectangle {
        color: AppColors.white
    }

    header: KMTBackgroundAppBar {
        title: qsTrId("report_product_profit_stats_title")
    }

    function sortIcon(sort: string): string {
        return sort === "desc" ? "arrow_downward" : sort === "asc" ? "arrow_upward" : sort === "none" ? "unfold_more" : "";
    }

    Rectangle {
        id: strip
        width: root.width
        height: 48
        color: AppColors.white
        HomeChartTitle {
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            title: "report_product_profit_stats_title_profit_by"
            simpleMode: false
            filterController: root.ctrl.filter
            onTapped: root.ctrl.refetch()
        }
    }

    Rectangle {
        id: headerBand
        objectName: "profitHeaders"
        anchors.top: strip.bottom
        width: root.width
        height: Math.max(24, headerRow.implicitHeight) + 16
        color: AppColors.promotionActiveBackground
        readonly property real flexSum: {
            let sum = 0;
            for (const h of root.ctrl.headers)
                sum += h.flex;
            return Math.max(1, sum);
        }
        Row {
            id: headerRow
            x: 10
            y: 8
            width: parent.width - 20
            Repeater {
                model: root.ctrl.headers
                delegate: Item {
                    id: head
                    required property var modelData
                    required property int index
                    objectName: "profitHeader_" + head.index
                    readonly property color tint: head.modelData.sort === "asc" || head.modelData.sort === "desc" ? AppColors.teal : AppColors.black
                    width: headerRow.width * head.modelData.flex / headerBand.flexSum
                    implicitHeight: Math.max(24, headText.implicitHeight)
                    height: implicitHeight
                    // The name followed by the state's icon, the two placed by the header's
                    // alignment.
                    Row {
                        id: headContent
                        objectName: "profitHeaderContent_" + head.index
                        x: head.modelData.alignment < 0 ? 0 : head.modelData.alignment === 0 ? (head.width - headContent.width) / 2 : head.width - headContent.width
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            id: headText
                            objectName: "profitHeaderName_" + head.index
                            width: Math.min(headMetrics.advanceWidth + 1, head.width - 14)
                            anchors.verticalCenter: parent.verticalCenter
                            text: head.modelData.name
                            horizontalAlignment: head.modelData.alignment < 0 ? Text.AlignLeft : head.modelData.alignment === 0 ? Text.AlignHCenter : Text.AlignRight
                            font.pixelSize: AppDimens.fontSmall
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            color: head.tint
                        }
                        KMTIcon {
                            objectName: "profitHeaderIcon_" + head.index
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.sortIcon(head.modelData.sort).length > 0
                            name: root.sortIcon(head.modelData.sort)
                            size: 12
                            color: head.tint
                        }
                    }
                    TextMetrics {
                        id: headMetrics
                        font: headText.font
                        text: head.modelData.name
                    }
                    TapHandler {
                        onTapped: root.ctrl.tapHeader(head.index)
                    }
                }
            }
        }
    }

    Item {
        anchors.top: headerBand.bottom
        anchors.bottom: totalBand.top
        width: root.width

        BusyIndicator {
            anchors.centerIn: parent
            width: 28
            height: 28
            visible: root.ctrl.isLoading
            running: visible
        }
        Text {
            objectName: "profitEmpty"
            visible: !root.ctrl.isLoading && list.count === 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: 20
            text: qsTrId("label_dataEmpty")
            font.pixelSize: AppDimens.fontMedium
            color: AppColors.textSecondary
        }
        ListView {
            id: list
            objectName: "profitList"
            anchors.fill: parent
            visible: !root.ctrl.isLoading
            clip: true
            model: root.ctrl.shownRows
            delegate: Column {
                id: line
                required property var modelData
                required property int index
                width: list.width
                ProductProfitItem {
                    objectName: "profitItem_" + line.index
                    width: parent.width
                    row: line.modelData
                }
                // Between entries only: none after the last.
                Rectangle {
                    objectName: "profitDivider_" + line.index
                    visible: line.index < list.count - 1
                    x: 10
                    width: parent.width - 20
                    height: 1
                    color: AppColors.divider
                }
            }
        }
    }

    Rectangle {
        id: totalBand
        objectName: "profitTotal"
        anchors.bottom: parent.bottom
        width: root.width
        visible: root.ctrl.hasTotal
        height: visible ? totalItem.implicitHeight : 0
        color: AppColors.promotionActiveBackground
        ProductProfitItem {
            id: totalItem
            objectName: "profitTotalItem"
            width: parent.width
            row: root.total
        }
    }
}
