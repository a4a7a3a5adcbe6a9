pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Account

// The sign-up page, desktop and tablet layout.
BaseView {
    id: root
    objectName: "registerPageW"
    readonly property RegisterCtrl ctrl: root.controller as RegisterCtrl

    AccountFrameW {
        anchors.fill: parent

        RegisterBody {
            width: parent.width
            ctrl: root.ctrl
        }
    }
}
