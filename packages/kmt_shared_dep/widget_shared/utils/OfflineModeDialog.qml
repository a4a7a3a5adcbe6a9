import QtQuick
import QtQuick.Controls
import Kmt.Core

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
        color: AppColors.failure
        font.pixelSize: AppDimens.fontMedium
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
        font.pixelSize: AppDimens.fontMedium
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Rectangle {
        width: parent.width
        height: 1
        color: AppColors.divider
    }

    DialogButton {
        objectName: "offlineModeButton"
        width: parent.width
        height: 50
        label: "connectInternet_offlineMode"
        color: AppColors.primary
        onActivated: byKey => root.buttonPressed("offlineMode", byKey)
    }
}
