import QtQuick
import QtQuick.Controls
import Kmt.Core

// While the controller loads: an empty page with a small spinner in the centre; otherwise the
// content.
Item {
    id: root

    required property BaseController controller
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
        visible: !root.controller.isLoading
    }

    BusyIndicator {
        objectName: "loadingSpinner"
        anchors.centerIn: parent
        width: 20
        height: 20
        visible: root.controller.isLoading
        running: visible
    }
}
