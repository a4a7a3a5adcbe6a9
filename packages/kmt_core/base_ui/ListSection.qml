pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core

// The one list section of list screens, bound to a list controller (the list kit): optional
// header items (a pane's title bar), the search row with its add button, the offline banner, the list
// (or grid) with the kit's paging (ListPaging: pull-to-refresh, load-more, filling the view), the empty and no-result texts, the loading mark at the end
// and the to-top button. The same section fills a whole page (inside the page frame) or one pane
// of a tablet page.
//
//   ListSection {
//       anchors.fill: parent
//       controller: root.ctrl
//       name: "staff"                       // staffSearch, staffAdd, staffEmpty, staffList, ...
//       searchHint: "staff_hintSearch"
//       emptyText: "staff_listEmpty"
//       showAdd: true
//       onAddClicked: root.ctrl.openDetail(0)
//       delegate: StaffCard {}
//   }
//
// The search row is the shared SearchField: through the shared Debouncer it searches one second
// after the last keystroke online, and at once offline, where nothing waits on the server. Texts
// are translation keys.
//
// Grid mode: with `columns` (a fixed count) or `maxCellWidth` (as many columns as it takes for no
// tile to be wider) the rows are tiles of a grid, `spacing` apart both ways, each `cellRatio` as
// wide as it is high. The delegate sizes itself to `tileWidth` by `tileHeight`. Paging, filling
// the view and the pull gestures are the list's.
//
//   ListSection {
//       id: section
//       maxCellWidth: 165
//       cellRatio: 0.75
//       spacing: 8
//       delegate: ProductTile { width: section.tileWidth; height: section.tileHeight }
//   }
Item {
    id: root

    required property BaseSearchAppbarController controller
    // The prefix of the parts' objectNames: <name>Search, <name>SearchClear, <name>Add,
    // <name>Empty, <name>List (<name>Grid in grid mode), <name>LoadingMore, <name>ToTop.
    property string name: "list"
    property Component delegate
    // Between rows; in grid mode between tiles both ways.
    property real spacing: 0
    // The list mode's view (not shown in grid mode).
    readonly property ListView listView: list
    // The view shown, list or grid: where to scroll.
    readonly property Flickable view: root.isGrid ? gridView : list
    // Grid mode: a fixed number of columns, or the widest a tile may be (0: not set).
    property int columns: 0
    property real maxCellWidth: 0
    // A tile's width divided by its height.
    property real cellRatio: 1
    readonly property bool isGrid: root.columns > 0 || root.maxCellWidth > 0
    // The grid's view reaches `spacing` past the shown area, so each column is one tile and the
    // spacing after it.
    readonly property real gridArea: gridView.width - root.spacing
    readonly property int columnCount: root.columns > 0 ? root.columns
        : root.maxCellWidth > 0 ? Math.max(1, Math.ceil((root.gridArea + root.spacing) / (root.maxCellWidth + root.spacing))) : 1
    // A hair under the exact share, so rounding never leaves the last column without room.
    readonly property real cellWidth: Math.floor(gridView.width / root.columnCount * 100) / 100
    readonly property real tileWidth: Math.max(0, root.cellWidth - root.spacing)
    readonly property real tileHeight: root.cellRatio > 0 ? root.tileWidth / root.cellRatio : root.tileWidth
    // Items above the search row, e.g. a pane's title bar (give them `width: parent.width`).
    property alias header: headerHolder.data
    // Controls of the page on the search row, between the field and the add button (40 high).
    property alias searchTrailing: searchTrailingHolder.data
    // Items under the search row, e.g. a row of filter chips (give them `width: parent.width`).
    property alias underSearch: underSearchHolder.data
    property bool showSearch: true
    property string searchHint: "label_hintSearch"
    // The search field's outline and corner, as each screen draws it (the shared field's own:
    // white, fully rounded).
    property color searchBorderColor: AppColors.white
    property real searchRadius: 25
    // The room at either end of the search row (the room above and below it is `margins`).
    property real searchSideMargin: root.margins
    property bool showAdd: false
    // An icon name for the add button in place of its "+" (a filter button, for example).
    property string addIcon: ""
    // The add button's corners (20: a circle).
    property real addRadius: 8
    // The empty list's text, and the one after a search that found nothing.
    property string emptyText: ""
    property string noResultText: "list_noSearchResult"
    // With false the empty list cannot be pulled (the empty text stands alone).
    property bool refreshWhenEmpty: true
    property bool showOffline: true
    property bool showToTop: true
    property real margins: 8
    // Around the list or grid itself.
    property real viewMargins: root.margins
    // Items of the page that float over the list's lower end (its "Xem thêm"): while one shows,
    // the list leaves room for it under its last row too.
    property list<Item> floating
    // Under the last row, room for what floats over the list's lower end (the to-top arrow and
    // the page's `floating` items), so that at the end every row's amounts and buttons show.
    readonly property real endRoom: Math.max(arrowRoom.room, floatingRoom.room)

    readonly property bool isOffline: banner.state.isOffline
    readonly property int count: root.isGrid ? gridView.count : list.count

    signal addClicked

    EndRoom {
        id: arrowRoom
        view: root.view
        over: root.showToTop ? [toTop] : []
        evenHidden: true
    }
    EndRoom {
        id: floatingRoom
        view: root.view
        over: root.floating
    }

    function scrollToTop() {
        root.view.contentY = root.view.originY;
    }

    Column {
        id: top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top

        Column {
            id: headerHolder
            width: parent.width
        }

        OfflineBanner {
            id: banner
            width: parent.width
            visible: root.showOffline && banner.state.shown
        }

        Item {
            width: parent.width
            height: root.showSearch ? 40 + 2 * root.margins : 0
            visible: root.showSearch

            SearchField {
                id: searchField
                anchors.left: parent.left
                anchors.right: searchTrailingHolder.left
                anchors.leftMargin: root.searchSideMargin
                anchors.rightMargin: searchTrailingHolder.width > 0 || addButton.visible ? root.margins : root.searchSideMargin
                anchors.verticalCenter: parent.verticalCenter
                verticalPadding: 0
                fieldName: root.name + "Search"
                clearName: root.name + "SearchClear"
                hintText: root.searchHint
                borderColor: root.searchBorderColor
                borderRadius: root.searchRadius
                // Offline the section searches what it holds, at every keystroke.
                isOnline: !root.isOffline
                held: root.controller.searchText
                onSearch: root.controller.search(searchField.text)
            }
            // The field shows a search the controller emptied, typed but not searched yet too.
            Connections {
                target: root.controller
                function onSearchReset() {
                    searchField.sync();
                }
            }
            // The clear button follows the controller, which may clear its search itself.
            Binding {
                target: searchField
                property: "hasText"
                value: root.controller.isShowClear
            }

            Row {
                id: searchTrailingHolder
                anchors.right: addButton.visible ? addButton.left : parent.right
                anchors.rightMargin: searchTrailingHolder.width > 0 ? (addButton.visible ? root.margins : root.searchSideMargin) : 0
                anchors.verticalCenter: parent.verticalCenter
                spacing: root.margins
            }

            RoundButton {
                id: addButton
                objectName: root.name + "Add"
                anchors.right: parent.right
                anchors.rightMargin: root.searchSideMargin
                anchors.verticalCenter: parent.verticalCenter
                visible: root.showAdd
                width: root.showAdd ? 40 : 0
                height: 40
                radius: root.addRadius
                padding: 0
                text: root.addIcon === "" ? "+" : ""
                // Drawn by hand: the Material style takes neither the palette's button colour nor
                // its text colour, and drew a black "+" on nothing.
                background: Rectangle {
                    radius: addButton.radius
                    color: addButton.down ? AppColors.primaryDark : AppColors.primary
                }
                contentItem: ThemeText {
                    text: addButton.text
                    color: AppColors.white
                    font.pixelSize: AppDimens.fontSize24
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: root.addClicked()

                KMTIcon {
                    anchors.centerIn: parent
                    visible: root.addIcon !== ""
                    name: root.addIcon
                    color: AppColors.white
                }
            }
        }

        Column {
            id: underSearchHolder
            width: parent.width
        }
    }

    ThemeText {
        objectName: root.name + "Empty"
        anchors.centerIn: body
        width: body.width - 2 * root.margins
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: root.count === 0 && !root.controller.isRefreshing
        text: root.controller.isSearchText ? qsTrId(root.noResultText) : qsTrId(root.emptyText)
        textStyle: Theme.BodyLarge
    }

    Item {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: top.bottom
        anchors.bottom: parent.bottom

        ListView {
            id: list
            objectName: root.name + "List"
            anchors.fill: parent
            anchors.margins: root.viewMargins
            clip: true
            spacing: root.spacing
            bottomMargin: root.endRoom
            delegate: root.isGrid ? null : root.delegate
            model: root.isGrid ? null : root.controller.listItem
            visible: !root.isGrid && (root.refreshWhenEmpty || list.count > 0)
            interactive: root.refreshWhenEmpty || list.count > 0
        }

        // A cell is a tile and the spacing after it; the last column's spacing lies past the
        // view's edge, so the tiles span the view exactly.
        GridView {
            id: gridView
            objectName: root.name + "Grid"
            anchors.fill: parent
            anchors.margins: root.viewMargins
            anchors.rightMargin: root.viewMargins - root.spacing
            clip: true
            cellWidth: root.cellWidth
            cellHeight: root.tileHeight + root.spacing
            bottomMargin: root.endRoom
            delegate: root.isGrid ? root.delegate : null
            model: root.isGrid ? root.controller.listItem : null
            visible: root.isGrid && (root.refreshWhenEmpty || gridView.count > 0)
            interactive: root.refreshWhenEmpty || gridView.count > 0
        }

        ListPaging {
            list: root.view
            controller: root.controller
        }

        BusyIndicator {
            objectName: root.name + "LoadingMore"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            visible: root.controller.isLoadingMore
            running: visible
        }

        RoundButton {
            id: toTop
            objectName: root.name + "ToTop"
            visible: root.showToTop && root.controller.isShowToTop
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: 16
            anchors.bottomMargin: 50
            text: "\u2191"
            font.pixelSize: AppDimens.fontBiggest
            palette.button: AppColors.primary
            palette.buttonText: AppColors.white
            onClicked: root.scrollToTop()
        }
    }
}
