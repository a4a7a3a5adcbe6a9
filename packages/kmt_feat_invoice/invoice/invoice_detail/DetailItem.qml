import QtQuick
import Kmt.Core

// One item of the invoice's state card: the label at the left, the value right-aligned in bold,
// at most 2 lines.
Item {
    id: root

    property string label
    property string value

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)
    height: root.visible ? root.implicitHeight : 0

    ThemeText {
        id: labelText
        anchors.left: parent.left
        width: parent.width / 2
        text: qsTrId(root.label)
        elide: Text.ElideRight
        textStyle: Theme.BodySmall
    }
    ThemeText {
        id: valueText
        objectName: root.objectName === "" ? "" : root.objectName + "Value"
        anchors.right: parent.right
        width: parent.width / 2
        horizontalAlignment: Text.AlignRight
        text: root.value
        font.bold: true
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        textStyle: Theme.BodySmall
    }
}
