import QtQuick
import Kmt.HttpLog

// The floating "Show log" button: a red circle that follows a drag and always stays one point
// inside the window's edges.
Rectangle {
    id: root
    objectName: "httpLogFloatingButton"

    property real offsetX: 30
    property real offsetY: 100
    // The window's size, whatever the size of the item it was put in.
    readonly property real areaWidth: root.Window.width
    readonly property real areaHeight: root.Window.height

    signal tapped

    function clamp(value, low, high) {
        return Math.max(low, Math.min(value, high));
    }

    width: LogStyle.buttonSize
    height: LogStyle.buttonSize
    radius: width / 2
    color: LogStyle.red
    x: root.clamp(root.offsetX, 1, Math.max(1, root.areaWidth - root.width))
    y: root.clamp(root.offsetY, 1, Math.max(1, root.areaHeight - root.height))

    Text {
        anchors.centerIn: parent
        text: "Show log"
        font: LogStyle.defText
        color: LogStyle.white
    }

    DragHandler {
        id: drag
        target: null
        property real startX: 0
        property real startY: 0
        onActiveChanged: {
            if (active) {
                startX = root.x;
                startY = root.y;
            }
        }
        onTranslationChanged: {
            if (active) {
                root.offsetX = root.clamp(startX + translation.x, 1, Math.max(1, root.areaWidth - root.width));
                root.offsetY = root.clamp(startY + translation.y, 1, Math.max(1, root.areaHeight - root.height));
            }
        }
    }
    TapHandler {
        onTapped: root.tapped()
    }
}
