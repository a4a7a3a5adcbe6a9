pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Account

// The company choice, desktop and tablet layout.
BaseView {
    id: root
    objectName: "selectCompanyWPage"
    readonly property SelectCompanyCtrl ctrl: root.controller as SelectCompanyCtrl

    BackgroundImageBingW {
        anchors.fill: parent

        SelectCompanyBody {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            width: Math.min(parent.width, 420)
            ctrl: root.ctrl
            fieldColor: AppColors.white
        }
    }
}
