import QtQuick
import Kmt.SharedDep
import Kmt.Feat.Kitchen

// The completion column: on tablets and desktops its own app bar, then the prepared lines that
// wait to be served.
Item {
    id: root
    objectName: "completionColumn"

    required property ProcessingCtrl ctrl
    property bool showAppBar: true
    property bool showBack: true

    // The bar's arrow: the page that shows this view leaves by it.
    signal backPressed

    KMTBackgroundAppBar {
        id: bar
        objectName: "completionAppBar"
        width: parent.width
        visible: root.showAppBar
        height: root.showAppBar ? 56 : 0
        title: root.ctrl.completionTitle
        backButton: root.showBack
        pressedAction: () => root.backPressed()
    }

    KitchenColumnList {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        ctrl: root.ctrl
        column: root.ctrl.completion
        name: "completion"
        onRefreshRequested: root.ctrl.refreshCompletion()
        onLoadMoreRequested: root.ctrl.loadMoreCompletion()
    }
}
