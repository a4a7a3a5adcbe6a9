pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Account

// The one-time-code page of recovery and sign-up, desktop and tablet layout.
BaseView {
    id: root
    objectName: "otpPageW"
    readonly property OtpController ctrl: root.controller as OtpController

    AccountFrameW {
        anchors.fill: parent

        OtpBody {
            width: parent.width
            ctrl: root.ctrl
        }
    }
}
