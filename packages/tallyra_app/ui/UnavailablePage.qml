pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core

// Stands under a route whose feature is not in this version.
Page {
    id: root
    objectName: "unavailablePage"
    required property BaseController controller

    header: ToolBar {
        visible: root.StackView.index > 0
        ToolButton {
            objectName: "unavailableBackButton"
            text: qsTrId("app_back")
            onClicked: Navigator.back()
        }
    }

    ThemeText {
        objectName: "unavailableText"
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTrId("app_featureUnavailable")
        textStyle: Theme.TitleMedium
    }
}
