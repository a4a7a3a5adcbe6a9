pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The offline orders: the list of the orders taken without the server, and, online with two or
// more waiting, a button that syncs them all (the page closes on phones once none waits).
BaseView {
    id: root
    objectName: "orderViewOfflinePage"

    // The list registered before this page was opened, when there is one; else the page's own.
    readonly property OrderViewCtrl ctrl: (root.controller as OrderViewPageCtrl)?.list ?? (root.controller as OrderViewCtrl)
    property bool tablet: false
    readonly property bool online: !AppConfig.isOffline
    readonly property int waiting: root.ctrl.offlineCtrl ? root.ctrl.offlineCtrl.quantityOffline : 0

    background: Rectangle {
        color: AppColors.background
    }

    // The back key and Esc take the arrow's way, and have none offline, where the arrow is hidden.
    function requestBack(): bool {
        if (root.backGestureActive || !root.online)
            return false;
        if (root.tablet)
            root.ctrl.closeOfflinePane();
        else
            root.backRequested();
        return true;
    }

    header: KMTBackgroundAppBar {
        objectName: "offlinePageAppBar"
        width: root.width
        title: root.online ? "bills_billNotSyncTitle" : "bills_billOfflineTitle"
        backButton: root.online
    }

    ContainerComponent {
        anchors.fill: parent
        anchors.margins: 8
        color: AppColors.white
        bottomRadius: 8

        ListOrderWidget {
            id: list
            objectName: "offlineList"
            anchors.fill: parent
            ctrl: root.ctrl
            offlineOnly: true
            emptyText: root.online ? "" : "order_listEmpty"
        }
    }

    KMTElevatedButton {
        objectName: "offlineSyncAll"
        visible: root.online && root.waiting >= 2
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: root.width * 2 / 5
        height: 40
        borderRadius: 20
        title: "bills_syncAll"
        enabled: !(root.ctrl.offlineCtrl && root.ctrl.offlineCtrl.syncing)
        onPressed: root.ctrl.offlineCtrl.startSyncAll(true)
    }

    // On tablets the side-by-side page lays the overlay over both panes.
    BillLoadingOverlay {
        anchors.fill: parent
        visible: !root.tablet
        ctrl: root.ctrl
        phoneLayout: true
    }
}
