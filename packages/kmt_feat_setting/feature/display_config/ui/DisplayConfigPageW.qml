import QtQuick
import Kmt.Core
import Kmt.Feat.Setting

// The list and the detail side by side (tablet settings panel): two fifths and three fifths.
BaseView {
    id: root
    objectName: "displayConfigPageW"
    readonly property DisplayConfigCtrl ctrl: root.controller as DisplayConfigCtrl

    background: Rectangle {
        color: AppColors.background
    }

    Row {
        anchors.fill: parent
        DisplayConfigList {
            width: parent.width * 2 / 5
            height: parent.height
            ctrl: root.ctrl
        }
        // The list made its detail before the page was built.
        DisplayConfigDetailBody {
            width: parent.width * 3 / 5
            height: parent.height
            ctrl: root.ctrl.detailCtrl
            tablet: true
        }
    }
}
