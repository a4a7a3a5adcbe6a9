pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The gifts of a promotion, one row each: the "KM" badge, the count and the name on the left
// half; the price before the promotion struck through and the price the buyer pays on the right.
// Shared by the order panel's lines and the voucher page's cards; nothing shows without a gift.
Column {
    id: root
    // Rows as the line views build them: {name, quantity, amount, price}.
    property var rows: []
    property string namePrefix: "giftRow"

    visible: root.rows.length > 0
    spacing: 4

    Repeater {
        model: root.rows
        delegate: Item {
            id: giftRow
            required property int index
            required property var modelData
            objectName: root.namePrefix + giftRow.index
            width: root.width
            height: Math.max(left.implicitHeight, right.implicitHeight)
            Row {
                id: left
                width: parent.width / 2
                spacing: 4
                PromotionBadge {
                    anchors.verticalCenter: parent.verticalCenter
                }
                ThemeText {
                    objectName: root.namePrefix + "Name" + giftRow.index
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 34
                    text: "x" + giftRow.modelData.quantity + " " + giftRow.modelData.name
                    wrapMode: Text.Wrap
                }
            }
            Column {
                id: right
                anchors.right: parent.right
                width: parent.width / 2
                ThemeText {
                    anchors.right: parent.right
                    text: CurrencyUtils.formatCurrencyForeign(giftRow.modelData.amount) + qsTrId("bills_vnd")
                    font.strikeout: true
                    color: AppColors.textSecondary
                }
                ThemeText {
                    objectName: root.namePrefix + "Price" + giftRow.index
                    anchors.right: parent.right
                    text: CurrencyUtils.formatCurrencyForeign(giftRow.modelData.price)
                    color: AppColors.highlightText
                }
            }
        }
    }
}
