pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Account

// The sign-up's success page, phone layout.
BaseView {
    id: root
    objectName: "registerSuccessPageM"
    readonly property RegisterSuccessCtrl ctrl: root.controller as RegisterSuccessCtrl

    AccountFrameM {
        anchors.fill: parent

        RegisterSuccessBody {
            width: parent.width
            ctrl: root.ctrl
        }
    }
}
