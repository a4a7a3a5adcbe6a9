import QtQuick
import Kmt.HttpLog

// One card of the log list: the address, the status (green for a 200, red otherwise, "null"
// without an answer) and the request time with the duration (red after a failure).
Rectangle {
    id: root

    required property var modelData

    signal opened(string id)

    color: LogStyle.card
    radius: 4
    implicitHeight: column.implicitHeight + 16

    Column {
        id: column
        x: 8
        y: 8
        width: root.width - 16
        spacing: 4

        Text {
            objectName: "logItemUrl"
            width: parent.width
            text: root.modelData.url
            font: LogStyle.defText
            color: LogStyle.text
            wrapMode: Text.WrapAnywhere
        }
        Text {
            objectName: "logItemStatus"
            text: root.modelData.status
            font: LogStyle.defTextBold
            color: root.modelData.statusOk ? LogStyle.green : LogStyle.red
        }
        Text {
            objectName: "logItemTime"
            text: root.modelData.timeLine
            font: LogStyle.defText
            color: root.modelData.failed ? LogStyle.red : LogStyle.text
        }
    }

    TapHandler {
        onTapped: root.opened(root.modelData.id)
    }
}
