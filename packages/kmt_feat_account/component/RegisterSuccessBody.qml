pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kmt.Core
import Kmt.Feat.Account

// The sign-up's last page: done, where the login went, and the way to the login page.
ColumnLayout {
    id: root
    objectName: "registerSuccessBody"

    required property RegisterSuccessCtrl ctrl

    spacing: 16

    BuildBackButton {}

    Image {
        objectName: "registerSuccessMark"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 240
        Layout.preferredHeight: 200
        fillMode: Image.PreserveAspectFit
        source: "qrc:/Kmt/Assets/resources/icon_figma/customer_done.svg"
        sourceSize.width: 480
        sourceSize.height: 400
    }
    ThemeText {
        objectName: "registerSuccessTitle"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        text: qsTrId("login_registerSuccess")
        textStyle: Theme.TitleLarge
        color: AppColors.primary
    }
    ThemeText {
        objectName: "registerSuccessNote"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        text: qsTrId("login_otpWillSend")
        textStyle: Theme.BodySmall
    }
    AccountButton {
        objectName: "registerSuccessLogin"
        Layout.fillWidth: true
        title: "login_loginBtn"
        onActivated: root.ctrl.goToLogin()
    }
}
