import QtQuick
import QtQuick.Controls
import Kmt.Core

// The frame of every dialog: modal over a black veil at 54 %, rounded corners of 12, white, at
// most 1000 wide, its content scrolling when taller than the window. A tap beside it does
// nothing; the back key closes it only when `isActiveBack`.
Popup {
    id: root

    property bool isActiveBack: true
    default property alias body: column.data

    // A button of the dialog was pressed; `byKey` for the Enter key.
    signal buttonPressed(string button, bool byKey)

    anchors.centerIn: Overlay.overlay
    width: Math.min(1000, Overlay.overlay ? Overlay.overlay.width - 48 : 1000)
    height: Math.min(column.implicitHeight, Overlay.overlay ? Overlay.overlay.height - 48 : column.implicitHeight)
    padding: 0
    modal: true
    focus: true
    closePolicy: root.isActiveBack ? Popup.CloseOnEscape : Popup.NoAutoClose

    // A dialog coming or going changes what lies under the finger: a double click's second click
    // lands on nothing.
    onAboutToShow: TapGuard.holdPresses()
    onAboutToHide: TapGuard.holdPresses()

    Overlay.modal: Rectangle {
        color: AppColors.scrim
    }
    background: Rectangle {
        radius: 12
        color: Theme.dialogColor
    }
    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 150
        }
    }

    // The popup's one child fills its content item.
    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width
        }
    }
}
