import QtQuick
import Kmt.Core

// The paging gestures of one list for its list controller, the same for every list of the
// program: the scroll offset for the to-top button, pulled down past `pullDistance` and let go it
// refreshes, reaching its end or pulled up past it loads more, and while its rows do not fill the
// view it asks the next page by itself (after a refresh, when a page arrives, when rows collapse or
// the view grows), so a short first page never hides the older rows.
//
//   ListPaging {
//       list: myListView
//       controller: root.ctrl
//   }
Item {
    id: root

    property Flickable list: null
    property BaseRefreshController controller: null
    readonly property real pullDistance: root.controller ? root.controller.pullDistance : 64

    function fill() {
        const view = root.list;
        const ctrl = root.controller;
        if (!view || !ctrl || !view.visible || ctrl.isRefreshing || ctrl.isLoadingMore)
            return;
        if (view.contentHeight <= view.height)
            ctrl.fillView();
    }

    // Deferred to the next turn of the event loop so the view has laid out the rows that just
    // arrived before its height is compared.
    function askFill() {
        fillLater.restart();
    }

    Timer {
        id: fillLater
        interval: 0
        onTriggered: root.fill()
    }

    visible: false

    Connections {
        target: root.list
        function onContentYChanged() {
            if (root.controller)
                root.controller.onScrolled(root.list.contentY - root.list.originY);
        }
        function onDragEnded() {
            const view = root.list;
            if (!root.controller)
                return;
            const fromTop = view.contentY - view.originY;
            if (fromTop <= -root.pullDistance)
                root.controller.refresh();
            else if (fromTop - Math.max(0, view.contentHeight - view.height) >= root.pullDistance)
                root.controller.loadMore();
        }
        function onAtYEndChanged() {
            const view = root.list;
            if (root.controller && view.atYEnd && view.contentHeight > view.height)
                root.controller.loadMore();
        }
        function onContentHeightChanged() {
            root.askFill();
        }
        function onHeightChanged() {
            root.askFill();
        }
        function onVisibleChanged() {
            root.askFill();
        }
    }

    Connections {
        target: root.controller
        function onIsRefreshingChanged() {
            root.askFill();
        }
        function onIsLoadingMoreChanged() {
            root.askFill();
        }
        function onIsEndOfListChanged() {
            root.askFill();
        }
    }
}
