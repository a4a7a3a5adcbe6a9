import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.RsInOutWard

// The stock documents on tablets and desktops: the list and the tapped document side by side (3 : 2).
BaseView {
    id: root
    objectName: "warehouseDesktopPage"
    readonly property WarehouseCtrl ctrl: root.controller as WarehouseCtrl

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: qsTrId(root.ctrl.title)
    }

    Row {
        anchors.fill: parent
        visible: root.ctrl.hasBody

        WarehousePage {
            width: (parent.width - 1) * 3 / 5
            height: parent.height
            controller: root.ctrl
            tablet: true
        }
        Rectangle {
            width: 1
            height: parent.height
            color: AppColors.divider
        }
        Loader {
            id: detailLoader
            objectName: "warehouseDetailPane"
            width: (parent.width - 1) * 2 / 5
            height: parent.height
            // A new document builds a new pane over its own controller.
            function load() {
                if (root.ctrl.detailCtrl !== null)
                    detailLoader.setSource("WarehouseDetailPage.qml", {
                        controller: root.ctrl.detailCtrl,
                        tablet: true
                    });
                else
                    detailLoader.setSource("WarehouseDetailPage.qml", {
                        controller: root.ctrl,
                        tablet: true
                    });
            }
            Component.onCompleted: detailLoader.load()
            Connections {
                target: root.ctrl
                function onDetailIdChanged() {
                    detailLoader.load();
                }
            }
        }
    }
}
