import QtQuick
import Kmt.Core

// A status chip: the title centred at the small font size in its text colour, on its background,
// 25 high and 50 + 5 per character wide, corners of radius 4 with a white border.
Rectangle {
    id: root

    property string title
    property color textColor: AppColors.white
    property color backgroundColor: AppColors.failure

    width: 50 + 5 * root.title.length
    height: 25
    radius: 4
    color: root.backgroundColor
    border.color: AppColors.white
    border.width: 1

    ThemeText {
        anchors.centerIn: parent
        text: root.title
        color: root.textColor
        font.pixelSize: AppDimens.fontSize10
    }
}
