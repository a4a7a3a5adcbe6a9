import QtQuick
import Kmt.Core

// A rounded box of a background colour holding an icon (or `content` when given); a tap passes
// the shared tap guard.
Rectangle {
    id: root

    property string icon
    property color iconColor: AppColors.black
    property real iconOpacity: 0.54
    property real sizeIcon: 20
    property real padding: 8
    property string tapId: root.objectName + "/" + root.icon
    // A view shown instead of the icon.
    property Component content: null

    signal tapped

    implicitWidth: (root.content !== null ? face.implicitWidth : mark.implicitWidth) + 2 * root.padding
    implicitHeight: (root.content !== null ? face.implicitHeight : mark.implicitHeight) + 2 * root.padding
    radius: 30
    color: AppColors.lightGrey

    KMTIcon {
        id: mark
        anchors.centerIn: parent
        visible: root.content === null
        name: root.icon
        size: root.sizeIcon
        color: root.iconColor
        opacity: root.iconOpacity
    }

    Loader {
        id: face
        anchors.centerIn: parent
        active: root.content !== null
        sourceComponent: root.content
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (TapGuard.tryTap(root.tapId))
                root.tapped();
        }
    }
}
