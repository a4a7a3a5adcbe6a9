pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The bill tab of tablets and desktops: the bill list (or the offline orders) and the chosen
// bill's detail side by side, 6 : 4; without a chosen bill, a hint.
BaseView {
    id: root
    objectName: "orderViewWindowsPage"

    // The list registered before this page was opened, when there is one; else the page's own.
    readonly property OrderViewCtrl ctrl: (root.controller as OrderViewPageCtrl)?.list ?? (root.controller as OrderViewCtrl)
    readonly property bool showOffline: AppConfig.isOffline || root.ctrl.isShowOfflinePane

    onShowOfflineChanged: leftPane.load()

    background: Rectangle {
        color: AppColors.background
    }

    Row {
        anchors.fill: parent

        Item {
            width: parent.width * 6 / 10
            height: parent.height

            // Built from its file with its properties: a Loader cannot build a component of this
            // (bound) file in a context of its own.
            Loader {
                id: leftPane
                objectName: "billListPane"
                anchors.fill: parent

                function load() {
                    leftPane.setSource(root.showOffline ? "OrderViewOfflinePage.qml" : "OrderPage.qml", {
                        "controller": root.ctrl,
                        "tablet": true
                    });
                }

                Component.onCompleted: leftPane.load()
            }
        }

        Item {
            width: parent.width * 4 / 10
            height: parent.height

            OrderDetailPane {
                anchors.fill: parent
                listCtrl: root.ctrl
            }
        }
    }

    BillLoadingOverlay {
        anchors.fill: parent
        ctrl: root.ctrl
    }
}
