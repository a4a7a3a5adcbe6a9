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

    // The back key and Esc take the arrow's way, not straight off the stack.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        root.ctrl.requestBack();
        return true;
    }

    ProcessingAreaForm {
        anchors.fill: parent
        ctrl: root.ctrl
    }
}
