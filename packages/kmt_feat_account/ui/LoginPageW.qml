pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Account

// The login page, desktop and tablet layout: the form in the card of the grey frame, the app
// download hint below.
BaseView {
    id: root
    objectName: "loginPageW"
    readonly property LoginCtrl ctrl: root.controller as LoginCtrl

    BackgroundImageBingW {
        anchors.fill: parent

        Flickable {
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.implicitHeight
            clip: true

            Column {
                id: column
                width: Math.min(parent.width, 420)
                x: (parent.width - width) / 2
                spacing: 24

                LoginForm {
                    width: parent.width
                    ctrl: root.ctrl
                    onEnvSwitcherRequested: envSwitcher.showEnvSwitcher()
                }

                KMTQrCode {
                    objectName: "loginQrCode"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: LoginDimens.qrCode * AppConfig.ratioWidth
                    height: width
                    text: LoginDimens.appDownloadLink
                    color: AppColors.black
                    background: AppColors.white
                }

                ThemeText {
                    objectName: "loginDownloadApp"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTrId("login_downloadApp")
                    textStyle: Theme.BodyMedium
                }
            }
        }
    }

    // Seven quick taps on the logo with the access code on the clipboard; a choice only closes
    // the sheet, so the next login goes to the chosen server.
    EnvSwitcherSheet {
        id: envSwitcher
        tablet: true
        onSelected: envSwitcher.close()
    }
}
