import QtQuick
import Kmt.Core

// An empty column: the kitchen icon and "nothing to prepare" or "nothing to serve".
Column {
    id: root

    property bool preparation: true

    spacing: 8

    KMTIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        size: 73
        name: "soup_kitchen"
        color: AppColors.tabInactive
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTrId(root.preparation ? "processing_emptyPrepair" : "processing_emptyDone")
        font.pixelSize: AppDimens.fontSmall
        color: AppColors.textSecondary
    }
}
