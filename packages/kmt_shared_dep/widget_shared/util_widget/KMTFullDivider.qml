import QtQuick
import Kmt.Core

// A horizontal line 1 pixel thick across the full width of the window that takes no height in
// the layout (the rows of a list drawn edge to edge).
Item {
    id: root

    implicitHeight: 0
    height: 0

    Rectangle {
        objectName: "fullDividerLine"
        x: root.Window.window ? -root.mapToItem(null, 0, 0).x : 0
        width: root.Window.window ? root.Window.window.width : root.width
        height: 1
        color: AppColors.divider
    }
}
