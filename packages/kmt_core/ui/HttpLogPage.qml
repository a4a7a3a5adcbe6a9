import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.HttpLog

// The hidden HTTP log: the list of the newest exchanges with their details (English texts; they
// are developer pages).
Page {
    id: root
    objectName: "httpLogPage"

    required property HttpLogCtrl controller

    HttpLogListWidget {
        anchors.fill: parent
        view: HttpLogView {
            pool: root.controller.pool
        }
        debugButton: root.controller.debugButton
        hint: root.controller.hint
        onBackRequested: Navigator.back()
    }
}
