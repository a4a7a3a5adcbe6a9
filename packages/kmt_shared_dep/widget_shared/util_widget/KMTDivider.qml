import QtQuick
import Kmt.Core

// A horizontal divider: `height` of room (1), a line `thickness` thick (1) in `color`, inset by
// `indent` at the start and `endIndent` at the end.
Item {
    id: root

    property color color: AppColors.divider
    property real indent: 0
    property real endIndent: 1
    property real thickness: 1

    implicitHeight: 1

    Rectangle {
        objectName: "dividerLine"
        x: root.indent
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - root.indent - root.endIndent)
        height: root.thickness
        color: root.color
    }
}
