import QtQuick
import QtQuick.Controls

// A picture from the network, clipped to rounded corners. A blank address or a failed load
// shows `errorView`; while loading, a ring shows the share received.
Item {
    id: root

    property string url
    property real radius: 8
    property Component errorView: null

    readonly property bool blank: root.url.trim() === ""
    readonly property bool failed: root.blank || picture.status === Image.Error

    implicitWidth: 50
    implicitHeight: 50

    Rectangle {
        id: mask
        anchors.fill: parent
        radius: root.radius
        clip: true
        color: "transparent"

        Image {
            id: picture
            objectName: "networkPicture"
            anchors.fill: parent
            visible: !root.failed
            source: root.blank ? "" : root.url
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: true
        }
    }

    BusyIndicator {
        objectName: "networkPictureProgress"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height, 32)
        height: width
        visible: !root.failed && picture.status === Image.Loading
        running: visible
    }

    Loader {
        objectName: "networkPictureError"
        anchors.fill: parent
        active: root.failed
        sourceComponent: root.errorView
    }
}
