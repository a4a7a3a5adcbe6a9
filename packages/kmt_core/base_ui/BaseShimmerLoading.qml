pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core

// While the controller loads: a grey placeholder list that shimmers; otherwise the content.
Item {
    id: root

    required property BaseController controller
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
        visible: !root.controller.isLoading
    }

    Column {
        objectName: "shimmerLoading"
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        visible: root.controller.isLoading

        Repeater {
            model: 8
            delegate: Rectangle {
                width: parent.width
                height: 56
                radius: 6
                color: AppColors.shimmer
                SequentialAnimation on opacity {
                    running: root.controller.isLoading
                    loops: Animation.Infinite
                    NumberAnimation {
                        from: 1
                        to: 0.4
                        duration: 700
                    }
                    NumberAnimation {
                        from: 0.4
                        to: 1
                        duration: 700
                    }
                }
            }
        }
    }
}
