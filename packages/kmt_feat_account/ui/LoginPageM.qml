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

                KMTFittedPicture {
                    objectName: "loginBottomPicture"
                    width: parent.width
                    height: width * LoginDimens.bottomPictureSize().height / LoginDimens.bottomPictureSize().width
                    fillMode: Image.PreserveAspectCrop
                    picture: "qrc:/Kmt/Assets/resources/images/background/login_bottom.svg"
                }

                Row {
                    objectName: "loginSocialRow"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 32
                    Repeater {
                        model: [
                            { name: "loginFacebook", label: "login_facebook", link: "login_fbLink", icon: "groups", tint: AppColors.primary },
                            { name: "loginZalo", label: "login_zalo", link: "login_zaloLink", icon: "chat", tint: AppColors.violetBlue },
                            { name: "loginHotline", label: "login_hotline", link: "login_hotlineLink", icon: "support_agent", tint: AppColors.success }
                        ]
                        // A circle of its colour with a white icon (SocialCircle).
                        delegate: RoundButton {
                            id: social
                            required property var modelData
                            readonly property color tint: social.modelData.tint
                            objectName: social.modelData.name
                            width: 56
                            height: 56
                            background: Rectangle {
                                radius: width / 2
                                color: social.tint
                            }
                            contentItem: KMTIcon {
                                name: social.modelData.icon
                                size: 30
                                color: AppColors.white
                            }
                            ToolTip.visible: social.hovered
                            ToolTip.text: qsTrId(social.modelData.label)
                            onClicked: Qt.openUrlExternally(qsTrId(social.modelData.link))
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
