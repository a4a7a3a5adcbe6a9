import QtQuick
import Kmt.Core
import Kmt.Feat.ProcessingArea

// The processing areas on tablets and desktops: the list and the form side by side, 3 : 2. The
// form starts with its hint (or, opened for a new area, empty) and shows the tapped area.
BaseView {
    id: root
    objectName: "processingAreaPage"
    readonly property ProcessingAreaCtrl ctrl: root.controller as ProcessingAreaCtrl

    background: Rectangle {
        color: AppColors.background
    }

    // The back key and Esc take the arrow's way, not straight off the stack.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        // A pane with changes asks first; otherwise the page leaves as every page does (alone on
        // the stack, it stays).
        if (root.ctrl.detail && root.ctrl.detail.isDataChanged())
            root.ctrl.detail.requestBack();
        else
            root.backRequested();
        return true;
    }

    ProcessingAreaList {
        id: list
        x: 0
        y: 0
        width: root.width * 3 / 5
        height: parent.height
        ctrl: root.ctrl
        showAppBar: true
        onBackPressed: root.requestBack()
    }

    ProcessingAreaForm {
        anchors.left: list.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        ctrl: root.ctrl.detail
    }
}
