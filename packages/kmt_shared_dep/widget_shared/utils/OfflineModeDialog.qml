import QtQuick
import QtQuick.Controls

// Shown when the server is lost on a feature page: go on offline, or wait for the connection
// (the connectivity monitor closes it when the server answers again). The back key leaves it open.
DialogCustom {
    id: root
    objectName: "offlineModeDialog"
    isActiveBack: false

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 32
        height: 32
        running: root.visible
    }

    Text {
        objectName: "offlineMessage"
        width: parent.width
        padding: 16
        text: qsTrId("connectInternet_messageUseNoInternet")
        color: "#CCEF4444"
        font.pixelSize: 16
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Text {
        objectName: "offlineContent"
        width: parent.width
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 16
        text: qsTrId("connectInternet_offlineContent")
        font.pixelSize: 16
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Rectangle {
        width: parent.width
        height: 1
        color: "#E0E0E0"
    }

    DialogButton {
        objectName: "offlineModeButton"
        width: parent.width
        height: 50
        label: "connectInternet_offlineMode"
        color: "#0074BD"
        onActivated: byKey => root.buttonPressed("offlineMode", byKey)
    }
}
