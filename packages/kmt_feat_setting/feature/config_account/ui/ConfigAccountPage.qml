import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Setting

// The link to the e-invoice account: account, password and connection URL, checked by the server.
BaseView {
    id: root
    // Untyped: the keys of the actions in flight.
    readonly property var busyKeys: root.ctrl.busy
    objectName: "configAccountPage"
    readonly property ConfigAccountCtl ctrl: root.controller as ConfigAccountCtl

    header: KMTBackgroundAppBar {
        objectName: "configAccountAppBar"
        visible: !root.ctrl.embedded
        height: visible ? 56 : 0
        title: "configAccount_connectBilvanto"
    }
    background: Rectangle {
        color: AppColors.background
    }

    // The inputs' texts: the controller holds them, each field edits its copy.
    TextEditingController {
        id: accountText
        Component.onCompleted: accountText.text = root.ctrl.accountController
    }
    TextEditingController {
        id: passwordText
        Component.onCompleted: passwordText.text = root.ctrl.passwordController
    }
    TextEditingController {
        id: urlText
        Component.onCompleted: urlText.text = root.ctrl.urlController
    }
    Connections {
        target: root.ctrl
        function onAccountControllerChanged() {
            if (accountText.text !== root.ctrl.accountController)
                accountText.text = root.ctrl.accountController;
        }
        function onPasswordControllerChanged() {
            if (passwordText.text !== root.ctrl.passwordController)
                passwordText.text = root.ctrl.passwordController;
        }
        function onUrlControllerChanged() {
            if (urlText.text !== root.ctrl.urlController)
                urlText.text = root.ctrl.urlController;
        }
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.controller

        Flickable {
            anchors.fill: parent
            anchors.bottomMargin: buttons.height + 16
            contentHeight: form.height + 32
            clip: true

            Column {
                id: form
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12

                Column {
                    objectName: "configAccountHeader"
                    width: parent.width
                    visible: root.ctrl.bilvantoUrl !== ""
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        // The text ends in a line break that puts the address on a line of its own;
                        // here the address is an item of its own below.
                        text: qsTrId("configAccount_configAccountInfoBV").trim()
                        font: Theme.bodyMedium
                        color: AppColors.textPrimary
                    }
                    Text {
                        objectName: "configAccountUrl"
                        width: parent.width
                        wrapMode: Text.WrapAnywhere
                        text: root.ctrl.bilvantoUrl
                        font.underline: true
                        font.pixelSize: AppDimens.fontSmall
                        color: AppColors.primary
                        TapHandler {
                            onTapped: root.ctrl.openBilvantoUrl()
                        }
                    }
                }

                KMTCardBase {
                    width: parent.width
                    height: fields.height + 24
                    Column {
                        id: fields
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 6

                        Text {
                            text: qsTrId("configAccount_account")
                            font: Theme.labelLarge
                            color: AppColors.textPrimary
                        }
                        KMTInputText {
                            id: account
                            // The text shown, for the page's readers.
                            readonly property string text: accountText.text
                            objectName: "configAccountAccount"
                            width: parent.width
                            model: KMTInputTextModel {
                                iconName: "person"
                                hintText: "configAccount_account"
                                textController: accountText
                                padding: 0
                                nextNode: password
                                changedCallback: text => {
                                    root.ctrl.accountController = text;
                                    root.ctrl.validateAccount();
                                }
                            }
                        }
                        Text {
                            objectName: "configAccountAccountError"
                            visible: root.ctrl.accountError !== ""
                            text: qsTrId(root.ctrl.accountError)
                            font: Theme.bodySmall
                            color: AppColors.failure
                        }
                        Text {
                            text: qsTrId("configAccount_password")
                            font: Theme.labelLarge
                            color: AppColors.textPrimary
                        }
                        KMTInputText {
                            id: password
                            readonly property string text: passwordText.text
                            objectName: "configAccountPassword"
                            width: parent.width
                            model: KMTInputTextModel {
                                iconName: "key"
                                hintText: "configAccount_password"
                                textController: passwordText
                                isPassword: true
                                iconNextInputAction: KMTInputTextModel.Done
                                padding: 0
                                changedCallback: text => {
                                    root.ctrl.passwordController = text;
                                    root.ctrl.validatePassword();
                                }
                                submitFunc: () => root.ctrl.verifyAccount()
                            }
                        }
                        Text {
                            objectName: "configAccountPasswordError"
                            visible: root.ctrl.passwordError !== ""
                            text: qsTrId(root.ctrl.passwordError)
                            font: Theme.bodySmall
                            color: AppColors.failure
                        }
                        Text {
                            text: qsTrId("configAccount_url")
                            font: Theme.labelLarge
                            color: AppColors.textPrimary
                        }
                        KMTInputText {
                            readonly property string text: urlText.text
                            objectName: "configAccountUrlInput"
                            width: parent.width
                            model: KMTInputTextModel {
                                iconName: "link"
                                hintText: "configAccount_urlInput"
                                textController: urlText
                                padding: 0
                                changedCallback: text => root.ctrl.urlController = text
                            }
                        }
                    }
                }

                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    text: qsTrId("configAccount_configAccountTitle") + "<font color=\"" + AppColors.failure + "\">" + qsTrId("configAccount_configAccountTitle2") + "</font>"
                    font: Theme.bodySmall
                    color: AppColors.textPrimary
                }
            }
        }

        Row {
            id: buttons
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            KMTElevatedButton {
                objectName: "configAccountLater"
                visible: !root.ctrl.embedded
                width: (root.width - 44) / 2
                height: 44
                isOutline: true
                color: AppColors.white
                textColor: AppColors.primary
                title: "configAccount_setUpLater"
                onPressed: root.ctrl.forLater()
            }
            KMTElevatedButton {
                objectName: "configAccountUpdate"
                // In the settings pane a third of the screen.
                width: root.ctrl.embedded ? root.Window.width / 3 : (root.width - 44) / 2
                height: 44
                title: "configAccount_update"
                isLoading: root.busyKeys.save === true
                onPressed: root.ctrl.verifyAccount()
            }
        }
    }
}
