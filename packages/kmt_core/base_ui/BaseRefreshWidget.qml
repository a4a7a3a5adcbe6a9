import QtQuick
import Kmt.Core

// Base of pull-to-refresh pages; their controller is a BaseRefreshController.
BaseView {
    id: root

    // The frame's view of the controller; a page reads its own type under its own name.
    readonly property BaseRefreshController refreshController: root.controller as BaseRefreshController
}
