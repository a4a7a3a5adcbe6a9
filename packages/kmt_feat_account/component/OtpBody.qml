pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.Feat.Account

// The one-time-code form of recovery and sign-up: where the code went, six digit boxes, the
// resend line (countdown, button or the limit text), the check button and the warning.
ColumnLayout {
    id: root
    objectName: "otpBody"

    required property OtpController ctrl

    spacing: 16

    BuildBackButton {}

    KMTIcon {
        objectName: root.ctrl.isPhone ? "otpIconPhone" : "otpIconEmail"
        Layout.alignment: Qt.AlignHCenter
        name: root.ctrl.isPhone ? "smartphone" : "mark_email_read"
        size: 64
        color: AppColors.primary
    }

    ThemeText {
        objectName: "otpSentTo"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTrId(root.ctrl.isPhone ? "account_otpSentToPhoneNumber" : "account_otpSentToEmail") + ": \n" + root.ctrl.maskedUserName
        textStyle: Theme.BodyLarge
    }

    Item {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: boxes.implicitWidth
        implicitHeight: boxes.implicitHeight

        Row {
            id: boxes
            spacing: 8
            Repeater {
                model: 6
                delegate: Rectangle {
                    id: box
                    required property int index
                    width: 44
                    height: 52
                    radius: 8
                    color: AppColors.white
                    border.width: pin.activeFocus && box.index === root.ctrl.pinController.length ? 2 : 1
                    border.color: root.ctrl.pinError !== "" ? AppColors.failure : pin.activeFocus && box.index === root.ctrl.pinController.length ? AppColors.primary : AppColors.divider
                    ThemeText {
                        anchors.centerIn: parent
                        text: root.ctrl.pinController.charAt(box.index)
                        textStyle: Theme.TitleLarge
                    }
                }
            }
        }

        // Takes the keys; the boxes show what it holds.
        TextInput {
            id: pin
            objectName: "otpPin"
            anchors.fill: parent
            opacity: 0
            focus: true
            inputMethodHints: Qt.ImhDigitsOnly
            maximumLength: 6
            validator: RegularExpressionValidator {
                regularExpression: /[0-9]*/
            }
            onAccepted: root.ctrl.verifyOtp()

            HeldText {
                held: root.ctrl.pinController
                onEdited: text => root.ctrl.typePin(text)
            }
        }
    }

    ThemeText {
        objectName: "otpPinError"
        visible: root.ctrl.pinError !== ""
        Layout.alignment: Qt.AlignHCenter
        text: root.ctrl.pinError
        textStyle: Theme.BodySmall
        color: AppColors.failure
    }

    ThemeText {
        objectName: "otpCountdown"
        visible: !root.ctrl.canResend
        Layout.alignment: Qt.AlignHCenter
        text: qsTrId("account_otpResend") + root.ctrl.countdownText + qsTrId("account_seconds")
        textStyle: Theme.BodyMedium
    }

    ThemeText {
        objectName: "otpTooManyTimes"
        visible: root.ctrl.tooManyTimes
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTrId("login_otpTooManyTimes")
        textStyle: Theme.BodyMedium
        color: AppColors.failure
    }

    Button {
        objectName: "otpResend"
        visible: root.ctrl.canResend && !root.ctrl.tooManyTimes
        Layout.alignment: Qt.AlignHCenter
        flat: true
        contentItem: ThemeText {
            text: qsTrId("account_resendOtp")
            textStyle: Theme.LabelLarge
            color: AppColors.primary
        }
        onClicked: root.ctrl.reSend()
    }

    AccountButton {
        objectName: "otpVerify"
        Layout.fillWidth: true
        title: "account_verify"
        loading: root.ctrl.isLoading
        enabled: !("verify" in root.ctrl.busy)
        onActivated: root.ctrl.verifyOtp()
    }

    ThemeText {
        objectName: "otpDoNotShare"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTrId("account_pleaseNotShareOtp")
        textStyle: Theme.BodySmall
        color: AppColors.failure
    }
}
