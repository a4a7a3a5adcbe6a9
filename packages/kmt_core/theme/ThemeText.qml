import QtQuick
import Kmt.Core

// A text in one style of the theme's type scale, in the style's colour unless given another.
Text {
    id: root

    property int textStyle: Theme.BodyMedium
    readonly property font themeFont: Theme.font(root.textStyle)

    // Part by part rather than `font: …`: a page that sets one part (`font.bold: true`) removes a
    // binding of the whole font, and its text fell back to the default 12 pixels.
    font.family: root.themeFont.family
    font.pixelSize: root.themeFont.pixelSize
    font.bold: root.themeFont.bold
    font.capitalization: Font.MixedCase // as every style of Theme.font
    color: Theme.color(root.textStyle)
}
