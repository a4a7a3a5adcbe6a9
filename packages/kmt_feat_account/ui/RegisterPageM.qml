pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Account

// The sign-up page, phone layout.
BaseView {
    id: root
    objectName: "registerPageM"
    readonly property RegisterCtrl ctrl: root.controller as RegisterCtrl

    AccountFrameM {
        anchors.fill: parent

        RegisterBody {
            width: parent.width
            ctrl: root.ctrl
        }
    }
}
