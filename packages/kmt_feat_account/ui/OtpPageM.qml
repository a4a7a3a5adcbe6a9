pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Account

// The one-time-code page of recovery and sign-up, phone layout.
BaseView {
    id: root
    objectName: "otpPageM"
    readonly property OtpController ctrl: root.controller as OtpController

    AccountFrameM {
        anchors.fill: parent

        OtpBody {
            width: parent.width
            ctrl: root.ctrl
        }
    }
}
