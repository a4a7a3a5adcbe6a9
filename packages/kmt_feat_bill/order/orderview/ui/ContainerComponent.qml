import QtQuick

// A box of one colour with its own radius for the upper and the lower corners (0 keeps them
// square): the cards of the bill detail and the offline page.
Rectangle {
    id: root

    property real topRadius: 0
    property real bottomRadius: 0
    default property alias content: holder.data

    radius: Math.max(root.topRadius, root.bottomRadius)

    // Squares the corners that keep a smaller radius.
    Rectangle {
        visible: root.topRadius < root.radius
        width: parent.width
        height: root.radius
        anchors.top: parent.top
        color: root.color
    }
    Rectangle {
        visible: root.bottomRadius < root.radius
        width: parent.width
        height: root.radius
        anchors.bottom: parent.bottom
        color: root.color
    }
    Item {
        id: holder
        anchors.fill: parent
    }
}
