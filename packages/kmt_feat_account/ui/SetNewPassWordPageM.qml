pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Account

// The new-password page, phone layout.
BaseView {
    id: root
    objectName: "setNewPassWordPageM"
    readonly property SetPassController ctrl: root.controller as SetPassController

    AccountFrameM {
        anchors.fill: parent

        SetNewPasswordBody {
            width: parent.width
            ctrl: root.ctrl
        }
    }
}
