import QtQuick
import Kmt.Core

// The "KM" badge of a promotion.
Rectangle {
    width: 30
    height: 20
    radius: 8
    color: AppColors.successLight
    ThemeText {
        anchors.centerIn: parent
        text: "KM"
        color: AppColors.alert
        font.pixelSize: AppDimens.fontSize10
    }
}
