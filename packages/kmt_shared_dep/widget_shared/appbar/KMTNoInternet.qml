import QtQuick
import Kmt.Core

// A page body under the offline banner: the banner on top, the body filling the rest.
Item {
    id: root

    default property alias body: bodyHolder.data
    readonly property OfflineBanner banner: offlineBanner

    OfflineBanner {
        id: offlineBanner
        width: root.width
    }

    Item {
        id: bodyHolder
        objectName: "noInternetBody"
        anchors.top: offlineBanner.bottom
        anchors.bottom: parent.bottom
        width: root.width
    }
}
