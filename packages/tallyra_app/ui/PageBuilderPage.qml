pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Tallyra.App

// "/page_builder": the main page after a login. One page per tab over the bottom navigation;
// only the navigation changes the page (no swiping). The back key leaves the program on a second
// press within 2 seconds.
Page {
    id: root

    required property BaseController controller
    readonly property PageBuilderController ctrl: root.controller as PageBuilderController
    objectName: "pageBuilderPage"
    focus: true
    Keys.onBackPressed: event => {
        event.accepted = true;
        root.ctrl.onWillPop();
    }

    Repeater {
        model: ["home", "bill", "notification", "setting"]

        delegate: TabHost {
            required property string modelData

            width: root.width
            height: root.height - footerBar.height
            controller: root.ctrl
            kind: modelData
            // Both read again whenever the tabs change (the offline flag changes the bill list's route).
            shown: root.ctrl.tabs.length > 0 && root.ctrl.isShown(modelData)
            current: root.ctrl.currentKind === modelData
            route: root.ctrl.tabs.length > 0 ? root.ctrl.routeOf(modelData) : ""
        }
    }

    footer: Rectangle {
        id: footerBar

        objectName: "bottomNavigation"
        height: 60
        color: AppColors.white

        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: AppColors.divider
        }

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Repeater {
                model: root.ctrl.tabs

                delegate: Item {
                    id: tab

                    required property var modelData
                    required property int index
                    readonly property bool selected: root.ctrl.currentKind === tab.modelData.kind
                    readonly property color tint: tab.selected ? AppColors.primary : AppColors.textSecondary

                    objectName: "tab_" + tab.modelData.kind
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Column {
                        anchors.centerIn: parent
                        spacing: 2

                        Item {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 28
                            height: 26

                            // A shop front, a clipboard, a bell and a gear.
                            KMTIcon {
                                objectName: "tab_" + tab.modelData.kind + "_icon"
                                anchors.centerIn: parent
                                name: ({
                                        home: "storefront",
                                        bill: "assignment",
                                        notification: "notifications",
                                        setting: "settings"
                                    })[tab.modelData.kind] ?? ""
                                color: tab.tint
                            }

                            Rectangle {
                                objectName: "tabBadge"
                                visible: tab.modelData.kind === "notification" && root.ctrl.badgeText !== ""
                                x: parent.width - width / 2
                                y: parent.height - height
                                width: Math.max(height, badgeText.implicitWidth + 8)
                                height: badgeText.implicitHeight + 4
                                radius: height / 2
                                color: AppColors.alert
                                border.color: AppColors.white
                                border.width: 1

                                Label {
                                    id: badgeText
                                    objectName: "tabBadgeText"
                                    anchors.centerIn: parent
                                    text: root.ctrl.badgeText
                                    color: AppColors.white
                                    font.pixelSize: AppDimens.fontSize10
                                }
                            }
                        }

                        Label {
                            objectName: "tab_" + tab.modelData.kind + "_label"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tab.modelData.label
                            color: tab.tint
                            font.pixelSize: AppDimens.fontSmallest
                        }
                    }

                    // A tab's tap loads its page's list: a double click loaded the bills four
                    // times, the notifications twice.
                    GuardedTapArea {
                        tapId: "tab_" + tab.modelData.kind
                        anchors.fill: parent
                        onTapped: root.ctrl.tapTab(tab.index)
                    }
                }
            }
        }
    }
}
