import QtQuick
import Kmt.Core

// Shown by the permission gate offline: only order taking and printing work without the server.
DialogCustom {
    id: root
    objectName: "noInternetDialog"

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 96
        height: 96
        sourceSize.width: 96
        sourceSize.height: 96
        source: "../../resources/icons/wifi_off.svg"
    }

    Text {
        objectName: "noInternetTitle"
        width: parent.width
        padding: 16
        text: qsTrId("connectInternet_messageUseNoInternet")
        font.pixelSize: AppDimens.fontBig
        font.bold: true
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Text {
        objectName: "noInternetRecommend"
        width: parent.width
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 16
        text: qsTrId("connectInternet_modeNoInternetRecommend")
        font.pixelSize: AppDimens.fontMedium
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Row {
        width: parent.width
        height: 50

        DialogButton {
            objectName: "backButton"
            width: parent.width / 2
            height: parent.height
            label: "productDetail_backButton"
            color: AppColors.textSecondary
            onActivated: byKey => root.buttonPressed("back", byKey)
        }
        DialogButton {
            objectName: "createOrderButton"
            width: parent.width / 2
            height: parent.height
            label: "home_createBill"
            color: AppColors.primary
            onActivated: byKey => root.buttonPressed("createOrder", byKey)
        }
    }
}
