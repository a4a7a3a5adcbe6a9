import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Kmt.Core
import Kmt.SharedDep

// A picture from the network, drawn to cover the box and clipped to its rounded corners. A blank
// address or a failed load shows `errorView`; while loading, a centred ring shows the share
// received (spinning while the total is not known).
Item {
    id: root

    property string url
    property real radius: 8
    property Component errorView: null

    readonly property bool blank: root.url.trim() === ""
    readonly property bool failed: root.blank || picture.status === KMTNetworkPicture.Error
    readonly property bool loading: !root.blank && picture.status === KMTNetworkPicture.Loading

    implicitWidth: 50
    implicitHeight: 50

    KMTNetworkPicture {
        id: picture
        objectName: "networkPicture"
        anchors.fill: parent
        visible: !root.failed
        radius: root.radius
        source: root.blank ? "" : root.url.trim()
    }

    BusyIndicator {
        objectName: "networkPictureSpinner"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height, 32)
        height: width
        visible: root.loading && picture.progress < 0
        running: visible
    }

    // The share received, as a ring that closes clockwise from the top.
    Shape {
        id: ring
        objectName: "networkPictureProgress"
        readonly property real side: Math.min(root.width, root.height, 32)
        anchors.centerIn: parent
        width: side
        height: side
        visible: root.loading && picture.progress >= 0

        ShapePath {
            strokeColor: AppColors.primary
            strokeWidth: 3
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.width / 2 - 2
                radiusY: ring.height / 2 - 2
                startAngle: -90
                sweepAngle: 360 * Math.max(0, picture.progress)
            }
        }
    }

    Loader {
        objectName: "networkPictureError"
        anchors.fill: parent
        active: root.failed
        sourceComponent: root.errorView
    }
}
