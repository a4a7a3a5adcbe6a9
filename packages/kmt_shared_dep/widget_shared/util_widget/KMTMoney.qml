import QtQuick
import Kmt.Core
import Kmt.SharedDep

// An amount on one line: "+ " when `isPlus`, else "- " when `isMinus`, the amount formatted, then
// the currency.
Text {
    id: root

    property var amount: 0
    property bool isMinus: false
    property bool isPlus: false

    text: (root.isPlus ? "+ " : root.isMinus ? "- " : "") + CurrencyUtils.formatCurrencyForeign(Number(root.amount)) + qsTrId("bills_vnd")
    font.pixelSize: AppDimens.fontSmall
    color: AppColors.black
    horizontalAlignment: Text.AlignHCenter
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: AppDimens.fontSmallest
    elide: Text.ElideRight
}
