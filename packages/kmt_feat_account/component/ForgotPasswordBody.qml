pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Account

// The forgotten-password form both layouts share: back, the logo, the help line, the account
// input and the continue button.
ColumnLayout {
    id: root
    objectName: "forgotPasswordBody"

    required property ForgotPassCtrl ctrl

    spacing: 16

    BuildBackButton {}

    KMTLogo {
        Layout.alignment: Qt.AlignHCenter
    }

    Text {
        objectName: "forgotPasswordHelp"
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        textFormat: Text.StyledText
        font: Theme.bodyMedium
        color: AppColors.textPrimary
        text: qsTrId("account_inputUsername1") + " <font color=\"" + AppColors.primary + "\"><b>" + qsTrId("account_account") + "</b></font> " + qsTrId("account_inputUsername3")
    }

    AccountInput {
        objectName: "forgotPasswordUser"
        icon: "person"
        Layout.fillWidth: true
        label: "account_account"
        hint: "account_account"
        required: true
        inputHints: Qt.ImhNoAutoUppercase
        text: root.ctrl.userNameController
        errorText: root.ctrl.userNameError
        onEdited: text => root.ctrl.userNameController = text
        onSubmitted: root.ctrl.requestOtp()
    }

    AccountButton {
        objectName: "forgotPasswordContinue"
        Layout.fillWidth: true
        title: "account_continueFP"
        loading: root.ctrl.isLoading
        enabled: !("otp" in root.ctrl.busy)
        onActivated: root.ctrl.requestOtp()
    }
}
