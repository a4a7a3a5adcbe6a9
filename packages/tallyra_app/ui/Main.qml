import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 1280
    height: 800
    visible: true
    title: "Tallyra"

    Component.onCompleted: ShowPopup.attach(window.contentItem)

    NavigatorHost {
        id: host
        anchors.fill: parent
        Component.onCompleted: Navigator.attach(host)
    }
}
