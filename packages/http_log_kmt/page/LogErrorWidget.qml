import QtQuick
import Kmt.HttpLog

// The failure tab: the failure's text, or "no error".
Item {
    id: root
    objectName: "httpLogErrorTab"

    required property var detail

    Text {
        objectName: "httpLogErrorText"
        anchors.fill: parent
        anchors.margins: 16
        text: root.detail.error ? root.detail.error : "no error"
        font: LogStyle.defText
        color: LogStyle.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
}
