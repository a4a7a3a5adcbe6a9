import QtQuick
import Kmt.Core

// The phone frame of the recovery and sign-up pages: a white page with the content scrolling in a
// column of the page's width less the margins.
Item {
    id: root
    default property alias body: column.data

    BackgroundImage {
        anchors.fill: parent

        Flickable {
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.implicitHeight + 48
            clip: true

            Column {
                id: column
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 16
            }
        }
    }
}
