import QtQuick
import Kmt.Core

// A dialog button: the translated label on one line, shrinking down to 12 px when it does not
// fit; flat, no hover or press colour. Taps and the Enter key (while it has the focus) press it.
Item {
    id: root

    property string label
    property color color: AppColors.primary

    signal activated(bool byKey)

    implicitWidth: text.implicitWidth + 24
    implicitHeight: 50
    activeFocusOnTab: true

    Text {
        id: text
        anchors.fill: parent
        anchors.margins: 4
        text: qsTrId(root.label)
        color: root.color
        font.pixelSize: AppDimens.fontBig
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: AppDimens.fontSmallest
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    TapHandler {
        onTapped: root.activated(false)
    }
    Keys.onReturnPressed: root.activated(true)
    Keys.onEnterPressed: root.activated(true)
}
