pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Bill

// The blocking overlay of the bill pages, laid over the page's content: up while the list's own
// work or a sync of the offline orders runs, so nothing else is tapped meanwhile.
Item {
    id: root

    required property OrderViewCtrl ctrl
    property bool phoneLayout: false

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl
        phoneLayout: root.phoneLayout
    }

    // The offline orders' controller comes with the list's start; until then the list's own
    // overlay stands in for it.
    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl.offlineCtrl ?? root.ctrl
        phoneLayout: root.phoneLayout
    }
}
