pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Report

// The bill chart: in simple mode (home) the period's bill count and "create an order"; in full
// mode all bills and those being processed side by side.
KMTCardBase {
    id: root

    required property FlatChartController controller
    property bool simpleMode: true
    property ChartFilterController filterController: null

    signal titleTapped
    signal createBill

    objectName: "homeBillChart"
    implicitHeight: column.implicitHeight + 16

    ColumnLayout {
        id: column
        x: 8
        y: 8
        width: root.width - 16
        spacing: 8

        HomeChartTitle {
            Layout.fillWidth: true
            title: "home_homeBill"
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

        LoadingCircleView {
            visible: !root.simpleMode
            controller: root.controller
            Layout.fillWidth: true
            Layout.preferredHeight: root.simpleMode ? 0 : 60

            Row {
                id: figures
                anchors.fill: parent
                Repeater {
                    model: root.controller.points
                    // Sized by the row's id, not `parent`: a reorder of the charts tears the
                    // figures down, and a torn-down figure has no parent left.
                    delegate: Column {
                        id: flatItem
                        required property var modelData
                        required property int index
                        width: figures.width / 2
                        Text {
                            objectName: "billFigure_" + flatItem.index
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: MoneyFormat.shortText(flatItem.modelData.yValue)
                            font.pixelSize: AppDimens.fontSize24
                            font.bold: true
                            color: flatItem.modelData.color
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: flatItem.modelData.xValue
                            font.pixelSize: AppDimens.fontSmallest
                            color: AppColors.textSecondary
                        }
                    }
                }
            }
        }

        HomeChartButton {
            objectName: "billCreateFull"
            visible: !root.simpleMode
            label: "home_createBill"
            Layout.fillWidth: true
            onActivated: root.createBill()
        }

        RowLayout {
            visible: root.simpleMode
            Layout.fillWidth: true
            spacing: 8

            KMTIcon {
                name: "storefront"
                color: AppColors.success
                size: AppDimens.fontSize24
            }
            Text {
                objectName: "billSimpleFigure"
                // A long figure ("no data") takes a second line rather than push the link out of
                // the card or run into "(Tổng số)" after it. Its room is its width rounded up: the
                // layout gives whole pixels, and a fraction short of the text elides a short
                // figure to "…".
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.maximumWidth: Math.ceil(implicitWidth)
                text: MoneyFormat.shortText(root.controller.points.length > 0 ? root.controller.points[0].yValue : undefined)
                font.pixelSize: AppDimens.fontBig
                font.bold: true
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: AppColors.black
            }
            Text {
                objectName: "billSimpleUnit"
                text: "(" + qsTrId("bills_totalBill") + ")"
                font.pixelSize: AppDimens.fontSmallest
                color: AppColors.textSecondary
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "billCreateSimple"
                text: qsTrId("home_createBill")
                color: AppColors.primary
                font.pixelSize: AppDimens.fontSmall
                font.bold: true
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.createBill()
                }
            }
        }
    }
}
