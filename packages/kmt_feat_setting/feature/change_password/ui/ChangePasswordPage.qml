import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Setting

// The change of the account's password; after a success the program logs in again.
BaseView {
    id: root
    // Untyped: the keys of the actions in flight.
    readonly property var busyKeys: root.ctrl.busy
    objectName: "changePasswordPage"
    readonly property ChangePasswordCtr ctrl: root.controller as ChangePasswordCtr
    property bool tablet: false

    // Opened by the login, the page has no way back: the new password must be set.
    function requestBack(): bool {
        if (root.backGestureActive || root.ctrl.changePasswordFromLogin)
            return false;
        root.backRequested();
        return true;
    }

    header: KMTBackgroundAppBar {
        objectName: "changePasswordAppBar"
        visible: !root.tablet && !root.ctrl.changePasswordFromLogin
        height: visible ? 56 : 0
        title: "changePassword_title"
    }
    background: Rectangle {
        color: AppColors.background
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.controller

        Flickable {
            anchors.fill: parent
            contentHeight: form.height + 32
            clip: true

            Column {
                id: form
                y: 16
                x: root.tablet && root.ctrl.changePasswordFromLogin ? (parent.width - width) / 2 : 16
                width: root.tablet && root.ctrl.changePasswordFromLogin ? parent.width / 3 : parent.width - 32
                spacing: 12

                Text {
                    visible: root.ctrl.changePasswordFromLogin
                    text: qsTrId("changePassword_title")
                    font: Theme.titleLarge
                    color: AppColors.textPrimary
                }
                KMTCardBase {
                    width: parent.width
                    height: fields.height + 24
                    Column {
                        id: fields
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 8
                        Text {
                            objectName: "changePasswordAccount"
                            text: AppTranslation.text("changePassword_account", {
                                "nameAccount": root.ctrl.accountName
                            })
                            font: Theme.bodyMedium
                            color: AppColors.textPrimary
                        }
                        PasswordField {
                            id: current
                            objectName: "changePasswordCurrent"
                            width: parent.width
                            label: "changePassword_currentPassword"
                            text: root.ctrl.currentPasswordController
                            error: root.ctrl.currentPasswordError
                            onEdited: text => {
                                root.ctrl.currentPasswordController = text;
                                root.ctrl.validateCurrent();
                            }
                            onAccepted: newPassword.focusField()
                        }
                        PasswordField {
                            id: newPassword
                            objectName: "changePasswordNew"
                            width: parent.width
                            label: "changePassword_newPassword"
                            text: root.ctrl.newPasswordController
                            error: root.ctrl.newPasswordError
                            onEdited: text => {
                                root.ctrl.newPasswordController = text;
                                root.ctrl.validateNew();
                            }
                            onAccepted: confirm.focusField()
                        }
                        PasswordField {
                            id: confirm
                            objectName: "changePasswordConfirm"
                            width: parent.width
                            label: "changePassword_confirmPassword"
                            text: root.ctrl.confirmPasswordController
                            error: root.ctrl.confirmPasswordError
                            onEdited: text => {
                                root.ctrl.confirmPasswordController = text;
                                root.ctrl.validateConfirm();
                            }
                            onAccepted: root.ctrl.confirm()
                        }
                    }
                }
                CheckBox {
                    objectName: "changePasswordLogoutAll"
                    text: qsTrId("changePassword_logoutAllOtherDevide")
                    font: Theme.bodyMedium
                    checked: root.ctrl.isLogoutAll
                    onToggled: root.ctrl.isLogoutAll = checked
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTrId("changePassword_warningText")
                    font: Theme.bodySmall
                    color: AppColors.textPrimary
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTrId("changePassword_conditionText")
                    font: Theme.bodySmall
                    color: AppColors.failure
                }
                Row {
                    spacing: 12
                    anchors.horizontalCenter: parent.horizontalCenter
                    KMTElevatedButton {
                        objectName: "changePasswordCancel"
                        visible: root.ctrl.changePasswordFromLogin
                        width: form.width / 2 - 6
                        height: 44
                        color: AppColors.failure
                        title: "changePassword_cancel"
                        onPressed: root.ctrl.cancelChange()
                    }
                    KMTElevatedButton {
                        objectName: "changePasswordConfirmButton"
                        // On desktop a third of the screen, also inside the settings pane.
                        width: root.ctrl.changePasswordFromLogin ? form.width / 2 - 6 : root.tablet ? root.Window.width / 3 : form.width
                        height: 44
                        title: "changePassword_title"
                        isLoading: root.busyKeys.save === true
                        onPressed: root.ctrl.confirm()
                    }
                }
            }
        }
    }
}
