pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Tallyra.App

// "/splash_app": the logo while the start-up runs; when the local store cannot be opened, the
// reason and how to go on.
Page {
    id: root
    objectName: "splashPage"
    required property BaseController controller

    background: Rectangle {
        color: AppColors.primary

        Image {
            objectName: "splashPicture"
            anchors.fill: parent
            fillMode: Image.Stretch
            // The first frame shows the page's colour and the logo only: the picture (a large
            // drawing) is asked for once that frame is on the screen, and drawn off the GUI thread,
            // at the size it fills rather than the drawing's own 1080 by 1920. It is shown once:
            // Qt's picture cache does not keep it after the splash.
            asynchronous: true
            cache: false
            source: SplashController.started ? "qrc:/Kmt/Assets/resources/images/background/tallyra1.svg" : ""
            // In the item's own units: Qt Quick draws a drawing at the screen's pixel ratio itself.
            sourceSize.width: Math.ceil(width)
            sourceSize.height: Math.ceil(height)
        }
    }

    // The logo in the centre, on a white plate so it reads on the blue picture.
    Rectangle {
        objectName: "splashLogo"
        anchors.centerIn: parent
        visible: !SplashController.failed
        width: splashLogo.width + 48
        height: splashLogo.height + 32
        radius: height / 2
        color: AppColors.white

        KMTLogo {
            id: splashLogo
            anchors.centerIn: parent
        }
    }

    Pane {
        objectName: "splashFailureCard"
        visible: SplashController.failed
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 560)
        padding: 16
        background: Rectangle {
            color: Theme.cardColor
            radius: 8
        }

        Column {
            width: parent.width
            spacing: 12

            ThemeText {
                objectName: "splashFailureTitle"
                width: parent.width
                wrapMode: Text.Wrap
                text: qsTrId("splash_storeFailedTitle")
                textStyle: Theme.TitleLarge
            }
            ThemeText {
                objectName: "splashFailureReason"
                width: parent.width
                wrapMode: Text.Wrap
                text: SplashController.failureReason
                textStyle: Theme.BodyMedium
                color: AppColors.alert
            }
            ThemeText {
                objectName: "splashFailureHint"
                width: parent.width
                wrapMode: Text.Wrap
                text: AppTranslation.text("splash_storeFailedHint", {folder: SplashController.storeFolder})
                textStyle: Theme.BodyMedium
            }
            Button {
                objectName: "splashQuitButton"
                anchors.right: parent.right
                text: qsTrId("splash_quit")
                onClicked: SplashController.quit()
            }
        }
    }
}
