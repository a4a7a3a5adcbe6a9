import QtQuick
import Kmt.Core
import Kmt.Feat.ProcessingArea

// A processing area's form on phones. Leaving with unsaved changes asks first.
BaseView {
    id: root
    objectName: "processingAreaDetailPage"
    readonly property ProcessingAreaDetailCtrl ctrl: root.controller as ProcessingAreaDetailCtrl

    background: Rectangle {
        color: AppColors.background
    }

    onBackRequested: root.ctrl.requestBack()

    ProcessingAreaForm {
        anchors.fill: parent
        ctrl: root.ctrl
    }
}
