pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Account

// The login page, phone layout: the form on a white page, the contact links below.
BaseView {
    id: root
    objectName: "loginPageM"
    readonly property LoginCtrl ctrl: root.controller as LoginCtrl

    BackgroundImage {
        anchors.fill: parent

        Flickable {
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.implicitHeight + 48
            clip: true

            Column {
                id: column
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 24

                LoginForm {
                    width: parent.width
                    ctrl: root.ctrl
                    onEnvSwitcherRequested: envSwitcher.showEnvSwitcher()
                }

                Row {
                    objectName: "loginSocialRow"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 32
                    Repeater {
                        model: [
                            { name: "loginFacebook", label: "login_facebook", link: "login_fbLink" },
                            { name: "loginZalo", label: "login_zalo", link: "login_zaloLink" },
                            { name: "loginHotline", label: "login_hotline", link: "login_hotlineLink" }
                        ]
                        delegate: RoundButton {
                            required property var modelData
                            objectName: modelData.name
                            width: 56
                            height: 56
                            text: qsTrId(modelData.label).charAt(0)
                            font: Theme.titleMedium
                            ToolTip.visible: hovered
                            ToolTip.text: qsTrId(modelData.label)
                            onClicked: Qt.openUrlExternally(qsTrId(modelData.link))
                        }
                    }
                }
            }
        }
    }

    // Seven quick taps on the logo with the access code on the clipboard; a choice only closes
    // the sheet, so the next login goes to the chosen server.
    EnvSwitcherSheet {
        id: envSwitcher
        tablet: false
        onSelected: envSwitcher.close()
    }
}
