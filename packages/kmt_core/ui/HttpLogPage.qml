import QtQuick
import Kmt.Core
import Kmt.HttpLog

// The hidden HTTP log: the list of the newest exchanges with their details (English texts; they
// are developer pages). On a detail the back key and Esc go back to the list; on the list they,
// and its arrow, leave it as every page's do.
BaseView {
    id: root
    objectName: "httpLogPage"
    readonly property HttpLogCtrl ctrl: root.controller as HttpLogCtrl

    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        if (!logList.closeDetail())
            root.backRequested();
        return true;
    }

    HttpLogListWidget {
        id: logList
        anchors.fill: parent
        view: HttpLogView {
            pool: root.ctrl.pool
        }
        debugButton: root.ctrl.debugButton
        hint: root.ctrl.hint
        onBackRequested: root.requestBack()
    }
}
