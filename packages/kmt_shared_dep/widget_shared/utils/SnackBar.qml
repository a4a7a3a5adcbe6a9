import QtQuick
import QtQuick.Controls
import Kmt.Core

// The one snack bar: full width near the bottom, square corners, grey (neutral), green (success)
// or red (failure); slides in and out over a second; a close icon or a swipe removes it. It sits
// inside the window, above the page's bottom bar (`bottomClearance`, measured when it is shown), and
// grows upwards as its text wraps.
Popup {
    id: root
    objectName: "snackBar"

    property string text
    property int duration: 2000
    // 0 neutral, 1 success, 2 failure
    property int tone: 0
    // The height kept free at the bottom of the window: the page's bottom bar.
    property real bottomClearance: 0
    // 0 in place, 1 just below the window's edge: the slide of the enter and exit transitions.
    // Animating it rather than `y` keeps the position bound to the bar's height as its text wraps.
    property real slide: 0
    readonly property real parentHeight: parent ? parent.height : 0
    // From the bar's implicit height, which follows its text only: the popup's own height may be
    // cut while it slides past the window's edge, and `y` must not depend on what it changes.
    readonly property real restingY: Math.max(0, root.parentHeight - Math.min(root.bottomClearance, root.parentHeight - root.implicitHeight) - root.implicitHeight)
    readonly property color barColor: root.tone === 1 ? AppColors.success : root.tone === 2 ? AppColors.failure : AppColors.background
    readonly property color textColor: root.tone === 0 ? AppColors.black : AppColors.white

    x: 0
    y: root.restingY + root.slide * (root.parentHeight - root.restingY)
    width: parent ? parent.width : 0
    padding: 12
    modal: false
    closePolicy: Popup.NoAutoClose

    background: Rectangle {
        color: root.barColor
    }
    enter: Transition {
        NumberAnimation {
            property: "slide"
            from: 1
            to: 0
            duration: 1000
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "slide"
            from: 0
            to: 1
            duration: 1000
            easing.type: Easing.OutCubic
        }
    }

    Timer {
        objectName: "snackBarTimer"
        interval: root.duration
        running: root.opened
        onTriggered: root.close()
    }

    // The popup's one child: it sizes the bar.
    Item {
        anchors.fill: parent
        implicitHeight: Math.max(message.implicitHeight, 24)

        Text {
            id: message
            objectName: "snackBarText"
            anchors.left: parent.left
            anchors.right: closeIcon.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            color: root.textColor
            font.pixelSize: AppDimens.fontMedium
            wrapMode: Text.Wrap
        }
        KMTIcon {
            id: closeIcon
            objectName: "snackBarClose"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "close"
            color: root.textColor
            size: AppDimens.fontBig
            TapHandler {
                onTapped: root.close()
            }
        }
        DragHandler {
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            onActiveChanged: {
                if (!active && Math.abs(centroid.position.x - centroid.pressPosition.x) > 60)
                    root.close();
            }
        }
    }
}
