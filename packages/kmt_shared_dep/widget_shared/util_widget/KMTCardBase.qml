import QtQuick
import Kmt.Core

// A white card with rounded corners and a thin border.
Rectangle {
    id: root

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
