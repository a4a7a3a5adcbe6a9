import QtQuick
import Kmt.Core

// Base of pull-to-refresh pages; their controller is a BaseRefreshController. Hand the page's list
// to `scrollTarget`: it pages the list with the kit's ListPaging.
BaseView {
    id: root

    // The frame's view of the controller; a page reads its own type under its own name.
    readonly property BaseRefreshController refreshController: root.controller as BaseRefreshController
    property Flickable scrollTarget: null
    property real pullDistance: root.refreshController.pullDistance

    ListPaging {
        list: root.scrollTarget
        controller: root.refreshController
    }
}
