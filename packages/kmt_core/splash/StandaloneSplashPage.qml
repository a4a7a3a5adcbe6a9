import QtQuick
import QtQuick.Controls
import Kmt.Core

// The splash of a feature package's stand-alone start: the logo on the splash picture while the
// start runs, and why it stopped when it cannot go on.
Page {
    id: root
    objectName: "standaloneSplashPage"

    required property BoxStoreController controller

    // The shell's splash picture, and the logo on it; the assets live in the program's resources.
    background: Rectangle {
        color: AppColors.primary

        Image {
            objectName: "standaloneSplashPicture"
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            source: "qrc:/Kmt/Assets/resources/images/background/tallyra1.svg"
            sourceSize.width: 1080
            sourceSize.height: 1920
        }
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16

        // On a white plate so it reads on the blue picture, as on the shell's splash.
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: logo.width + 48
            height: logo.height + 32
            radius: height / 2
            color: AppColors.white

            Image {
                id: logo
                objectName: "standaloneSplashLogo"
                anchors.centerIn: parent
                height: 50
                width: 50 * 3.4
                fillMode: Image.PreserveAspectFit
                source: "qrc:/Kmt/Assets/resources/icons/logo_tallyra.svg"
                sourceSize.width: Math.ceil(logo.width * Screen.devicePixelRatio)
                sourceSize.height: Math.ceil(logo.height * Screen.devicePixelRatio)
                smooth: true
            }
        }
        ThemeText {
            objectName: "standaloneSplashFailure"
            visible: root.controller.failureText !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.controller.failureText
            textStyle: Theme.BodyLarge
            color: AppColors.white
        }
    }
}
