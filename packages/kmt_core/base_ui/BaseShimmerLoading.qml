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

    ShimmerPlaceholder {
        objectName: "shimmerLoading"
        anchors.fill: parent
        visible: root.controller.isLoading
    }
}
