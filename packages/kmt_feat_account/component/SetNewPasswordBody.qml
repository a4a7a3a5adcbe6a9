pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kmt.Core
import Kmt.Feat.Account

// The new-password form both layouts share: back, title and help, the password twice, the
// update button and the note that the app logs in afterwards.
ColumnLayout {
    id: root
    objectName: "setNewPasswordBody"

    required property SetPassController ctrl

    spacing: 16

    BuildBackButton {}

    ThemeText {
        objectName: "setNewPasswordTitle"
        text: qsTrId("account_createNewPassWord")
        textStyle: Theme.TitleLarge
    }
    ThemeText {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: qsTrId("account_helpNewPass")
        textStyle: Theme.BodyMedium
    }

    AccountInput {
        id: newPassword
        objectName: "setNewPassword"
        icon: "key"
        Layout.fillWidth: true
        label: "account_inputNewPass"
        hint: "account_inputNewPass"
        required: true
        password: true
        kind: 10
        text: root.ctrl.newPasswordController
        errorText: root.ctrl.newPasswordError
        onEdited: text => root.ctrl.typeNewPassword(text)
        onSubmitted: confirmPassword.field.forceActiveFocus()
    }

    AccountInput {
        id: confirmPassword
        objectName: "setConfirmPassword"
        icon: "key"
        Layout.fillWidth: true
        label: "account_reInputNewPass"
        hint: "account_reInputNewPass"
        required: true
        password: true
        kind: 10
        text: root.ctrl.confirmPasswordController
        errorText: root.ctrl.confirmPasswordError
        onEdited: text => root.ctrl.typeConfirmPassword(text)
        onSubmitted: {
            KeyBoard.hide();
            root.ctrl.setNewPassword();
        }
    }

    AccountButton {
        objectName: "setNewPasswordUpdate"
        Layout.fillWidth: true
        title: "account_update"
        loading: root.ctrl.isLoading
        enabled: !("save" in root.ctrl.busy)
        onActivated: {
            KeyBoard.hide();
            root.ctrl.setNewPassword();
        }
    }

    ThemeText {
        objectName: "setNewPasswordNote"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: qsTrId("account_noteWhenCreateNewPass")
        textStyle: Theme.BodySmall
        color: AppColors.textSecondary
    }
}
