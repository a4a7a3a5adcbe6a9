import QtQuick
import Kmt.Core

// The desktop and tablet frame of the recovery and sign-up pages: the content scrolls in a centred
// column inside the grey frame's card.
Item {
    id: root
    default property alias body: column.data

    BackgroundImageBingW {
        anchors.fill: parent

        Flickable {
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.implicitHeight
            clip: true

            Column {
                id: column
                width: Math.min(parent.width, 480)
                x: (parent.width - width) / 2
                spacing: 16
            }
        }
    }
}
