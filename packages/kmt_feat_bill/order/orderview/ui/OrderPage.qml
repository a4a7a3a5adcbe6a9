pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The bill list page: the search row with the filter and add buttons, the status tabs (a column
// on tablets, a strip on phones), the banner of offline orders waiting for sync and the bills
// grouped by day.
BaseView {
    id: root
    objectName: "orderPage"

    // The list registered before this page was opened, when there is one; else the page's own.
    readonly property OrderViewCtrl ctrl: (root.controller as OrderViewPageCtrl)?.list ?? (root.controller as OrderViewCtrl)
    property bool tablet: false
    readonly property bool online: !AppConfig.isOffline
    readonly property int waiting: root.ctrl.offlineCtrl ? root.ctrl.offlineCtrl.quantityOffline : 0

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
        MouseArea {
            anchors.fill: parent
            onClicked: root.ctrl.onChangePage(tab.tabStatus === undefined ? null : tab.tabStatus)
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
            topMargin: 64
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

            // The search row: search, filter (checked while a filter is on) and add; on tablets a
            // third of the window wide, on the right.
            Item {
                id: searchRow
                width: parent.width
                height: 56
                Item {
                    id: searchBar
                    objectName: "billSearchBar"
                    anchors.right: parent.right
                    width: root.tablet ? Math.min(parent.width, (root.Window.width > 0 ? root.Window.width : root.width) / 3)
                                       : parent.width
                    height: parent.height
                    TextField {
                        id: searchField
                        objectName: "billSearch"
                        anchors.left: parent.left
                        anchors.right: filterButton.left
                        anchors.margins: 8
                        anchors.verticalCenter: parent.verticalCenter
                        height: 40
                        placeholderText: qsTrId("label_hintSearch")
                        placeholderTextColor: AppColors.textSecondary
                        color: AppColors.black
                        background: Rectangle {
                            color: AppColors.white
                            radius: 8
                            border.width: 1
                            border.color: AppColors.divider
                        }
                        onTextEdited: {
                            if (AppConfig.isOffline)
                                root.ctrl.search(searchField.text);
                            else
                                searchDelay.restart();
                        }
                        Timer {
                            id: searchDelay
                            interval: 1000
                            onTriggered: root.ctrl.search(searchField.text)
                        }
                    }
                    Rectangle {
                        id: filterButton
                        objectName: "billFilterButton"
                        anchors.right: addButton.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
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
                    RoundButton {
                        id: addButton
                        objectName: "billAdd"
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        radius: 8
                        padding: 0
                        text: "+"
                        font.pixelSize: AppDimens.fontSize24
                        palette.button: AppColors.primary
                        palette.buttonText: AppColors.white
                        onClicked: root.ctrl.addNewOrder()
                    }
                }
            }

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
                height: parent.height - searchRow.height - waitingBar.height - (root.tablet ? 0 : 50)
                ctrl: root.ctrl
            }
        }
    }

    // Desktops: "Xem thêm" takes the list to its end while it has rows and is not scrolled down
    // (then the list's own to-top button shows).
    KMTViewMorePage {
        objectName: "billSeeMore"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 12
        anchors.bottomMargin: 12
        scrollTarget: billList.listView
        isShow: billList.listView.count > 0 && !root.ctrl.isShowToTop
    }

    // On tablets the side-by-side page lays the overlay over both panes.
    BillLoadingOverlay {
        anchors.fill: parent
        visible: !root.tablet
        ctrl: root.ctrl
        phoneLayout: true
    }
}
