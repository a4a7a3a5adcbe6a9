import QtQuick
import QtQuick.Controls

// A short toast at the bottom: white text on black, gone after two seconds.
Popup {
    id: root
    objectName: "toast"

    property string text

    x: ((parent ? parent.width : 0) - width) / 2
    y: (parent ? parent.height : 0) - height - 48
    padding: 10
    closePolicy: Popup.NoAutoClose

    background: Rectangle {
        color: "black"
        radius: 8
    }
    contentItem: Text {
        text: root.text
        color: "white"
        font.pixelSize: 14
    }
    Timer {
        interval: 2000
        running: root.opened
        onTriggered: root.close()
    }
}
