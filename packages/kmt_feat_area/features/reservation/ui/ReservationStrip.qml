pragma ComponentBehavior: Bound
import QtQuick
import Kmt.SharedDep
import Kmt.Feat.Area

// The status tabs: across the top on phones (each 70 plus 8 per character of its label wide,
// 40 high), a column on tablets. A tap shows that status from its first page.
ListView {
    id: root
    objectName: root.vertical ? "reservationStripVertical" : "reservationStrip"

    required property ReservationCtrl ctrl
    property bool vertical: false

    orientation: root.vertical ? ListView.Vertical : ListView.Horizontal
    spacing: 8
    clip: true
    model: root.ctrl.listTab
    currentIndex: root.ctrl.stripIndex
    highlightFollowsCurrentItem: false
    onCurrentIndexChanged: root.positionViewAtIndex(Math.max(0, root.currentIndex), ListView.Beginning)

    delegate: KMTFilterButton {
        id: tab
        required property string modelData
        required property int index
        objectName: "reservationTab_" + tab.index
        title: tab.modelData
        height: 40
        preferredWidth: root.vertical ? root.width - 16 : 70 + 8 * tab.modelData.length
        isSelected: tab.index === root.ctrl.indexTab
        onPressed: root.ctrl.scrollerToItem(tab.index)
    }
}
