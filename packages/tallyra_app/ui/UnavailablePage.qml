pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core

// Stands under a route whose feature is not in this version. It is never a dead end: the back
// button, the back key and Esc return to the page below it, or to the page it replaced (the
// offline "Tạo đơn hàng" replaces the main page by the order page).
Page {
    id: root
    objectName: "unavailablePage"
    required property BaseController controller

    // Re-read whenever the stack changes: the page is built before it is on the stack.
    readonly property bool canLeave: Navigator.depth > 0 && Navigator.canLeave(root)

    function leave() {
        Navigator.leave(root);
    }

    focus: true
    Keys.onBackPressed: event => {
        event.accepted = true;
        root.leave();
    }
    Keys.onEscapePressed: event => {
        event.accepted = true;
        root.leave();
    }
    StackView.onActivated: root.forceActiveFocus()

    header: ToolBar {
        visible: root.canLeave
        ToolButton {
            objectName: "unavailableBackButton"
            text: qsTrId("app_back")
            onClicked: root.leave()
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
