import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Tallyra.App

// The settings tab, tablet and desktop layout: the rows on the left, the chosen page on the right.
BaseView {
    id: root
    objectName: "settingPageW"
    readonly property SettingCtrl ctrl: root.controller as SettingCtrl
    property Item detailItem: null

    function rebuildDetail() {
        if (root.detailItem)
            root.detailItem.destroy();
        root.detailItem = null;
        if (root.ctrl.detailController === null || String(root.ctrl.detailPage) === "")
            return;
        const component = Qt.createComponent(root.ctrl.detailPage);
        if (component.status !== Component.Ready) {
            console.warn(component.errorString());
            return;
        }
        root.detailItem = component.createObject(pane, {
            controller: root.ctrl.detailController,
            width: pane.width,
            height: pane.height
        }) as Item;
    }

    header: Item {
        implicitHeight: 56
        KMTBackgroundAppBar {
            id: bar
            objectName: "settingAppBar"
            anchors.fill: parent
            title: "label_setting"
            backButton: false
        }
        LogoutButton {
            objectName: "settingLogout"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            ctrl: root.ctrl
            barStyle: true
        }
    }
    background: Rectangle {
        color: AppColors.background
    }

    Component.onCompleted: root.ctrl.showDetail(0)

    Timer {
        id: rebuild
        interval: 0
        onTriggered: root.rebuildDetail()
    }

    Connections {
        target: root.ctrl
        // The page and its controller change one after the other: build once both are set.
        function onDetailControllerChanged() {
            rebuild.restart();
        }
        function onDetailPageChanged() {
            rebuild.restart();
        }
    }

    BaseShowLoading {
        anchors.fill: parent
        controller: root.controller
        Row {
            anchors.fill: parent
            Flickable {
                width: parent.width / 4
                height: parent.height
                contentHeight: rows.height
                clip: true
                SettingRows {
                    id: rows
                    width: parent.width
                    ctrl: root.ctrl
                    tablet: true
                }
            }
            Rectangle {
                width: 1
                height: parent.height
                color: AppColors.divider
            }
            Item {
                id: pane
                objectName: "settingDetailPane"
                width: parent.width * 3 / 4 - 1
                height: parent.height
                onWidthChanged: {
                    if (root.detailItem)
                        root.detailItem.width = pane.width;
                }
                onHeightChanged: {
                    if (root.detailItem)
                        root.detailItem.height = pane.height;
                }

                // Over the page shown until the chosen one is ready.
                Rectangle {
                    objectName: "settingDetailWaiting"
                    anchors.fill: parent
                    z: 1
                    visible: root.ctrl.detailWaiting
                    color: AppColors.scrimLight

                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        preventStealing: true
                    }
                    BusyIndicator {
                        anchors.centerIn: parent
                        running: parent.visible
                    }
                }
            }
        }
    }
}
