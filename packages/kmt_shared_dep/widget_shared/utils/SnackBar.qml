import QtQuick
import QtQuick.Controls
import Kmt.Core

// The one snack bar: full width at the bottom, square corners, grey (neutral), green (success)
// or red (failure); slides in and out over a second; a close icon or a swipe removes it.
Popup {
    id: root
    objectName: "snackBar"

    property string text
    property int duration: 2000
    // 0 neutral, 1 success, 2 failure
    property int tone: 0
    readonly property color barColor: root.tone === 1 ? AppColors.success : root.tone === 2 ? AppColors.failure : AppColors.background
    readonly property color textColor: root.tone === 0 ? AppColors.black : AppColors.white

    x: 0
    y: (parent ? parent.height : 0) - height
    width: parent ? parent.width : 0
    padding: 12
    modal: false
    closePolicy: Popup.NoAutoClose

    background: Rectangle {
        color: root.barColor
    }
    enter: Transition {
        NumberAnimation {
            property: "y"
            from: root.parent ? root.parent.height : 0
            duration: 1000
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "y"
            to: root.parent ? root.parent.height : 0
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
