pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kmt.Core
import Kmt.Feat.Account

// The sign-up form both layouts share: back and title, the five inputs (each "next" moves on,
// the phone's action asks for the code) and the sign-up button.
ColumnLayout {
    id: root
    objectName: "registerBody"

    required property RegisterCtrl ctrl

    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        BuildBackButton {
            id: back
        }
        ThemeText {
            objectName: "registerTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("login_registerTitle")
            textStyle: Theme.TitleLarge
        }
        Item {
            implicitWidth: back.implicitWidth
        }
    }

    AccountInput {
        id: fullName
        objectName: "registerFullName"
        icon: "person"
        Layout.fillWidth: true
        label: "login_userName"
        hint: "login_hintUserName"
        required: true
        text: root.ctrl.fullNameController
        errorText: root.ctrl.fullNameError
        onEdited: text => root.ctrl.fullNameController = text
        onSubmitted: storeName.field.forceActiveFocus()
    }
    AccountInput {
        id: storeName
        objectName: "registerStoreName"
        icon: "store"
        Layout.fillWidth: true
        label: "login_storeName"
        hint: "login_hintStoreName"
        required: true
        text: root.ctrl.storeNameController
        errorText: root.ctrl.storeNameError
        onEdited: text => root.ctrl.storeNameController = text
        onSubmitted: taxCode.field.forceActiveFocus()
    }
    AccountInput {
        id: taxCode
        objectName: "registerTaxCode"
        icon: "info"
        Layout.fillWidth: true
        label: "login_taxCode"
        hint: "login_hintTaxCode"
        kind: 2
        text: root.ctrl.taxCodeController
        errorText: root.ctrl.taxCodeError
        onEdited: text => root.ctrl.taxCodeController = text
        onSubmitted: email.field.forceActiveFocus()
    }
    AccountInput {
        id: email
        objectName: "registerEmail"
        icon: "email"
        Layout.fillWidth: true
        label: "login_email"
        hint: "login_hintEmail"
        kind: 9
        inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        text: root.ctrl.emailController
        errorText: root.ctrl.emailError
        onEdited: text => root.ctrl.emailController = text
        onSubmitted: phone.field.forceActiveFocus()
    }
    AccountInput {
        id: phone
        objectName: "registerPhone"
        icon: "phone"
        Layout.fillWidth: true
        label: "login_phone"
        hint: "login_hintPhone"
        required: true
        kind: 8
        inputHints: Qt.ImhDialableCharactersOnly
        text: root.ctrl.phoneController
        errorText: root.ctrl.phoneError
        onEdited: text => root.ctrl.phoneController = text
        onSubmitted: root.ctrl.requestOtp()
    }

    AccountButton {
        objectName: "registerButton"
        Layout.fillWidth: true
        Layout.topMargin: 8
        title: "login_register"
        loading: root.ctrl.isLoading
        enabled: !("otp" in root.ctrl.busy)
        onActivated: root.ctrl.requestOtp()
    }
}
