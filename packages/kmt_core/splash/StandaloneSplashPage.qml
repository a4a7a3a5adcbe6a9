import QtQuick
import QtQuick.Controls
import Kmt.Core

// The splash of a feature package's stand-alone start: the application's name while the start
// runs, and why it stopped when it cannot go on.
Page {
    id: root
    objectName: "standaloneSplashPage"

    required property BoxStoreController controller

    background: Rectangle {
        color: AppColors.primary
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16

        ThemeText {
            objectName: "standaloneSplashLogo"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("label_appName")
            textStyle: Theme.DisplaySmall
            color: AppColors.white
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
