import QtQuick
import QtQuick.Controls
import Kmt.Core

// A chart's body, or a spinner of radius 22 in its place while its controller loads. The user
// gives the height.
Item {
    id: root

    property BaseController controller: null
    default property alias content: holder.data
    readonly property bool loading: root.controller !== null && root.controller.isLoading

    Item {
        id: holder
        anchors.fill: parent
        visible: !root.loading
    }
    BusyIndicator {
        objectName: "chartSpinner"
        anchors.centerIn: parent
        width: 44
        height: 44
        visible: root.loading
        running: visible
    }
}
