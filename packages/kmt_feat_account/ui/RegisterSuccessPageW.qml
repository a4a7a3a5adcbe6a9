pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Account

// The sign-up's success page, desktop and tablet layout.
BaseView {
    id: root
    objectName: "registerSuccessPageW"
    readonly property RegisterSuccessCtrl ctrl: root.controller as RegisterSuccessCtrl

    AccountFrameW {
        anchors.fill: parent

        RegisterSuccessBody {
            width: parent.width
            ctrl: root.ctrl
        }
    }
}
