pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The bill list page, on the searchable list-page frame: the shared search field in the blue bar
// with the filter and add buttons (a third of the window wide on tablets, on the right), then the
// status tabs (a column on tablets, a strip on phones), the banner of offline orders waiting for
// sync and the bills grouped by day.
BaseSearchAppBarWidget {
    id: root
    objectName: "orderPage"

    // The list registered before this page was opened, when there is one; else the page's own.
    readonly property OrderViewCtrl ctrl: (root.controller as OrderViewPageCtrl)?.list ?? (root.controller as OrderViewCtrl)
    property bool tablet: false
    readonly property bool online: !AppConfig.isOffline
    readonly property int waiting: root.ctrl.offlineCtrl ? root.ctrl.offlineCtrl.quantityOffline : 0

    searchController: root.ctrl
    showOffline: false
    appbarWidth: root.tablet ? (root.Window.width > 0 ? root.Window.width : root.width) / 3 : -1
    appbarAlignment: root.tablet ? Qt.AlignRight : Qt.AlignHCenter
    actionButtonOnpress: function () {
        root.ctrl.addNewOrder();
    }
    // The filter button, checked while a filter is on.
    actionExtraItems: [
        Rectangle {
            objectName: "billFilterButton"
            width: 40
            height: 40
            radius: 20
            color: AppColors.white
            KMTIcon {
                anchors.centerIn: parent
                name: "filter_alt"
                color: AppColors.primary
                size: AppDimens.fontBiggest
            }
            KMTIcon {
                objectName: "billFilterMark"
                visible: root.ctrl.isFilter
                anchors.right: parent.right
                anchors.top: parent.top
                name: "check_circle"
                color: AppColors.success
                size: 14
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.ctrl.showFilterPage()
            }
        }
    ]

    background: Rectangle {
        color: AppColors.background
    }

    component StatusTab: Rectangle {
        id: tab
        required property var modelData
        required property int index
        readonly property var tabStatus: tab.modelData.status
        readonly property bool selected: (tab.tabStatus === undefined || tab.tabStatus === null)
            ? (root.ctrl.selectedStatus === undefined || root.ctrl.selectedStatus === null)
            : root.ctrl.selectedStatus === tab.tabStatus
        readonly property string icon: tab.tabStatus === 0 ? "hourglass_empty" : tab.tabStatus === 1 ? "done"
                                     : tab.tabStatus === 2 ? "block" : "clear_all"

        objectName: "statusTab_" + tab.index
        height: 44
        radius: 8
        color: AppColors.white
        border.width: 1
        border.color: tab.selected ? AppColors.primary : AppColors.divider

        Row {
            anchors.centerIn: parent
            spacing: 4
            KMTIcon {
                name: tab.icon
                color: tab.selected ? AppColors.primary : AppColors.black
                size: AppDimens.fontBig
            }
            ThemeText {
                objectName: "statusTabTitle"
                text: tab.modelData.title
                color: tab.selected ? AppColors.primary : AppColors.black
                font.bold: tab.selected
            }
        }
        Rectangle {
            visible: tab.selected
            width: 14
            height: 14
            radius: 7
            color: AppColors.primary
            KMTIcon {
                anchors.centerIn: parent
                name: "check"
                color: AppColors.white
                size: 10
            }
        }
        // A tap loads the status's bills: a double click loaded them twice.
        GuardedTapArea {
            tapId: "statusTab_" + tab.index
            anchors.fill: parent
            onTapped: root.ctrl.onChangePage(tab.tabStatus === undefined ? null : tab.tabStatus)
        }
    }

    Row {
        anchors.fill: parent

        // Tablets: the status tabs as a column.
        ListView {
            objectName: "statusColumn"
            visible: root.tablet
            width: root.tablet ? parent.width / 4 : 0
            height: parent.height
            topMargin: 8
            leftMargin: 8
            rightMargin: 8
            spacing: 8
            model: root.ctrl.statusTabs
            delegate: StatusTab {
                width: ListView.view.width - 16
            }
        }

        Column {
            width: root.tablet ? parent.width * 3 / 4 : parent.width
            height: parent.height

            // The offline orders waiting for sync (online only).
            Rectangle {
                id: waitingBar
                objectName: "billWaitingBanner"
                visible: root.waiting !== 0 && root.online
                width: parent.width
                height: visible ? waitingColumn.implicitHeight + 12 : 0
                color: AppColors.failureLight

                Column {
                    id: waitingColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 6
                    spacing: 6
                    Row {
                        width: parent.width
                        spacing: 6
                        KMTIcon {
                            name: "warning"
                            color: AppColors.failure
                            size: AppDimens.fontBig
                        }
                        ThemeText {
                            objectName: "billWaitingText"
                            width: parent.width - 60
                            wrapMode: Text.Wrap
                            text: qsTrId("bills_homeSyncWaring").replace("@number", CurrencyUtils.formatCurrencyForeign(root.waiting))
                        }
                        KMTIcon {
                            name: root.ctrl.isExpandOfflineBar ? "keyboard_arrow_up" : "keyboard_arrow_down"
                            color: AppColors.black
                            size: AppDimens.fontBig
                        }
                    }
                    ThemeText {
                        visible: root.ctrl.isExpandOfflineBar
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: qsTrId("bills_billOfflineNote")
                        textStyle: Theme.BodySmall
                    }
                    Row {
                        visible: root.ctrl.isExpandOfflineBar
                        anchors.right: parent.right
                        spacing: 8
                        KMTButtonBorder {
                            objectName: "billWaitingDetail"
                            width: 140
                            height: 25
                            title: "bills_viewDetail"
                            onPressed: root.ctrl.showOfflineOrders()
                        }
                        KMTButtonBorder {
                            objectName: "billWaitingSyncAll"
                            width: 140
                            height: 25
                            title: "bills_syncAll"
                            textColor: AppColors.primary
                            enabled: !(root.ctrl.offlineCtrl && root.ctrl.offlineCtrl.syncing)
                            onPressed: root.ctrl.syncAllFromBanner()
                        }
                    }
                }
                MouseArea {
                    objectName: "billWaitingToggle"
                    width: parent.width
                    height: 36
                    onClicked: root.ctrl.isExpandOfflineBar = !root.ctrl.isExpandOfflineBar
                }
            }

            // Phones: the status tabs as a strip.
            ListView {
                objectName: "statusStrip"
                visible: !root.tablet
                width: parent.width
                height: root.tablet ? 0 : 50
                orientation: ListView.Horizontal
                leftMargin: 8
                spacing: 8
                topMargin: 3
                model: root.ctrl.statusTabs
                delegate: StatusTab {
                    id: stripTab
                    width: 70 + 8 * String(stripTab.modelData.title).length
                }
            }

            ListOrderWidget {
                id: billList
                objectName: "billList"
                width: parent.width
                height: parent.height - waitingBar.height - (root.tablet ? 0 : 50)
                ctrl: root.ctrl
                floating: [seeMore]
            }
        }
    }

    // Desktops: "Xem thêm" takes the list to its end while it has rows and is not scrolled down
    // (then the list's own to-top button shows).
    KMTViewMorePage {
        id: seeMore
        objectName: "billSeeMore"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 12
        anchors.bottomMargin: 12
        scrollTarget: billList.listView
        isShow: billList.listView.count > 0 && !root.ctrl.isShowToTop
    }

    // On tablets the side-by-side page lays the overlay over both panes. Over the bar too: the
    // page's own child, not the frame's body.
    BillLoadingOverlay {
        parent: root
        anchors.fill: parent
        z: 1
        visible: !root.tablet
        ctrl: root.ctrl
        phoneLayout: true
    }
}
