pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtCharts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Report

// The invoice chart: in simple mode the period's invoice total and "view all"; in full mode a
// doughnut of the invoices by state with the total in its hole and a legend below.
KMTCardBase {
    id: root

    required property PieChartController controller
    property bool simpleMode: true
    property bool tablet: false
    property ChartFilterController filterController: null

    signal titleTapped
    signal viewAll

    objectName: "homePieChart"
    implicitWidth: 360
    implicitHeight: root.simpleMode ? 106 : 488

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        HomeChartTitle {
            Layout.fillWidth: true
            title: "home_invoice"
            unit: "home_quantity"
            simpleMode: root.simpleMode
            filterController: root.filterController
            onTapped: {
                if (root.simpleMode)
                    root.titleTapped();
                else
                    root.controller.refetch();
            }
        }

        // The doughnut keeps its height; the gap below takes what the card has left.
        LoadingCircleView {
            objectName: "invoiceDoughnutArea"
            visible: !root.simpleMode
            controller: root.controller
            Layout.fillWidth: true
            Layout.preferredHeight: 400

            ChartView {
                id: chart
                objectName: "invoiceDoughnut"
                anchors.fill: parent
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
                        objectName: "invoiceHoleTotal"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: root.controller.total
                        font.pixelSize: AppDimens.fontBiggest
                        font.bold: true
                        color: AppColors.black
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTrId("home_invoiceTotal")
                        font.pixelSize: AppDimens.fontSmallest
                        color: AppColors.textSecondary
                    }
                }
            }

            // A tapped slice tells its state and count.
            ToolTipText {
                id: sliceTip
                objectName: "invoiceSliceTip"
                x: (chart.width - sliceTip.width) / 2
                y: 8

                function revealSlice(index: int): void {
                    const pts = root.controller.points;
                    if (index < 0 || index >= pts.length)
                        return;
                    sliceTip.text = pts[index].x + ": " + (pts[index].y === undefined ? 0 : pts[index].y);
                    sliceTip.reveal();
                }
            }

            // The legend: the states in their colours, wrapping.
            Flow {
                anchors.bottom: parent.bottom
                width: parent.width
                spacing: 12
                Repeater {
                    model: root.controller.points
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
                            font.pixelSize: AppDimens.fontSmallest
                            font.bold: true
                            color: AppColors.textSecondary
                        }
                    }
                }
            }
        }

        Item {
            visible: !root.simpleMode
            Layout.fillHeight: true
        }

        HomeChartButton {
            objectName: "invoiceViewAllFull"
            visible: !root.simpleMode
            label: "home_viewAll"
            Layout.fillWidth: true
            onActivated: root.viewAll()
        }

        RowLayout {
            visible: root.simpleMode
            Layout.fillWidth: true
            spacing: 8

            KMTIcon {
                name: "shopping_bag"
                color: AppColors.primary
                size: AppDimens.fontSize24
            }
            Text {
                objectName: "invoiceSimpleTotal"
                text: root.controller.total
                font.pixelSize: AppDimens.fontBig
                font.bold: true
                color: AppColors.black
            }
            Text {
                text: "(" + qsTrId("bills_totalBill") + ")"
                font.pixelSize: AppDimens.fontSmallest
                color: AppColors.textSecondary
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "invoiceViewAllSimple"
                text: qsTrId("home_viewAll")
                color: AppColors.primary
                font.pixelSize: AppDimens.fontSmall
                font.bold: true
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.viewAll()
                }
            }
        }
    }

    // The doughnut's slices follow the controller's points; labels show the counts only when
    // the summary has a count to show.
    function rebuildSlices() {
        if (root.simpleMode)
            return;
        slices.clear();
        const pts = root.controller.points;
        for (let i = 0; i < pts.length; ++i) {
            const s = slices.append(pts[i].x, pts[i].y === undefined ? 0 : pts[i].y);
            s.color = pts[i].color;
            s.borderColor = AppColors.white;
            s.labelVisible = root.controller.labelsShown;
            s.label = pts[i].y === undefined ? "" : String(pts[i].y);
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
        target: root.controller
        function onDataChanged() {
            root.rebuildSlices();
        }
    }
    Component.onCompleted: root.rebuildSlices()
}
