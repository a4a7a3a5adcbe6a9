pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Tag

// The card management page, tablet and desktop layout: the menu of the parts, the card list (or
// the rank policy) and the card detail beside it (2 : 5 : 3); with no part to show, its app bar.
BaseView {
    id: root
    objectName: "tagManageW"
    readonly property TagManageCtrl ctrl: root.controller as TagManageCtrl
    readonly property bool showCards: root.ctrl.currentTab === 0

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        visible: !root.ctrl.showBody
        height: root.ctrl.showBody ? 0 : 56
        title: root.ctrl.emptyTitle
    }

    SwitchPagePopup {
        id: switchPopup
        ctrl: root.ctrl
    }

    Connections {
        target: root.ctrl
        function onSwitchDialogRequested() {
            switchPopup.open();
        }
    }

    Row {
        anchors.fill: parent
        visible: root.ctrl.showBody

        Column {
            width: parent.width * 2 / 10
            height: parent.height

            KMTBackgroundAppBar {
                width: parent.width
                title: ""
            }
            Item {
                width: parent.width
                height: 8
            }
            Repeater {
                model: root.ctrl.listTab
                delegate: KMTGroupedBox {
                    id: entry
                    required property var modelData
                    required property int index
                    readonly property bool current: entry.modelData.type === root.ctrl.currentTab
                    readonly property color tint: entry.current ? AppColors.primary : AppColors.black

                    objectName: "tagMenu_" + entry.modelData.type
                    x: 8
                    width: parent.width - 16
                    height: 56
                    color: AppColors.white
                    radius: 8
                    // The two tiles read as one box: the card tile rounded at the top, the
                    // policy tile at the bottom.
                    roundTop: entry.modelData.type === 0
                    roundBottom: entry.modelData.type !== 0

                    Row {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: 12
                        spacing: 8
                        KMTIcon {
                            name: entry.modelData.type === 0 ? "credit_card" : "policy"
                            color: entry.tint
                            size: AppDimens.fontBiggest
                        }
                        ThemeText {
                            width: parent.width - 64
                            text: entry.modelData.name
                            color: entry.tint
                            textStyle: Theme.TitleSmall
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                        }
                        KMTIcon {
                            name: "chevron_right"
                            color: entry.tint
                            size: AppDimens.fontBiggest
                        }
                    }
                    // Under the card entry, wherever it stands and also when it is alone.
                    KMTDivider {
                        objectName: "tagMenuDivider_" + entry.modelData.type
                        anchors.bottom: parent.bottom
                        width: parent.width
                        visible: entry.modelData.type === 0
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.ctrl.selectType(entry.modelData.type)
                    }
                }
            }
        }
        Item {
            width: parent.width * 5 / 10
            height: parent.height

            TagPage {
                anchors.fill: parent
                visible: root.showCards
                controller: root.ctrl.tagCtrl
                tablet: true
                pageTitle: root.ctrl.listTitle
            }
            TagPolicy {
                anchors.fill: parent
                visible: !root.showCards
                controller: root.ctrl.tagPolicyCtrl
                tablet: true
                pageTitle: root.ctrl.policyTitle
            }
        }
        Item {
            width: parent.width * 3 / 10
            height: parent.height

            TagDetailPage {
                anchors.fill: parent
                visible: root.showCards
                controller: root.ctrl.tagDetailCtrl
                tablet: true
            }
            ChoosePolicyWindow {
                anchors.fill: parent
                visible: !root.showCards
                controller: root.ctrl.tagPolicyCtrl
            }
        }
    }
}
