import QtQuick
import Kmt.Core
import Kmt.Feat.Gallery

// The gallery of shared controls, tablet and desktop layout.
BaseView {
    id: root
    objectName: "galleryPageW"
    readonly property GalleryCtrl ctrl: root.controller as GalleryCtrl

    background: Rectangle {
        color: Theme.pageBackground
    }

    GalleryContent {
        anchors.fill: parent
        ctrl: root.ctrl
        tablet: true
    }
}
