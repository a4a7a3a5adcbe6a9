import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Account

// The desktop and tablet frame of the account pages: a light grey page with a blue band at the
// top right, the dot picture at the centre left, the maker's notice at the bottom left and the
// content in a rounded card with a blue shadow. A desktop device adds the large side picture and
// the credits; a handheld tablet has the bottom picture instead.
Rectangle {
    id: root
    default property alias content: holder.data
    property bool desktop: AppConfig.isWinDevice()

    readonly property string pictures: "qrc:/Kmt/Assets/resources/images/background/"
    readonly property size cardDesign: LoginDimens.card(true, root.desktop)

    color: AppColors.lightGrey

    Rectangle {
        id: band
        anchors.top: parent.top
        anchors.right: parent.right
        width: parent.width * 0.35
        height: parent.height
        color: AppColors.primary
    }

    KMTFittedPicture {
        objectName: "loginDots"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: GetSizeDesignScreen.w(LoginDimens.dotsSize().width)
        height: width
        picture: root.pictures + "bg_dot.svg"
    }

    KMTFittedPicture {
        objectName: "loginSidePicture"
        visible: root.desktop
        anchors.horizontalCenter: band.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: parent.height * 0.08
        width: Math.min(band.width - 32, GetSizeDesignScreen.w(LoginDimens.sidePictureSize().width))
        height: width * LoginDimens.sidePictureSize().height / LoginDimens.sidePictureSize().width
        fillMode: Image.PreserveAspectFit
        picture: root.desktop ? root.pictures + "bg_win.svg" : ""
    }

    KMTFittedPicture {
        objectName: "loginCredits"
        visible: root.desktop
        anchors.horizontalCenter: band.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(band.width - 32, GetSizeDesignScreen.w(LoginDimens.creditsSize().width))
        height: width * LoginDimens.creditsSize().height / LoginDimens.creditsSize().width
        fillMode: Image.PreserveAspectFit
        picture: root.desktop ? root.pictures + "bg_credits.svg" : ""
    }

    KMTFittedPicture {
        objectName: "loginBottomPicture"
        visible: !root.desktop
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: parent.width
        height: width * LoginDimens.bottomPictureSize().height / LoginDimens.bottomPictureSize().width
        fillMode: Image.PreserveAspectCrop
        picture: root.desktop ? "" : root.pictures + "login_bottom.svg"
    }

    ThemeText {
        objectName: "loginCopyRight"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 16
        text: qsTrId("login_copyRight")
        textStyle: Theme.BodySmall
    }

    // The blue shadow under the card.
    Rectangle {
        anchors.fill: card
        anchors.topMargin: 6
        anchors.bottomMargin: -6
        anchors.leftMargin: -2
        anchors.rightMargin: -2
        radius: card.radius + 2
        color: AppColors.primary
        opacity: 0.18
    }

    Rectangle {
        id: card
        objectName: "accountCard"
        // On a desktop device the card keeps clear of the band and its pictures.
        readonly property real room: root.desktop ? root.width - band.width : root.width
        x: Math.max(16, (room - width) / 2)
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(room - 32, GetSizeDesignScreen.w(root.cardDesign.width))
        height: Math.min(parent.height - 64, GetSizeDesignScreen.h(root.cardDesign.height))
        radius: 16
        color: AppColors.white
        border.color: AppColors.borderLightPrimaryColor

        Item {
            id: holder
            anchors.fill: parent
            anchors.margins: 24
        }
    }
}
