pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Report

// Two figure cards of equal width, 24 apart: an icon in a round badge, the figure (32, bold; blue,
// then orange) above its label. A tap on a card shows its tooltip text above it.
Item {
    id: root

    property string firstIcon
    property string firstValue
    property string firstLabel
    property string firstTooltip
    property string secondIcon
    property string secondValue
    property string secondLabel
    property string secondTooltip

    implicitHeight: 96

    Repeater {
        model: [
            {
                icon: root.firstIcon,
                value: root.firstValue,
                label: root.firstLabel,
                tooltip: root.firstTooltip,
                accent: AppColors.primary,
                badge: AppColors.promotionActiveBackground
            },
            {
                icon: root.secondIcon,
                value: root.secondValue,
                label: root.secondLabel,
                tooltip: root.secondTooltip,
                accent: AppColors.receiptOrange,
                badge: AppColors.invoiceNotPublishedBackground
            }
        ]
        delegate: ReportCard {
            id: card
            required property var modelData
            required property int index
            objectName: root.objectName + "Card_" + card.index
            x: card.index * (root.width + 24) / 2
            width: (root.width - 24) / 2
            height: root.height

            Rectangle {
                id: badge
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 52
                height: 52
                radius: 26
                color: card.modelData.badge
                KMTIcon {
                    anchors.centerIn: parent
                    name: card.modelData.icon
                    size: 32
                    color: card.modelData.accent
                }
            }
            Column {
                anchors.left: badge.right
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    objectName: root.objectName + "Value_" + card.index
                    width: parent.width
                    text: card.modelData.value
                    font.pixelSize: AppDimens.fontSize32
                    font.bold: true
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: AppDimens.fontSmall
                    color: card.modelData.accent
                }
                Text {
                    width: parent.width
                    text: card.modelData.label
                    font.pixelSize: AppDimens.fontSmall
                    font.bold: true
                    color: AppColors.textSecondary
                    elide: Text.ElideRight
                }
            }
            TapHandler {
                onTapped: tip.reveal()
            }
            ToolTipText {
                id: tip
                objectName: root.objectName + "Tip_" + card.index
                text: card.modelData.tooltip
            }
        }
    }
}
