import QtQuick
import QtQuick.Controls
import Kmt.Core

// A filled button as wide as the window unless its place says otherwise, with an icon and a
// title, rounded 8, inset by `padding`. It has a 1-pixel
// border in `borderColor` unless `visibilityBorder` is set (the flag hides the border). A tap
// passes the tap guard.
Item {
    id: root

    property url icon
    property string title
    property color buttonColor: AppColors.primary
    property color borderColor: AppColors.primary
    property color titleColor: AppColors.white
    property bool visibilityBorder: false
    property real padding: 8
    property string tapId: root.objectName + "/" + root.title

    signal pressed

    function tap() {
        if (TapGuard.tryTap(root.tapId))
            root.pressed();
    }

    implicitHeight: 50 + 2 * root.padding
    implicitWidth: root.Window.width

    Rectangle {
        objectName: "buttonWithIconBox"
        anchors.fill: parent
        anchors.margins: root.padding
        radius: 8
        color: root.buttonColor
        border.width: root.visibilityBorder ? 0 : 1
        border.color: root.borderColor

        Row {
            anchors.centerIn: parent
            spacing: 8

            Image {
                anchors.verticalCenter: parent.verticalCenter
                visible: String(root.icon) !== ""
                source: root.icon
                width: 20
                height: 20
                sourceSize.width: 20
                sourceSize.height: 20
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title === "" ? "" : qsTrId(root.title)
                font: Theme.bodyLarge
                color: root.titleColor
            }
        }

        ItemDelegate {
            objectName: root.objectName + "Tap"
            anchors.fill: parent
            background: null
            onClicked: root.tap()
            onDoubleClicked: root.tap()
        }
    }
}
