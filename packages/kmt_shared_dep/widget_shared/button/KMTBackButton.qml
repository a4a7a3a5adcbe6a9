import QtQuick
import Kmt.SharedDep

// Guards leaving a page: a page hands its back requests to `requestBack()`. `leave` is emitted
// when the page may close (the page then goes back).
QtObject {
    id: root

    // Message of the confirmation.
    property string content
    property string title: "label_notification"
    property string exitTitle: "label_cancel"
    // Returns true when the page may close without asking.
    property var checkBack: null
    property bool isCustomBack: false
    property var onBack: null

    signal leave

    function requestBack() {
        const check = root.checkBack;
        if (check && check()) {
            root.leave();
            return;
        }
        if (root.isCustomBack) {
            const custom = root.onBack;
            if (custom)
                custom();
            root.leave();
            return;
        }
        ShowPopup.confirm(root.content, "label_confirm", () => root.leave(), null, root.exitTitle || "label_cancel", root.title || "label_notification");
    }
}
