import QtQuick
import Kmt.Core

// The frame of a card row and of the detail's form: a white card with corner radius 8, no
// shadow, and a border in `colorBorder` (white, so unseen, when none is given).
Rectangle {
    id: root

    default property alias content: holder.data
    property color colorBorder: AppColors.white
    property real padding: 8

    implicitHeight: holder.childrenRect.height + 2 * root.padding
    radius: 8
    color: AppColors.white
    border.width: 1
    border.color: root.colorBorder

    Item {
        id: holder
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: root.height - 2 * root.padding
    }
}
