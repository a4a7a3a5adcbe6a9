import QtQuick
import Kmt.Core

// The phone frame of the account pages: a white page around its content.
Rectangle {
    id: root
    default property alias content: holder.data

    color: AppColors.white

    Item {
        id: holder
        anchors.fill: parent
    }
}
