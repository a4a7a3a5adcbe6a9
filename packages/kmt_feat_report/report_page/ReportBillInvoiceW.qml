pragma ComponentBehavior: Bound
import QtQuick
import QtCharts
import Kmt.Core
import Kmt.Feat.Report

// The bills and invoices tab on tablets: the bill figures (all, being processed) beside the
// invoices by state in a doughnut with each state's share. Each card has the presets and the date
// boxes of the shared range.
Item {
    id: root

    required property ReportPageController page
    readonly property FlatChartController flat: root.page.flat
    readonly property PieChartController pie: root.page.pie

    readonly property real cardWidth: (root.width - 56) / 2

    ReportRaisedCard {
        id: billCard
        objectName: "reportBill"
        x: 20
        y: 20
        width: root.cardWidth
        height: root.height - 20

        ReportCardTitle {
            id: billTitle
            objectName: "billTitle"
            x: 16
            y: 16
            width: parent.width - 32
            title: qsTrId("home_homeBill")
            hint: "report_statistics_by"
            items: root.flat.presetNames
            chosen: root.flat.chosenPreset
            onTitleTapped: root.flat.refetch()
            onChose: index => root.flat.choosePreset(index)
        }
        ReportDatePicker {
            id: billDates
            objectName: "billDates"
            anchors.top: billTitle.bottom
            anchors.topMargin: 16
            x: 16
            width: parent.width - 32
            controller: root.flat
        }
        LoadingCircleView {
            controller: root.flat
            anchors.top: billDates.bottom
            anchors.topMargin: 16
            x: 16
            width: parent.width - 32
            height: 100
            ReportCardDouble {
                objectName: "billCards"
                visible: root.flat.points.length >= 2
                width: parent.width
                height: 96
                firstIcon: "receipt_long"
                firstValue: root.flat.points.length >= 2 ? MoneyFormat.shortText(root.flat.points[0].yValue) : ""
                firstLabel: qsTrId("report_total_order")
                secondIcon: "pending_actions"
                secondValue: root.flat.points.length >= 2 ? MoneyFormat.shortText(root.flat.points[1].yValue) : ""
                secondLabel: qsTrId("report_pending_order")
            }
        }
    }

    ReportRaisedCard {
        objectName: "reportInvoice"
        x: billCard.x + billCard.width + 16
        y: 20
        width: root.cardWidth
        height: root.height - 20

        ReportCardTitle {
            id: invoiceTitle
            objectName: "invoiceTitle"
            x: 16
            y: 16
            width: parent.width - 32
            title: qsTrId("home_homeInvoice")
            hint: "report_statistics_by"
            items: root.pie.presetNames
            chosen: root.pie.chosenPreset
            onTitleTapped: root.pie.refetch()
            onChose: index => root.pie.choosePreset(index)
        }
        ReportDatePicker {
            id: invoiceDates
            objectName: "invoiceDates"
            anchors.top: invoiceTitle.bottom
            anchors.topMargin: 16
            x: 16
            width: parent.width - 32
            controller: root.pie
        }
        LoadingCircleView {
            controller: root.pie
            anchors.top: invoiceDates.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            x: 16
            width: parent.width - 32

            ChartView {
                id: chart
                objectName: "reportInvoiceDoughnut"
                anchors.top: parent.top
                anchors.bottom: legend.top
                width: parent.width
                antialiasing: true
                legend.visible: false
                backgroundColor: AppColors.white

                PieSeries {
                    id: slices
                    holeSize: 0.6
                    size: 1.0
                    onClicked: slice => sliceTip.revealSlice(root.sliceIndex(slice))
                }


                Column {
                    anchors.centerIn: parent
                    Text {
                        objectName: "reportInvoiceTotal"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: root.pie.total
                        font.pixelSize: AppDimens.fontSize32
                        font.bold: true
                        color: AppColors.primaryDark
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTrId("report_invoice_total_invoice")
                        font.pixelSize: AppDimens.fontSmall
                        color: AppColors.textSecondary
                    }
                }
            }

            // A tapped slice tells its state, count and share.
            ToolTipText {
                id: sliceTip
                objectName: "reportInvoiceSliceTip"
                x: (chart.width - sliceTip.width) / 2
                y: 8

                function revealSlice(index: int): void {
                    const pts = root.pie.points;
                    if (index < 0 || index >= pts.length)
                        return;
                    const share = root.pie.percentLabels[index] ?? "";
                    sliceTip.text = pts[index].x + ": " + (pts[index].y === undefined ? 0 : pts[index].y) + (share === "" ? "" : " (" + share + ")");
                    sliceTip.reveal();
                }
            }

            Flow {
                id: legend
                anchors.bottom: parent.bottom
                width: parent.width
                spacing: 12
                Repeater {
                    model: root.pie.points
                    delegate: Row {
                        id: legendItem
                        required property var modelData
                        spacing: 4
                        Rectangle {
                            width: 10
                            height: 10
                            radius: 5
                            color: legendItem.modelData.color
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            text: legendItem.modelData.x
                            font.pixelSize: AppDimens.fontSmall
                            font.bold: true
                            color: AppColors.textSecondary
                        }
                    }
                }
            }
        }
    }

    // The slices follow the invoice points; each label is the state's share of all invoices.
    function rebuildSlices() {
        slices.clear();
        const pts = root.pie.points;
        const labels = root.pie.percentLabels;
        for (let i = 0; i < pts.length; ++i) {
            const s = slices.append(pts[i].x, pts[i].y === undefined ? 0 : pts[i].y);
            s.color = pts[i].color;
            s.borderColor = AppColors.white;
            s.labelVisible = root.pie.labelsShown;
            s.label = labels[i] ?? "";
            s.labelColor = AppColors.white;
            s.labelPosition = PieSlice.LabelInsideHorizontal;
        }
    }

    function sliceIndex(slice: PieSlice): int {
        for (let i = 0; i < slices.count; ++i)
            if (slices.at(i) === slice)
                return i;
        return -1;
    }

    Connections {
        target: root.pie
        function onDataChanged() {
            root.rebuildSlices();
        }
    }
    Component.onCompleted: root.rebuildSlices()
}
