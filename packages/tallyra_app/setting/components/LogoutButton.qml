import QtQuick
import QtQuick.Controls
import Kmt.Core
import Tallyra.App

// "Đăng xuất": outlined blue on phones, white on the tablet's blue app bar. Asks first.
ItemDelegate {
    id: root

    required property SettingCtrl ctrl
    property bool barStyle: false

    onClicked: root.ctrl.funcLogout()
    background: Rectangle {
        radius: 10
        color: "transparent"
        border.color: root.barStyle ? "transparent" : AppColors.primary
    }
    contentItem: Row {
        spacing: 6
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("profile_logout")
            font.bold: true
            font.pixelSize: AppDimens.fontMedium
            color: root.barStyle ? AppColors.white : AppColors.primary
        }
        KMTIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "logout"
            size: AppDimens.fontBiggest
            color: root.barStyle ? AppColors.white : AppColors.primary
        }
    }
}
