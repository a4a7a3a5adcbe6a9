import QtQuick
import QtQuick.Controls

// The footer of pull-to-refresh lists: always laid out 60 high, a small spinner while more rows
// load, nothing otherwise. Set it as a ListView's footer with `loading` bound to the controller.
Item {
    id: root

    property bool loading: false

    implicitHeight: 60
    height: 60
    width: ListView.view ? ListView.view.width : implicitWidth

    BusyIndicator {
        objectName: "refresherFooterSpinner"
        anchors.centerIn: parent
        width: 24
        height: 24
        visible: root.loading
        running: visible
    }
}
