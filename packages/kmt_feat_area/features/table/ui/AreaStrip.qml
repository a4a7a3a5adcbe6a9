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
    highlightFollowsCurrentItem: false
    onCurrentIndexChanged: root.bringIntoView(root.currentIndex)

    // Scrolls, over 500 ms at an even pace, until the entry before `index` stands at the leading
    // edge (the first entry for index 0), so the chosen entry shows with its neighbour before it.
    function bringIntoView(index) {
        const axis = root.vertical ? "contentY" : "contentX";
        const from = root[axis];
        root.positionViewAtIndex(Math.max(0, index - 1), ListView.Beginning);
        const to = root[axis];
        scroll.stop();
        if (from === to)
            return;
        root[axis] = from;
        scroll.property = axis;
        scroll.from = from;
        scroll.to = to;
        scroll.start();
    }

    NumberAnimation {
        id: scroll
        objectName: "areaStripScroll"
        target: root
        duration: 500
        easing.type: Easing.Linear
    }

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
