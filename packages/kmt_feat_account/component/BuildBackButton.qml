import QtQuick
import QtQuick.Controls
import Kmt.Core

// The back button of the account pages: closes the current page.
Item {
    id: root
    implicitHeight: 56 + 16
    implicitWidth: 56 + 16

    ToolButton {
        objectName: "appBarBack"
        anchors.centerIn: parent
        width: 56
        height: 56
        contentItem: KMTIcon {
            name: "arrow_back"
        }
        onClicked: Navigator.back()
    }
}
