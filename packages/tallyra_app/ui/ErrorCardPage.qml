pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core

// Stands in for a page that failed to build: its error in red on a card; the rest of the
// window keeps working.
Page {
    id: root
    objectName: "errorCardPage"
    required property BaseController controller
    required property string errorText

    // Back to the page below, or to the page this one replaced; Esc and the back key too.
    readonly property bool canLeave: Navigator.depth > 0 && Navigator.canLeave(root)

    focus: true
    Keys.onBackPressed: event => {
        event.accepted = true;
        Navigator.leave(root);
    }
    Keys.onEscapePressed: event => {
        event.accepted = true;
        Navigator.leave(root);
    }
    StackView.onActivated: root.forceActiveFocus()

    header: ToolBar {
        visible: root.canLeave
        ToolButton {
            objectName: "errorCardBackButton"
            text: qsTrId("app_back")
            onClicked: Navigator.leave(root)
        }
    }

    Pane {
        objectName: "errorCard"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        padding: 16
        background: Rectangle {
            color: Theme.cardColor
            radius: 8
        }

        ThemeText {
            objectName: "errorCardText"
            width: parent.width
            wrapMode: Text.Wrap
            text: root.errorText
            textStyle: Theme.BodyMedium
            color: AppColors.alert
        }
    }
}
