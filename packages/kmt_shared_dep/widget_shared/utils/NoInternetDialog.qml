import QtQuick
import QtQuick.Controls

// Shown by the permission gate offline: only order taking and printing work without the server.
DialogCustom {
    id: root
    objectName: "noInternetDialog"

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 96
        height: 96
        sourceSize: Qt.size(96, 96)
        source: "../../resources/icons/wifi_off.svg"
    }

    Text {
        objectName: "noInternetTitle"
        width: parent.width
        padding: 16
        text: qsTrId("connectInternet_messageUseNoInternet")
        font.pixelSize: 18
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
        font.pixelSize: 16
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
            color: Qt.rgba(0, 0, 0, 0.54)
            onActivated: byKey => root.buttonPressed("back", byKey)
        }
        DialogButton {
            objectName: "createOrderButton"
            width: parent.width / 2
            height: parent.height
            label: "home_createBill"
            color: "#0074BD"
            onActivated: byKey => root.buttonPressed("createOrder", byKey)
        }
    }
}
