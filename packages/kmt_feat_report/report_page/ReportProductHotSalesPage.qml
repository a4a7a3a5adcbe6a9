pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Report

// The best sellers on phones, below the revenue chart: the title (a tap opens the profit of each
// product), the two order chips and the list, which keeps its rows while a new order loads.
Column {
    id: root

    required property ProductHotSalesController controller

    signal openAll

    // Names are shown as styled text: their own markup characters stay text.
    function escaped(text: string): string {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }

    spacing: 10

    Item {
        objectName: "hotSalesHeader"
        width: root.width
        height: 28
        Text {
            anchors.left: parent.left
            anchors.right: allRow.left
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("report_product_hot_sales_stats_title")
            font.pixelSize: AppDimens.fontMedium
            color: AppColors.black
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: AppDimens.fontSmallest
            elide: Text.ElideRight
        }
        Row {
            id: allRow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: qsTrId("report_product_hot_sales_stats_all")
                font.pixelSize: AppDimens.fontSmall
                color: AppColors.primary
                elide: Text.ElideRight
            }
            KMTIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "arrow_forward_ios"
                size: 12
                color: AppColors.primary
            }
        }
        TapHandler {
            onTapped: root.openAll()
        }
    }

    Flow {
        width: root.width
        spacing: 4
        Repeater {
            model: root.controller.typeNames
            delegate: Rectangle {
                id: chip
                required property string modelData
                required property int index
                readonly property bool chosen: root.controller.type === chip.index
                objectName: "hotSalesChip_" + chip.index
                width: Math.min(root.width, chipText.implicitWidth + 24)
                height: 32
                radius: 16
                color: chip.chosen ? AppColors.chipColorTheme : "transparent"
                border.width: 1
                border.color: chip.chosen ? AppColors.primary : AppColors.chipColorTheme
                Text {
                    id: chipText
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, root.width - 24)
                    elide: Text.ElideRight
                    text: chip.modelData
                    font.pixelSize: AppDimens.fontMedium
                    color: AppColors.textPrimary
                }
                TapHandler {
                    onTapped: {
                        if (!chip.chosen)
                            root.controller.setType(chip.index);
                    }
                }
            }
        }
    }

    Text {
        objectName: "hotSalesPhoneEmpty"
        visible: !root.controller.hasData
        width: root.width
        topPadding: 20
        bottomPadding: 20
        horizontalAlignment: Text.AlignHCenter
        text: qsTrId("label_dataEmpty")
        font.pixelSize: AppDimens.fontMedium
        color: AppColors.textSecondary
    }

    Repeater {
        model: root.controller.hasData ? root.controller.rows : []
        delegate: Item {
            id: line
            required property var modelData
            required property int index
            objectName: "hotSalesLine_" + line.index
            width: root.width
            height: Math.max(nameText.implicitHeight, figures.implicitHeight) + 24
            Text {
                id: nameText
                objectName: "hotSalesLineName_" + line.index
                y: 12
                width: line.width * 3 / 5
                textFormat: Text.StyledText
                // The unit in bold, in the secondary black; the name in black.
                text: "<b><font color=\"" + AppColors.textSecondary + "\">[" + root.escaped(line.modelData.unit) + "] </font></b>" + root.escaped(line.modelData.name)
                font.pixelSize: AppDimens.fontSmall
                color: AppColors.black
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Column {
                id: figures
                y: 12
                anchors.right: parent.right
                Text {
                    objectName: "hotSalesLineAmount_" + line.index
                    anchors.right: parent.right
                    text: line.modelData.amount
                    font.pixelSize: AppDimens.fontSmall
                    color: AppColors.teal
                }
                Text {
                    anchors.right: parent.right
                    text: "x " + line.modelData.quantity
                    font.pixelSize: AppDimens.fontSmall
                    color: AppColors.primary
                }
            }
        }
    }
}
