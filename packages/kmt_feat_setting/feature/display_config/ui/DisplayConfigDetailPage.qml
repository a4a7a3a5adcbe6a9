import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Setting

// The detail of one display-configuration entry (phone: titled with the entry's name).
BaseView {
    id: root
    objectName: "displayConfigDetailPage"
    readonly property DisplayConfigDetailCtrl ctrl: root.controller as DisplayConfigDetailCtrl

    header: KMTBackgroundAppBar {
        objectName: "displayConfigDetailAppBar"
        visible: !root.ctrl.embedded
        height: visible ? 56 : 0
        title: root.ctrl.selectedName
    }
    background: Rectangle {
        color: AppColors.background
    }

    DisplayConfigDetailBody {
        anchors.fill: parent
        ctrl: root.ctrl
        tablet: root.ctrl.embedded
    }
}
