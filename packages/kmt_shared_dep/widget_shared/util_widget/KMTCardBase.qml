pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core

// The child on a card: the background colour, a 1-pixel border in `colorBorder` (white unless
// given), rounded corners and, with `getShadow`, one soft shadow of blur radius 3 all around
// without offset.
Item {
    id: root

    default property alias content: holder.data
    property color backgroundColor: AppColors.white
    property real borderRadius: 8
    property color colorBorder: AppColors.white
    property bool getShadow: true
    property color shadowColor: AppColors.black
    // The shadow colour's strength at the card's edge (black at 54 % by default).
    property real shadowOpacity: 0.54

    // The shadow: three rings fading outwards stand in for a blur of radius 3.
    Repeater {
        model: root.getShadow ? 3 : 0
        delegate: Rectangle {
            required property int index
            objectName: "cardShadow"
            anchors.fill: parent
            anchors.margins: -(index + 1)
            radius: root.borderRadius + index + 1
            color: "transparent"
            border.width: 1
            border.color: root.shadowColor
            opacity: root.shadowOpacity * (3 - index) / 12
        }
    }

    Rectangle {
        id: card
        objectName: "cardBox"
        anchors.fill: parent
        color: root.backgroundColor
        radius: root.borderRadius
        border.width: 1
        border.color: root.colorBorder

        Item {
            id: holder
            anchors.fill: parent
        }
    }
}
