pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Report

// The two figures of the range (estimated revenue, estimated profit; a tap shows the full amount)
// and the button to the profit of each product. With fewer than two points only the button shows.
ReportCard {
    id: root

    property var points: []

    signal detail

    implicitHeight: 88
    height: implicitHeight

    Row {
        x: 20
        y: 12
        width: root.width - 40
        height: root.height - 24
        spacing: 12

        Repeater {
            model: root.points.length > 1 ? 2 : 0
            delegate: Item {
                id: figure
                required property int index
                readonly property var point: root.points[figure.index]
                readonly property color accent: figure.index === 0 ? AppColors.primary : AppColors.receiptOrange
                width: (parent.width - detailButton.width - 24) / 2
                height: parent.height

                Rectangle {
                    visible: figure.index === 1
                    width: 1
                    height: parent.height
                    color: AppColors.invoiceCheckingBackground
                }
                Row {
                    x: figure.index === 1 ? 12 : 0
                    width: figure.width - x
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    KMTIcon {
                        id: figureIcon
                        anchors.verticalCenter: parent.verticalCenter
                        name: figure.index === 0 ? "monetization_on" : "trending_up"
                        size: 32
                        color: figure.accent
                    }
                    Column {
                        width: parent.width - figureIcon.width - 8
                        Text {
                            objectName: "reportFigure_" + figure.index
                            width: parent.width
                            text: MoneyFormat.shortText(figure.point.yValue)
                            font.pixelSize: AppDimens.fontSize24
                            font.bold: true
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: AppDimens.fontSmallest
                            color: figure.accent
                        }
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            text: qsTrId(figure.index === 0 ? "report_estimated_revenue" : "report_estimated_profit")
                            font.pixelSize: AppDimens.fontSmall
                            font.bold: true
                            color: AppColors.tabUnselected
                        }
                    }
                }
                TapHandler {
                    onTapped: tip.reveal()
                }
                ToolTipText {
                    id: tip
                    objectName: "reportFigureTip_" + figure.index
                    text: MoneyFormat.fullText(figure.point.yValue)
                }
            }
        }

        Rectangle {
            id: detailButton
            objectName: "reportDetailButton"
            anchors.verticalCenter: parent.verticalCenter
            width: detailRow.implicitWidth + 24
            height: 40
            radius: 4
            color: AppColors.primary
            Row {
                id: detailRow
                anchors.centerIn: parent
                spacing: 8
                Text {
                    text: qsTrId("report_detail")
                    font.pixelSize: AppDimens.fontMedium
                    font.bold: true
                    color: AppColors.white
                }
                KMTIcon {
                    objectName: "reportDetailIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow_back"
                    size: 18
                    color: AppColors.white
                }
            }
            TapHandler {
                onTapped: root.detail()
            }
        }
    }
}
