import QtQuick
import Kmt.HttpLog

// The log pages' own snack bar: the copied text and "copy success to clipboard" for two seconds.
Rectangle {
    id: root
    objectName: "httpLogSnackBar"

    property string text

    function show(text) {
        root.text = text;
        root.visible = true;
        hide.restart();
    }

    visible: false
    color: LogStyle.snackBar
    radius: 4
    height: label.implicitHeight + 24
    z: 10

    Text {
        id: label
        objectName: "httpLogSnackBarText"
        anchors.fill: parent
        anchors.margins: 12
        text: root.text
        font: LogStyle.defText
        color: LogStyle.white
        wrapMode: Text.WrapAnywhere
        maximumLineCount: 8
        elide: Text.ElideRight
    }
    Timer {
        id: hide
        interval: 2000
        onTriggered: root.visible = false
    }
}
