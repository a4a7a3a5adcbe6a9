pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Account

// The forgotten-password page, phone layout.
BaseView {
    id: root
    objectName: "forgotPasswordM"
    readonly property ForgotPassCtrl ctrl: root.controller as ForgotPassCtrl

    AccountFrameM {
        anchors.fill: parent

        ForgotPasswordBody {
            width: parent.width
            ctrl: root.ctrl
        }
    }
}
