import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.ProcessingArea

// The processing areas on phones; a row opens its form as a page of its own.
BaseView {
    id: root
    objectName: "processingAreaPage"
    readonly property ProcessingAreaCtrl ctrl: root.controller as ProcessingAreaCtrl

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: "processingArea_listProcessingArea"
    }

    ProcessingAreaList {
        anchors.fill: parent
        ctrl: root.ctrl
    }
}
