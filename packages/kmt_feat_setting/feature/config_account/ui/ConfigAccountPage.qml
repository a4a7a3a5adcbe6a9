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

    onBackRequested: Navigator.back()

    header: KMTBackgroundAppBar {
        objectName: "configAccountAppBar"
        visible: !root.ctrl.embedded
        height: visible ? 56 : 0
        title: "configAccount_connectBilvanto"
        onBackPressed: Navigator.back()
    }
    background: Rectangle {
        color: AppColors.background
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
                        TextField {
                            id: account
                            objectName: "configAccountAccount"
                            width: parent.width
                            placeholderText: qsTrId("configAccount_account")
                            text: root.ctrl.accountController
                            onTextEdited: {
                                root.ctrl.accountController = account.text;
                                root.ctrl.validateAccount();
                            }
                            onAccepted: password.forceActiveFocus()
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
                        Row {
                            width: parent.width
                            TextField {
                                id: password
                                objectName: "configAccountPassword"
                                width: parent.width - eye.width
                                placeholderText: qsTrId("configAccount_password")
                                echoMode: eye.checked ? TextInput.Normal : TextInput.Password
                                text: root.ctrl.passwordController
                                onTextEdited: {
                                    root.ctrl.passwordController = password.text;
                                    root.ctrl.validatePassword();
                                }
                                onAccepted: root.ctrl.verifyAccount()
                            }
                            CheckBox {
                                id: eye
                                objectName: "configAccountShowPassword"
                                text: qsTrId("login_showPassword")
                                font: Theme.bodySmall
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
                        TextField {
                            objectName: "configAccountUrlInput"
                            width: parent.width
                            placeholderText: qsTrId("configAccount_urlInput")
                            text: root.ctrl.urlController
                            onTextEdited: root.ctrl.urlController = text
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
                width: root.ctrl.embedded ? root.width / 3 : (root.width - 44) / 2
                height: 44
                title: "configAccount_update"
                isLoading: root.busyKeys.save === true
                onPressed: root.ctrl.verifyAccount()
            }
        }
    }
}
