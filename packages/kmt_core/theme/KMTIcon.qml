import QtQuick
import Kmt.Core

// One icon of the bundled icon font, by name: KMTIcon { name: "search" }. Sized as a square of
// `size`; an unknown name draws nothing and says so once.
Text {
    id: root

    property string name
    property real size: 24

    width: root.size
    height: root.size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    font.family: IconFont.family
    font.pixelSize: root.size
    color: AppColors.textPrimary
    text: IconFont.glyph(root.name)

    onTextChanged: root.checkName()
    Component.onCompleted: root.checkName()

    function checkName() {
        if (root.name !== "" && root.text === "")
            console.warn("KMTIcon: no icon named", root.name);
    }
}
