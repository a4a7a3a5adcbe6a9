import QtQuick
import Kmt.Core

// The VAT tag of an order line: the text in a small box with a thin blue border.
Rectangle {
    id: root

    property string text

    implicitWidth: label.implicitWidth + 8
    implicitHeight: label.implicitHeight + 2
    radius: 4
    color: "transparent"
    border.width: 1
    border.color: AppColors.primaryHalf

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        font.pixelSize: AppDimens.fontSize10
        color: AppColors.black
        opacity: 0.54
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: AppDimens.fontSize8
    }
}
