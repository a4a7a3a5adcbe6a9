import QtQuick
import QtQuick.Controls
import Kmt.Core

// A bar of tabs that may be wider together than the bar (tabs as wide as their titles): it
// scrolls, and the chosen tab comes into sight. The style's own bar snaps the start of a tab to 48
// pixels from its left edge, so such a bar opened with its first title cut ("ẤT CẢ" for "Tất cả");
// here the bar rests where it was moved to.
TabBar {
    id: root

    contentItem: ListView {
        model: root.contentModel
        currentIndex: root.currentIndex
        spacing: root.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.AutoFlickIfNeeded
        snapMode: ListView.NoSnap
        highlightMoveDuration: 250
        highlightResizeDuration: 0
        highlightFollowsCurrentItem: true
        highlightRangeMode: ListView.ApplyRange
        preferredHighlightBegin: 48
        preferredHighlightEnd: width - 48
        highlight: Item {
            z: 2
            Rectangle {
                width: parent.width
                height: 2
                y: parent.height - height
                color: AppColors.primary
            }
        }
    }
}
