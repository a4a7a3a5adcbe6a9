import QtQuick
import QtQuick.Controls
import Kmt.Core

// A hidden trigger: `countReached` fires after `count` quick taps (all within 2 seconds of the
// first). The content receives no taps of its own. Without `showTapEffect` nothing shows that the
// area reacts: no ripple, no highlight, the plain cursor.
Item {
    id: root
    objectName: "clickCounterWidget"

    property int count: 7
    property bool showTapEffect: false
    default property alias content: holder.data
    readonly property alias counter: counter

    signal countReached

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    TapCounter {
        id: counter
        objectName: "tapCounter"
        count: root.count
        onCountReached: root.countReached()
    }

    Item {
        id: holder
        anchors.fill: parent
        enabled: false
    }

    ItemDelegate {
        objectName: "clickCounterArea"
        anchors.fill: parent
        visible: root.showTapEffect
        onClicked: counter.tap()
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    MouseArea {
        objectName: "clickCounterPlainArea"
        anchors.fill: parent
        visible: !root.showTapEffect
        onClicked: counter.tap()
    }
}
