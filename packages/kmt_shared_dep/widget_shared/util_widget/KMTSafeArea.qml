import QtQuick
import Kmt.Core

// The child kept clear of the system's bars, with at least `miniumBottom` free at the bottom, on
// the given background. A desktop window has no system insets of its own, so the minimum is what
// remains.
Rectangle {
    id: root

    default property alias content: holder.data
    property real miniumBottom: 12
    // The system's own insets; a platform that reports them sets these.
    property real insetTop: 0
    property real insetBottom: 0

    color: AppColors.white

    Item {
        id: holder
        objectName: "safeAreaContent"
        anchors.fill: parent
        anchors.topMargin: root.insetTop
        anchors.bottomMargin: Math.max(root.miniumBottom, root.insetBottom)
    }
}
