import QtQuick
import Kmt.Core

// The app bar's action button of the order-taking screens and the pages that share their look
// (the tables page, the warehouse): the icon in a 40 by 40 white circle with 8 pixels of room on
// its right. A tap emits `tapped`, through the shared tap guard.
Item {
    id: root

    property string icon
    property color iconColor: AppColors.primary

    // The shared tap guard's action id: a second tap within its window is dropped.
    property string tapId: root.objectName + "/" + root.icon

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

    GuardedTapArea {
        anchors.fill: circle
        tapId: root.tapId
        onTapped: root.tapped()
    }
}
