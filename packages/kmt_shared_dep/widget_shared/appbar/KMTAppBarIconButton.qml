import QtQuick
import Kmt.Core

// The app bar's action button of the order-taking screens and the pages that share their look
// (the tables page, the warehouse): the icon in a 40 by 40 white circle with 8 pixels of room on
// its right. A tap emits `tapped`.
Item {
    id: root

    property string icon
    property color iconColor: AppColors.primary

    signal tapped

    implicitWidth: 40 + 8
    implicitHeight: 40

    Rectangle {
        id: circle
        objectName: root.objectName + "Circle"
        width: 40
        height: 40
        radius: 20
        color: AppColors.white

        KMTIcon {
            anchors.centerIn: parent
            name: root.icon
            size: 24
            color: root.iconColor
        }
    }

    MouseArea {
        anchors.fill: circle
        onClicked: root.tapped()
    }
}
