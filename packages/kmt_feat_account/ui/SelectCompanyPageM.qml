pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Account

// The company choice, phone layout.
BaseView {
    id: root
    objectName: "selectCompanyPageM"
    readonly property SelectCompanyCtrl ctrl: root.controller as SelectCompanyCtrl

    BackgroundImage {
        anchors.fill: parent

        SelectCompanyBody {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 24
            ctrl: root.ctrl
            fieldColor: AppColors.lightGrey
        }
    }
}
