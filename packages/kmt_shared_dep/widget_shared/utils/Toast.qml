import QtQuick
import QtQuick.Controls
import Kmt.Core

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
        color: AppColors.black
        radius: 8
    }
    contentItem: Text {
        text: root.text
        color: AppColors.white
        font.pixelSize: AppDimens.fontSmall
    }
    Timer {
        interval: 2000
        running: root.opened
        onTriggered: root.close()
    }
}
