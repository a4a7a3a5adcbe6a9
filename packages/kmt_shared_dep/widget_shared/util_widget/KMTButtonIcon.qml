pragma ComponentBehavior: Bound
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

    implicitWidth: face.implicitWidth + 2 * root.padding
    implicitHeight: face.implicitHeight + 2 * root.padding
    radius: 30
    color: AppColors.lightGrey

    Loader {
        id: face
        anchors.centerIn: parent
        sourceComponent: root.content !== null ? root.content : iconFace
    }

    Component {
        id: iconFace
        KMTIcon {
            name: root.icon
            size: root.sizeIcon
            color: root.iconColor
            opacity: root.iconOpacity
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (TapGuard.tryTap(root.tapId))
                root.tapped();
        }
    }
}
