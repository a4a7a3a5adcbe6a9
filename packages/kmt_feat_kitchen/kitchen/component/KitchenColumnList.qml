pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Kitchen

// The lines of one column: a card per entry (a table with its lines on the "by table" tab),
// pulled down to refresh, loading the next page at its end; the empty view when it has none,
// and the desktop's see-more button while it has some.
Item {
    id: root

    required property ProcessingCtrl ctrl
    required property KitchenColumn column
    // Prefix of the parts' objectNames: <name>List, <name>Empty, <name>SeeMore.
    property string name: "preparation"
    readonly property ListView listView: list
    readonly property bool preparation: root.column.status === 0

    signal refreshRequested
    signal loadMoreRequested

    KitchenEmpty {
        objectName: root.name + "Empty"
        anchors.centerIn: parent
        visible: list.count === 0
        preparation: root.preparation
    }

    ListView {
        id: list
        objectName: root.name + "List"
        anchors.fill: parent
        anchors.margins: 8
        clip: true
        spacing: 8
        // Room under the last card for the floating see-more button, so that no card ends
        // under it once the list is scrolled to its end.
        bottomMargin: seeMoreRoom.room
        model: root.column.rows
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: {
            if (list.contentY - list.originY < -root.ctrl.pullDistance)
                root.refreshRequested();
        }
        onAtYEndChanged: {
            if (list.atYEnd && list.count > 0 && list.contentHeight > list.height)
                root.loadMoreRequested();
        }
        delegate: Column {
            id: block
            required property var modelData
            width: ListView.view.width

            Repeater {
                model: block.modelData.type === 3 ? [block.modelData] : []

                TableBlock {
                    required property var modelData
                    width: block.width
                    ctrl: root.ctrl
                    entry: modelData
                }
            }
            Repeater {
                model: block.modelData.type === 3 ? [] : [block.modelData]

                ProcessingItem {
                    required property var modelData
                    width: block.width
                    ctrl: root.ctrl
                    entry: modelData
                }
            }
        }
    }

    EndRoom {
        id: seeMoreRoom
        view: list
        over: [seeMore]
    }

    KMTViewMorePage {
        id: seeMore
        objectName: root.name + "SeeMore"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        scrollTarget: list
        isShow: list.count > 0
    }
}
