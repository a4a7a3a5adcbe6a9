pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Account

// The login form both layouts share: the logo (seven quick taps ask for the environment
// switcher), the stored user or the user-name input, the password, the links and the button.
ColumnLayout {
    id: root
    objectName: "loginForm"

    required property LoginCtrl ctrl
    // Which of the logo's sizes applies: the layout, and whether it runs on a desktop system.
    property bool tablet: AppConfig.isTabletDevice()
    property bool desktop: AppConfig.isWinDevice()
    // Seven quick taps on the logo; the environment switcher answers it.
    signal envSwitcherRequested

    spacing: 12

    ClickCounterWidget {
        objectName: "loginLogo"
        Layout.alignment: Qt.AlignHCenter
        onCountReached: root.envSwitcherRequested()

        KMTLogo {
            id: loginLogo
            objectName: "loginLogoImage"
            // The logo's design size for the device, scaled to the screen; never wider than the form,
            // or the whole form would widen past the page's edge with it.
            readonly property size design: LoginDimens.logo(root.tablet, root.desktop)
            logoHeight: Math.min(GetSizeDesignScreen.h(loginLogo.design.height), root.width / loginLogo.aspect)
        }
    }

    ThemeText {
        objectName: "loginStoredUser"
        visible: root.ctrl.hasStoredUser
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        text: root.ctrl.storedUserName
        textStyle: Theme.TitleMedium
    }

    // The inputs' texts: the controller holds them, each field edits its copy.
    TextEditingController {
        id: userNameText
        Component.onCompleted: userNameText.text = root.ctrl.userNameController
    }
    TextEditingController {
        id: passwordText
        Component.onCompleted: passwordText.text = root.ctrl.passwordController
    }
    Connections {
        target: root.ctrl
        function onUserNameControllerChanged() {
            if (userNameText.text !== root.ctrl.userNameController)
                userNameText.text = root.ctrl.userNameController;
        }
        function onPasswordControllerChanged() {
            if (passwordText.text !== root.ctrl.passwordController)
                passwordText.text = root.ctrl.passwordController;
        }
    }

    ThemeText {
        visible: !root.ctrl.hasStoredUser
        text: qsTrId("login_account") + " *"
        textStyle: Theme.LabelLarge
    }
    KMTInputText {
        id: userName
        objectName: "loginUserName"
        visible: !root.ctrl.hasStoredUser
        Layout.fillWidth: true
        model: KMTInputTextModel {
            icon: "qrc:/Kmt/SharedDep/resources/icons/person.svg"
            hintText: "login_account"
            textController: userNameText
            textInputType: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            iconNextInputAction: KMTInputTextModel.Next
            nextNode: password
            padding: 0
            changedCallback: text => root.ctrl.userNameController = text
        }
    }
    ThemeText {
        objectName: "loginUserNameError"
        visible: !root.ctrl.hasStoredUser && root.ctrl.userNameError !== ""
        text: qsTrId(root.ctrl.userNameError)
        textStyle: Theme.BodySmall
        color: AppColors.failure
    }

    ThemeText {
        text: qsTrId("login_password") + " *"
        textStyle: Theme.LabelLarge
    }
    KMTInputText {
        id: password
        objectName: "loginPassword"
        Layout.fillWidth: true
        model: KMTInputTextModel {
            icon: "qrc:/Kmt/SharedDep/resources/icons/lock.svg"
            hintText: "login_password"
            textController: passwordText
            isPassword: true
            // The password kind: blanks are refused as they are typed.
            inputFormatters: 10
            iconNextInputAction: KMTInputTextModel.Done
            padding: 0
            // The stored password is never shown: no eye (nor clear) until the user types anew.
            isShowSuffix: !root.ctrl.passwordFromStore
            changedCallback: text => root.ctrl.typePassword(text)
            submitFunc: () => root.ctrl.funcLoginPos()
        }
    }
    ThemeText {
        objectName: "loginPasswordError"
        visible: root.ctrl.passwordError !== ""
        text: qsTrId(root.ctrl.passwordError)
        textStyle: Theme.BodySmall
        color: AppColors.failure
    }

    ThemeText {
        objectName: "loginForgotPassword"
        Layout.alignment: Qt.AlignRight
        text: qsTrId("account_forgotPass") + "?"
        textStyle: Theme.BodyMedium
        color: AppColors.primary
        TapHandler {
            onTapped: root.ctrl.openForgotPassword()
        }
    }

    AccountButton {
        objectName: "loginButton"
        Layout.fillWidth: true
        title: "login_loginBtn"
        loading: root.ctrl.isLoading
        onActivated: root.ctrl.funcLoginPos()
    }

    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        ThemeText {
            text: qsTrId("login_noAccount")
            textStyle: Theme.BodyMedium
        }
        ThemeText {
            objectName: "loginRegister"
            text: qsTrId("login_register")
            textStyle: Theme.BodyMedium
            color: AppColors.primary
            TapHandler {
                onTapped: root.ctrl.openRegister()
            }
        }
    }

    Button {
        objectName: "loginChangeUser"
        visible: root.ctrl.hasStoredUser
        Layout.alignment: Qt.AlignHCenter
        flat: true
        text: qsTrId("login_loginChangeUser")
        contentItem: ThemeText {
            text: qsTrId("login_loginChangeUser")
            textStyle: Theme.LabelLarge
            color: AppColors.failure
        }
        onClicked: root.ctrl.changeUser()
    }
}
