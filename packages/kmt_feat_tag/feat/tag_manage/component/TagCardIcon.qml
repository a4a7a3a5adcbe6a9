import QtQuick
import Kmt.Core

// The card mark that opens every card row: the card picture in a light blue circle.
Rectangle {
    id: root

    property real size: 40

    width: root.size
    height: root.size
    radius: root.size / 2
    color: AppColors.lightColor

    Image {
        anchors.centerIn: parent
        width: root.size * 0.55
        height: root.size * 0.55
        sourceSize.width: width
        sourceSize.height: height
        source: "qrc:/Kmt/Assets/resources/icon_figma/fluent_card-ui-20-filled.svg"
    }
}
