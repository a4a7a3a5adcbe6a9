import QtQuick
import Kmt.Core
import Kmt.Feat.Bill

// The "KM" badge of a promotion: dark orange on light orange.
Rectangle {
    width: 30
    height: 20
    radius: 8
    color: OrderLineViews.promotionBadgeBackground()
    ThemeText {
        anchors.centerIn: parent
        text: "KM"
        color: AppColors.highlightText
        font.pixelSize: AppDimens.fontSize10
    }
}
