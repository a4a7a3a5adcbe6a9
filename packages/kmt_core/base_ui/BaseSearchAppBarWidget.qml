pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core

// The frame of searchable list pages: an app bar with the search field and an add button, the
// offline banner above the body, and a to-top button once the list is scrolled 100 px down.
// The controller is a BaseSearchAppbarController; the page hands its list to `scrollTarget`, or
// fills the body with a ListSection (set `showAppBar` and `showOffline` false: the section brings
// its own search row and banner).
BaseView {
    id: root

    // The frame's view of the controller; a page reads its own type under its own name. A page
    // whose controller holds its list elsewhere hands the list here.
    property BaseSearchAppbarController searchController: root.controller as BaseSearchAppbarController

    default property alias body: bodyHolder.data
    // Run by the add button; the button does nothing when it is null.
    property var actionButtonOnpress: null
    // Shown before the add button.
    property Component actionExtra: null
    // Items of the page shown before the add button, built in the page's own context.
    property alias actionExtraItems: extraItems.data
    property int appbarAlignment: Qt.AlignHCenter
    // The app bar's width; negative for the page's full width.
    property real appbarWidth: -1
    property Component floatingActionButton: null
    property bool showAppBar: true
    property bool showOffline: true
    // The page's search goes to the server: wait for a pause in typing. A page that searches what
    // it holds sets it false and searches at every keystroke.
    property bool isOnline: true
    // A banner of the page's own above the body; without one the shared offline banner shows.
    property Component offlineBanner: null
    property Flickable scrollTarget: null

    background: Rectangle {
        color: Theme.pageBackground
    }

    header: root.showAppBar ? appBar : null

    ListPaging {
        list: root.scrollTarget
        controller: root.searchController
    }

    ToolBar {
        id: appBar
        objectName: "searchAppBar"
        visible: root.showAppBar
        width: root.width
        height: 56
        background: Rectangle {
            color: AppColors.primary
        }

        Row {
            objectName: "searchAppBarContent"
            x: root.appbarAlignment === Qt.AlignLeft ? 0 : root.appbarAlignment === Qt.AlignRight ? parent.width - width : (parent.width - width) / 2
            width: root.appbarWidth >= 0 ? Math.min(root.appbarWidth, parent.width) : parent.width
            height: parent.height
            spacing: 8
            leftPadding: 12
            rightPadding: 12

            // The shared search field in the bar.
            SearchField {
                id: searchField
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - parent.leftPadding - parent.rightPadding - actions.width - parent.spacing
                verticalPadding: 0
                fieldName: "searchField"
                clearName: "clearButton"
                held: root.searchController.searchText
                isOnline: root.isOnline
                onSearch: root.searchController.search(searchField.text)
            }
            Connections {
                target: root.searchController
                function onSearchReset() {
                    searchField.sync();
                }
            }
            Binding {
                target: searchField
                property: "hasText"
                value: root.searchController.isShowClear
            }

            Row {
                id: actions
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Loader {
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: root.actionExtra
                }
                Row {
                    id: extraItems
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                }

                // A white circle with a blue plus.
                RoundButton {
                    objectName: "addButton"
                    width: 40
                    height: 40
                    padding: 0
                    background: Rectangle {
                        radius: 20
                        color: AppColors.white
                    }
                    contentItem: KMTIcon {
                        name: "add"
                        color: AppColors.primary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: {
                        const handler = root.actionButtonOnpress;
                        if (handler)
                            handler();
                    }
                }
            }
        }
    }

    BaseShimmerLoading {
        anchors.fill: parent
        controller: root.searchController

        Column {
            anchors.fill: parent

            Loader {
                objectName: "offlineBannerSlot"
                width: parent.width
                active: root.showOffline && root.offlineBanner !== null
                sourceComponent: root.offlineBanner
            }

            // The shared banner hides itself while online.
            Item {
                width: parent.width
                visible: root.showOffline && root.offlineBanner === null
                height: visible ? defaultBanner.height : 0

                OfflineBanner {
                    id: defaultBanner
                    width: parent.width
                }
            }

            Item {
                id: bodyHolder
                objectName: "bodyHolder"
                width: parent.width
                height: parent.height - y
            }
        }
    }

    RoundButton {
        objectName: "toTopButton"
        // A ListSection body brings its own.
        visible: root.searchController.isShowToTop && root.scrollTarget !== null
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 16
        anchors.bottomMargin: 50
        palette.button: AppColors.primary
        contentItem: KMTIcon {
            name: "arrow_upward"
            color: AppColors.white
        }
        onClicked: {
            if (root.scrollTarget)
                root.scrollTarget.contentY = root.scrollTarget.originY;
        }
    }

    Loader {
        objectName: "floatingActionButtonSlot"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        active: !root.searchController.isShowToTop && root.floatingActionButton !== null
        sourceComponent: root.floatingActionButton
    }
}
