import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Setting

// The store configuration, phone layout (opened as a route: app bar and back guard).
BaseView {
    id: root
    objectName: "configPage"
    readonly property ConfigCtl ctrl: root.controller as ConfigCtl
    property bool tablet: false

    // The back key and Esc take the arrow's way, not straight off the stack.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        guard.requestBack();
        return true;
    }

    KMTBackButton {
        id: guard
        content: "config_checkBackConfig"
        // Through the navigator, which takes the page off from the event loop (never inside this
        // handler) and keeps it when it is alone on the stack.
        onLeave: root.backRequested()
    }

    header: KMTBackgroundAppBar {
        objectName: "configAppBar"
        visible: !root.tablet || !root.ctrl.embedded
        height: visible ? 56 : 0
        title: "config_config"
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.controller
        ConfigBody {
            anchors.fill: parent
            ctrl: root.ctrl
            tablet: root.tablet
        }
    }
}
