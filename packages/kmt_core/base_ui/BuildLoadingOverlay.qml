import QtQuick
import QtQuick.Controls
import Kmt.Core

// The content under a dimmed, touch-blocking overlay with a spinner while the controller works,
// and the success mark (a light-green check sliding in) while it reports success.
Item {
    id: root

    required property BaseController controller
    // Phones use the small spinner; every other layout the large one.
    property bool phoneLayout: false
    // A page whose work outlasts one action (a save, then its sheets) says when it is up.
    property bool shown: root.controller.isLoadingOverlay
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
    }

    Rectangle {
        objectName: "loadingOverlay"
        anchors.fill: parent
        visible: root.shown
        color: AppColors.scrim

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            preventStealing: true
        }
        BusyIndicator {
            anchors.centerIn: parent
            width: root.phoneLayout ? 20 : 100
            height: width
            running: parent.visible
        }
    }

    Rectangle {
        objectName: "successOverlay"
        anchors.fill: parent
        visible: root.controller.isIssueSuccess
        color: AppColors.scrimLight

        Image {
            id: check
            objectName: "successMark"
            width: root.width / 5
            height: width
            x: (parent.width - width) / 2
            sourceSize.width: check.width
            sourceSize.height: check.height
            source: "../resources/icons/check_circle.svg"

            NumberAnimation on y {
                running: root.controller.isIssueSuccess
                from: root.height
                to: (root.height - check.height) / 2
                duration: 500
            }
        }
    }
}
