import QtQuick
import Kmt.Core

// A framed card of the report pages: white, a thin grey border, corners of radius 8.
Rectangle {
    default property alias content: holder.data

    color: AppColors.white
    radius: 8
    border.width: 1
    border.color: AppColors.divider

    Item {
        id: holder
        anchors.fill: parent
    }
}
