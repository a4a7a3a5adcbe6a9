pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Account

// The new-password page, desktop and tablet layout.
BaseView {
    id: root
    objectName: "setNewPassWordPageW"
    readonly property SetPassController ctrl: root.controller as SetPassController

    AccountFrameW {
        anchors.fill: parent

        SetNewPasswordBody {
            width: parent.width
            ctrl: root.ctrl
        }
    }
}
