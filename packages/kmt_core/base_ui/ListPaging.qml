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
    // A fill is asked and waits for the window's next frame.
    property bool fillAfterFrame: false

    function fill() {
        const view = root.list;
        const ctrl = root.controller;
        // A view with no height is not laid out yet (or folded while hidden): it says nothing
        // about whether its rows fill it.
        if (!view || !ctrl || !view.visible || view.height <= 0 || ctrl.isRefreshing || ctrl.isLoadingMore)
            return;
        if (view.contentHeight <= view.height)
            ctrl.fillView();
    }

    // Compared when the window prepares its next frame, after it has laid out the items (on the
    // window's own thread): by then the rows that just arrived, and every layout they move, have
    // their heights. The next turn of the event loop alone can come before that on a busy window,
    // and a view that only looks short would ask pages it does not need.
    function askFill() {
        const win = root.list ? root.list.Window.window : null;
        if (!win) {
            root.fillAfterFrame = false;
            return;
        }
        root.fillAfterFrame = true;
        win.update();
    }

    Connections {
        target: root.list ? root.list.Window.window : null
        enabled: root.fillAfterFrame
        function onAfterAnimating() {
            root.fillAfterFrame = false;
            root.fill();
        }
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
