import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// Shown by the permission gate offline: only order taking and printing work without the server.
// A white box two thirds of the window high, its picture, texts and the two buttons centred in it.
DialogCustom {
    id: root
    objectName: "noInternetDialog"

    Rectangle {
        objectName: "noInternetBox"
        width: parent.width
        height: Overlay.overlay ? Overlay.overlay.height * 2 / 3 : implicitHeight
        implicitHeight: content.implicitHeight
        radius: 8
        color: AppColors.white

        Column {
            id: content
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            topPadding: 16
            bottomPadding: 16

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                height: 125
                width: 125
                sourceSize.width: 125
                sourceSize.height: 125
                fillMode: Image.PreserveAspectFit
                source: "../../resources/icons/wifi_off.svg"
            }

            Text {
                objectName: "noInternetTitle"
                width: parent.width
                padding: 16
                text: qsTrId("connectInternet_messageUseNoInternet")
                color: AppColors.black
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
                color: AppColors.black
                font.pixelSize: AppDimens.fontMedium
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }

            Row {
                x: 16
                width: parent.width - 32
                spacing: 8

                KMTButtonBorder {
                    objectName: "backButton"
                    width: (parent.width - parent.spacing) / 2
                    height: 40
                    title: "productDetail_backButton"
                    onPressed: root.buttonPressed("back", false)
                }
                KMTElevatedButton {
                    objectName: "createOrderButton"
                    width: (parent.width - parent.spacing) / 2
                    height: 40
                    title: "home_createBill"
                    fontSize: AppDimens.fontSmall
                    onPressed: root.buttonPressed("createOrder", false)
                }
            }
        }
    }
}
