pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Account

// The forgotten-password page, desktop and tablet layout.
BaseView {
    id: root
    objectName: "forgotPasswordW"
    readonly property ForgotPassCtrl ctrl: root.controller as ForgotPassCtrl

    AccountFrameW {
        anchors.fill: parent

        ForgotPasswordBody {
            width: parent.width
            ctrl: root.ctrl
        }
    }
}
