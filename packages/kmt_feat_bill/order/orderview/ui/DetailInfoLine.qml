import QtQuick
import Kmt.Core

// A label on the left and its value on the right, each half the width and wrapping; the value
// carries the object name "value".
Item {
    id: info

    property string label
    property string value
    property bool bold: false
    property color valueColor: AppColors.black

    height: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 6

    ThemeText {
        id: labelText
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width / 2
        wrapMode: Text.Wrap
        text: info.label
        textStyle: Theme.BodyMedium
    }
    ThemeText {
        id: valueText
        objectName: "value"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width / 2
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        text: info.value
        color: info.valueColor
        font.bold: info.bold
        textStyle: Theme.BodyMedium
    }
}
