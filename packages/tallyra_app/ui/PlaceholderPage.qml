pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core

// Shown at start until the start-up sequence is in place.
Page {
    id: root
    objectName: "placeholderPage"
    required property BaseController controller

    Label {
        objectName: "placeholderTitle"
        anchors.centerIn: parent
        text: "Tallyra"
        font: Theme.displayMedium
    }
}
