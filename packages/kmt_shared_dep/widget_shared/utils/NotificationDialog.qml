import QtQuick
import Kmt.Core
import Kmt.SharedDep

// A notice, and the error popup: an icon telling the kind of error, the message and "Đóng".
DialogCustom {
    id: root
    objectName: "notificationDialog"

    property string message
    property int iconKind: PopupIcon.Bell

    DialogIcon {
        objectName: "dialogIcon"
        anchors.horizontalCenter: parent.horizontalCenter
        kind: root.iconKind
        size: 40
        topPadding: 16
    }

    MessageBox {
        width: parent.width
        text: root.message
    }

    Rectangle {
        width: parent.width
        height: 1
        color: AppColors.divider
    }

    DialogButton {
        objectName: "closeButton"
        width: parent.width
        label: "label_close"
        color: AppColors.primary
        onActivated: byKey => root.buttonPressed("close", byKey)
    }
}
