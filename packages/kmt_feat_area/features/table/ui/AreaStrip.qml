pragma ComponentBehavior: Bound
import QtQuick
import Kmt.SharedDep
import Kmt.Feat.Area

// Every entry of the area list, the entry for all areas first: across the top on phones (each
// 70 plus 8 per character of its name wide), a column on tablets. A tap shows that area.
ListView {
    id: root
    objectName: vertical ? "tableAreaStripVertical" : "tableAreaStrip"

    required property TableCtrl ctrl
    property bool vertical: false

    orientation: root.vertical ? ListView.Vertical : ListView.Horizontal
    spacing: 8
    clip: true
    model: root.ctrl.areas
    currentIndex: root.ctrl.stripIndex
    highlightMoveDuration: 500
    highlightFollowsCurrentItem: false
    onCurrentIndexChanged: root.positionViewAtIndex(Math.max(0, root.currentIndex - 1), ListView.Beginning)

    delegate: KMTFilterButton {
        id: entry
        required property var areaId
        required property string name
        required property int index
        objectName: "tableArea_" + entry.index
        title: entry.name
        preferredWidth: root.vertical ? root.width - 16 : -1
        isSelected: Number(entry.areaId) === Number(root.ctrl.currentAreaId)
        onPressed: root.ctrl.scrollerToItem(entry.index)
    }
}
