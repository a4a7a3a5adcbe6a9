pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// The voucher management page: the discount codes and the promotion programmes as two tabs; a
// tab bar over the tab views on phones, a column of tab tiles beside them on tablets.
BaseView {
    id: root

    readonly property ManagementVoucherCtrl ctrl: root.controller as ManagementVoucherCtrl
    property bool tablet: false

    // The back key and the app bar's back button go through the controller: on tablets a
    // promotion form in the pane asks before it is dropped with the page.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        root.ctrl.requestLeave();
        return true;
    }

    objectName: root.tablet ? "managementVoucherPageW" : "managementVoucherPage"

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        width: root.width
        title: "promotion_voucherManagement"
    }

    TabBar {
        id: tabs
        objectName: "voucherTabBar"
        visible: !root.tablet
        width: parent.width
        height: root.tablet ? 0 : implicitHeight
        currentIndex: root.ctrl.currentTab
        Repeater {
            model: root.ctrl.managementTabNames
            delegate: KMTTabButton {
                id: tab
                required property string modelData
                required property int index
                objectName: "voucherTab" + tab.index
                text: tab.modelData
                onClicked: root.ctrl.selectTab(tab.index)
            }
        }
    }

    Row {
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right

        Column {
            id: tiles
            visible: root.tablet
            width: root.tablet ? 200 : 0
            height: parent.height
            padding: 12
            spacing: 1
            Repeater {
                model: root.ctrl.managementTabNames
                delegate: Rectangle {
                    id: tile
                    required property string modelData
                    required property int index
                    width: tiles.width - 24
                    height: 56
                    radius: 8
                    color: AppColors.white
                    Row {
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 8
                        KMTIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: tile.index === 0 ? "sell" : "confirmation_number"
                            color: root.ctrl.currentTab === tile.index ? AppColors.primary : AppColors.black
                        }
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 64
                            text: tile.modelData
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            color: root.ctrl.currentTab === tile.index ? AppColors.primary : AppColors.black
                        }
                        KMTIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron_right"
                            color: AppColors.black
                        }
                    }
                    MouseArea {
                        objectName: "voucherTile" + tile.index
                        anchors.fill: parent
                        onClicked: root.ctrl.selectTab(tile.index)
                    }
                }
            }
        }

        Item {
            width: parent.width - tiles.width
            height: parent.height

            Row {
                anchors.fill: parent
                visible: root.ctrl.currentTab === 0

                VoucherList {
                    width: root.tablet ? parent.width / 2 : parent.width
                    height: parent.height
                    ctrl: root.ctrl.voucherList
                    tablet: root.tablet
                }
                Item {
                    visible: root.tablet
                    width: parent.width / 2
                    height: parent.height
                    ThemeText {
                        objectName: "voucherDetailPrompt"
                        visible: root.ctrl.voucherList.detailTag === ""
                        anchors.centerIn: parent
                        text: qsTrId("voucher_clickVoucherToSeeDetail")
                    }
                    // A new form for every code opened; a Repeater, as a Loader cannot make a bound component.
                    Repeater {
                        objectName: "voucherDetailPane"
                        model: root.tablet && root.ctrl.voucherList.detail !== null ? [root.ctrl.voucherList.detail] : []
                        delegate: CreateVoucherForm {
                            required property CreateVoucherCtrl modelData
                            width: parent ? parent.width : 0
                            height: parent ? parent.height : 0
                            ctrl: modelData
                            tablet: true
                        }
                    }
                }
            }
            VoucherListPage {
                anchors.fill: parent
                visible: root.ctrl.currentTab === 1
                ctrl: root.ctrl.promotionList
                tablet: root.tablet
            }
        }
    }
}
