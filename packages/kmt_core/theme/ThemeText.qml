import QtQuick
import Kmt.Core

// A text in one style of the theme's type scale, in the style's colour unless given another.
Text {
    id: root

    property int textStyle: Theme.BodyMedium

    font: Theme.font(root.textStyle)
    color: Theme.color(root.textStyle)
}
