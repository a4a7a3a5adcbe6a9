import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Setting

// The display configuration's top-level entries (phone: with its app bar).
BaseView {
    id: root
    objectName: "displayConfigPage"
    readonly property DisplayConfigCtrl ctrl: root.controller as DisplayConfigCtrl

    header: KMTBackgroundAppBar {
        objectName: "displayConfigAppBar"
        title: "config_displaySetting"
    }
    background: Rectangle {
        color: AppColors.background
    }

    DisplayConfigList {
        anchors.fill: parent
        ctrl: root.ctrl
    }
}
