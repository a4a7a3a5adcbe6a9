import QtQuick
import Kmt.Core
import Kmt.HttpLog

// The hidden HTTP log: the list of the newest exchanges with their details (English texts; they
// are developer pages). Its arrow, the back key and Esc leave it as every page's do.
BaseView {
    id: root
    objectName: "httpLogPage"
    readonly property HttpLogCtrl ctrl: root.controller as HttpLogCtrl

    HttpLogListWidget {
        anchors.fill: parent
        view: HttpLogView {
            pool: root.ctrl.pool
        }
        debugButton: root.ctrl.debugButton
        hint: root.ctrl.hint
        onBackRequested: root.requestBack()
    }
}
