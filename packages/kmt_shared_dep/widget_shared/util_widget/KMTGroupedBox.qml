import QtQuick

// One box of a group of boxes stacked into one card: rounded only at the group's ends, the top
// corners on the first box and the bottom corners on the last. A lone box is rounded all round.
Rectangle {
    id: root

    property bool roundTop: true
    property bool roundBottom: true

    // Square corners where the group goes on, drawn under the box's own children.
    Rectangle {
        visible: !root.roundTop
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Math.min(root.radius, root.height / 2)
        color: root.color
    }
    Rectangle {
        visible: !root.roundBottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.min(root.radius, root.height / 2)
        color: root.color
    }
}
