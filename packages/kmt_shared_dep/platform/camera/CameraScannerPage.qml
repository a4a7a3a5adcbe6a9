import QtQuick
import Kmt.Core
import Kmt.SharedDep

// The camera barcode scanner, full screen: the camera's picture, a frame in the middle with the
// scan line going up and down in the colour asked for, and the cancel button under it. The first
// code read closes the page with it; cancel and the back key close it as cancelled.
BaseView {
    id: root

    readonly property CameraScannerCtrl ctrl: root.controller as CameraScannerCtrl
    property bool tablet: false

    objectName: "cameraScannerPage"

    background: Rectangle {
        color: AppColors.black
    }

    CameraFrameView {
        objectName: "cameraScannerPicture"
        anchors.fill: parent
        controller: root.ctrl
    }

    Rectangle {
        id: window
        objectName: "cameraScannerWindow"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height) * 0.8
        height: window.width * 0.6
        color: "transparent"
        border.color: AppColors.white
        border.width: 2
        radius: 8

        Rectangle {
            id: scanLine
            objectName: "cameraScannerLine"
            x: 8
            width: window.width - 16
            height: 2
            color: root.ctrl.lineColor

            SequentialAnimation on y {
                loops: Animation.Infinite
                NumberAnimation {
                    from: 8
                    to: window.height - 10
                    duration: 1500
                    easing.type: Easing.InOutQuad
                }
                NumberAnimation {
                    from: window.height - 10
                    to: 8
                    duration: 1500
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }

    KMTElevatedButton {
        objectName: "cameraScannerCancel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        width: Math.min(root.width - 32, 240)
        title: root.ctrl.cancelText
        onPressed: root.ctrl.cancel()
    }
}
