import QtQuick
import Kmt.Core

// The framed button that sets the shared range back to today.
Rectangle {
    id: root

    signal tapped

    implicitHeight: 40
    radius: 8
    color: AppColors.white
    border.width: 1
    border.color: AppColors.primary

    Row {
        anchors.centerIn: parent
        spacing: 6
        KMTIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "refresh"
            size: 18
            color: AppColors.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("report_reset")
            font.pixelSize: AppDimens.fontSmall
            color: AppColors.primary
        }
    }
    // The reset loads the charts again: a double click loaded them twice.
    TapHandler {
        onTapped: {
            if (TapGuard.tryTap(root.objectName))
                root.tapped();
        }
    }
}
