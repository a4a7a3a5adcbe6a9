import QtQuick
import Kmt.Core

// A row: an icon with its padding, then the text (not translated) taking the rest of the width,
// both aligned to the top. `text` holds the text alone, without the icon.
Item {
    id: root

    property string icon
    property real iconPadding: 0
    property string text
    property color iconColor: AppColors.textPrimary
    property real iconSize: AppDimens.fontMedium
    property int textStyle: Theme.BodyMedium
    property color textColor: Theme.color(root.textStyle)
    property bool bold: false
    property int elide: Text.ElideNone
    property int wrapMode: Text.NoWrap

    implicitWidth: iconBox.width + label.implicitWidth
    implicitHeight: Math.max(iconBox.height, label.implicitHeight)

    Item {
        id: iconBox
        width: mark.width + 2 * root.iconPadding
        height: mark.height + 2 * root.iconPadding

        KMTIcon {
            id: mark
            objectName: "iconBeforeTextIcon"
            x: root.iconPadding
            y: root.iconPadding
            name: root.icon
            size: root.iconSize
            color: root.iconColor
        }
    }

    ThemeText {
        id: label
        objectName: "iconBeforeTextText"
        x: iconBox.width
        width: Math.max(0, root.width - iconBox.width)
        text: root.text
        textStyle: root.textStyle
        color: root.textColor
        font.bold: root.bold
        elide: root.elide
        wrapMode: root.wrapMode
    }
}
