pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.HttpLog

// The answer tab: a switch that opens or closes every node, a slider for the font size, then the
// answer's headers and body, each with its "copy json" button.
Flickable {
    id: root
    objectName: "httpLogResponseTab"

    required property var detail
    property bool showAll: false
    property int fontSize: LogStyle.defSize

    signal copyRequested(string text)

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 16

    Column {
        id: column
        x: 8
        y: 8
        width: root.width - 16
        spacing: 6

        Row {
            spacing: 8
            Text {
                objectName: "httpLogShowAllLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: root.showAll ? "shrink all" : "expand all"
                font: LogStyle.defText
                color: LogStyle.text
            }
            Switch {
                objectName: "httpLogShowAll"
                checked: root.showAll
                onToggled: root.showAll = checked
            }
            Slider {
                objectName: "httpLogFontSize"
                from: 1
                to: 30
                stepSize: 1
                value: root.fontSize
                onMoved: root.fontSize = value
            }
        }
        Text {
            width: parent.width
            text: "Tip: long press a key to copy the value to the clipboard"
            font: LogStyle.tipText
            color: LogStyle.red
            wrapMode: Text.Wrap
        }

        Repeater {
            model: [
                { name: "headers", title: "headers:", value: root.detail.responseHeaders, copy: root.detail.copyResponseHeaders },
                { name: "data", title: "response.data:", value: root.detail.responseData, copy: root.detail.copyResponseData }
            ]
            delegate: Column {
                id: block
                required property var modelData
                width: column.width
                spacing: 4

                LogTextButton {
                    objectName: "httpLogCopyJson_" + block.modelData.name
                    text: "copy json"
                    onClicked: root.copyRequested(block.modelData.copy)
                }
                Text {
                    text: block.modelData.title
                    font.pixelSize: root.fontSize
                    color: LogStyle.text
                }
                JsonView {
                    objectName: "httpLogResponse_" + block.modelData.name
                    width: parent.width
                    value: block.modelData.value
                    showAll: root.showAll
                    fontSize: root.fontSize
                    onCopyRequested: text => root.copyRequested(text)
                }
            }
        }
    }
}
