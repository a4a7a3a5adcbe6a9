import QtQuick
import Kmt.Core

// Base of pull-to-refresh pages; their controller is a BaseRefreshController. Hand the page's list
// to `scrollTarget`: pulling it down past `pullDistance` and letting go refreshes, reaching its
// end loads more.
BaseView {
    id: root

    // The frame's view of the controller; a page reads its own type under its own name.
    readonly property BaseRefreshController refreshController: root.controller as BaseRefreshController
    property Flickable scrollTarget: null
    property real pullDistance: root.refreshController.pullDistance

    Connections {
        target: root.scrollTarget
        function onContentYChanged() {
            root.refreshController.onScrolled(root.scrollTarget.contentY - root.scrollTarget.originY);
        }
        function onDragEnded() {
            if (root.scrollTarget.contentY - root.scrollTarget.originY <= -root.pullDistance)
                root.refreshController.refresh();
        }
        function onAtYEndChanged() {
            const list = root.scrollTarget;
            if (list.atYEnd && list.contentHeight > list.height)
                root.refreshController.loadMore();
        }
    }
}
