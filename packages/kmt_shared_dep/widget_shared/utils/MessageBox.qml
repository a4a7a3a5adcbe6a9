import QtQuick
import Kmt.Core

// The message part of a dialog: at most 200 high, scrolling inside when the text is longer, so
// the buttons stay in view.
Flickable {
    id: root

    property string text
    property color color: AppColors.black
    property real pixelSize: AppDimens.fontMedium
    property alias label: label

    implicitHeight: Math.min(200, label.implicitHeight + 32)
    contentHeight: label.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Text {
        id: label
        objectName: "dialogMessage"
        x: 16
        y: 16
        width: root.width - 32
        text: qsTrId(root.text)
        color: root.color
        font.pixelSize: root.pixelSize
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
}
