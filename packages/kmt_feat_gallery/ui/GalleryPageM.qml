import QtQuick
import Kmt.Core
import Kmt.Feat.Gallery

// The gallery of shared controls, phone layout.
BaseView {
    id: root
    objectName: "galleryPageM"
    readonly property GalleryCtrl ctrl: root.controller as GalleryCtrl

    background: Rectangle {
        color: Theme.pageBackground
    }

    GalleryContent {
        anchors.fill: parent
        ctrl: root.ctrl
        tablet: false
    }
}
