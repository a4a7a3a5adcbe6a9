import QtQuick
import QtQuick.Controls
import Kmt.Core

// A filled button as wide as the window unless its place says otherwise, `buttonHeight` high, with an
// icon and a title laid out along the row by `mainAxisAlignment` (Qt.AlignLeft, Qt.AlignHCenter,
// Qt.AlignRight), rounded 8, inset by `padding`. It has a 1-pixel border in `borderColor` unless
// `visibilityBorder` is set (the flag hides the border). The icon is the picture `icon` or the
// icon-font glyph `iconName` tinted `iconColor`. A tap passes the tap guard.
Item {
    id: root

    property url icon
    property string title
    property color buttonColor: AppColors.primary
    property color borderColor: AppColors.primary
    property color titleColor: AppColors.white
    property bool visibilityBorder: false
    property real padding: 8
    // The button's own height, inside `padding`.
    property real buttonHeight: 50
    // An icon-font glyph in place of the picture `icon`.
    property string iconName
    property int mainAxisAlignment: Qt.AlignHCenter
    property color iconColor: AppColors.white
    property real iconSize: 20
    // Space left and right of the icon.
    property real paddingIcon: 8
    // 0: the theme's large body size.
    property real fontSize: 0
    property int fontWeight: Theme.bodyLarge.weight
    property string tapId: root.objectName + "/" + root.title

    signal pressed

    function tap() {
        if (TapGuard.tryTap(root.tapId))
            root.pressed();
    }

    implicitHeight: root.buttonHeight + 2 * root.padding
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
            id: content
            readonly property bool glyph: root.iconName !== ""
            anchors.verticalCenter: parent.verticalCenter
            x: root.mainAxisAlignment === Qt.AlignLeft ? 0 : root.mainAxisAlignment === Qt.AlignRight ? parent.width - content.width : (parent.width - content.width) / 2
            spacing: 0

            Item {
                anchors.verticalCenter: parent.verticalCenter
                visible: String(root.icon) !== "" || content.glyph
                width: root.iconSize + 2 * root.paddingIcon
                height: root.iconSize

                Image {
                    objectName: root.objectName + "Icon"
                    anchors.centerIn: parent
                    visible: !content.glyph
                    source: root.icon
                    width: root.iconSize
                    height: root.iconSize
                    sourceSize.width: root.iconSize
                    sourceSize.height: root.iconSize
                }
                KMTIcon {
                    objectName: root.objectName + "Glyph"
                    anchors.centerIn: parent
                    visible: content.glyph
                    name: root.iconName
                    size: root.iconSize
                    color: root.iconColor
                }
            }
            Text {
                objectName: root.objectName + "Title"
                anchors.verticalCenter: parent.verticalCenter
                text: root.title === "" ? "" : qsTrId(root.title)
                font.family: Theme.bodyLarge.family
                font.pixelSize: root.fontSize > 0 ? root.fontSize : Theme.bodyLarge.pixelSize
                font.weight: root.fontWeight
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
