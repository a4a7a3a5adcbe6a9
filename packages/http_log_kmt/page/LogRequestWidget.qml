pragma ComponentBehavior: Bound
import QtQuick
import Kmt.HttpLog

// The request tab: copy buttons, the address, method and times, the body, the query parameters
// and the headers. Every value is masked before it gets here.
Flickable {
    id: root
    objectName: "httpLogRequestTab"

    required property var detail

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

        Text {
            width: parent.width
            text: "Tip: long press a key to copy the value to the clipboard"
            font: LogStyle.tipText
            color: LogStyle.red
            wrapMode: Text.Wrap
        }
        Flow {
            width: parent.width
            LogTextButton {
                objectName: "httpLogCopyAll"
                text: "copy all"
                onClicked: root.copyRequested(root.detail.copyAll)
            }
            LogTextButton {
                objectName: "httpLogCopyUrl"
                text: "copy url"
                onClicked: root.copyRequested(root.detail.copyUrl)
            }
        }
        Flow {
            width: parent.width
            LogTextButton {
                objectName: "httpLogCopyHeader"
                text: "copy header"
                onClicked: root.copyRequested(root.detail.copyHeader)
            }
            LogTextButton {
                objectName: "httpLogCopyBody"
                text: "copy body"
                onClicked: root.copyRequested(root.detail.copyBody)
            }
            LogTextButton {
                objectName: "httpLogCopyParams"
                text: "copy prams"
                onClicked: root.copyRequested(root.detail.copyParams)
            }
        }

        Repeater {
            model: [
                { name: "url", label: "url:", value: root.detail.url },
                { name: "method", label: "method:", value: root.detail.method },
                { name: "requestTime", label: "requestTime:", value: root.detail.requestTime },
                { name: "responseTime", label: "responseTime:", value: root.detail.responseTime },
                { name: "duration", label: "duration:", value: root.detail.duration }
            ]
            delegate: Text {
                id: infoLine
                required property var modelData
                objectName: "httpLogLine_" + infoLine.modelData.name
                width: column.width
                text: infoLine.modelData.label + " " + infoLine.modelData.value
                font: LogStyle.defText
                color: LogStyle.text
                wrapMode: Text.WrapAnywhere
                TapHandler {
                    onLongPressed: root.copyRequested(infoLine.modelData.value)
                }
            }
        }

        Text {
            visible: root.detail.bodyKind === "json"
            text: "body:"
            font: LogStyle.defTextBold
            color: LogStyle.text
        }
        JsonView {
            objectName: "httpLogBodyJson"
            visible: root.detail.bodyKind === "json"
            width: parent.width
            value: root.detail.bodyKind === "json" ? root.detail.body : null
            onCopyRequested: text => root.copyRequested(text)
        }
        Text {
            objectName: "httpLogFormData"
            visible: root.detail.bodyKind === "form"
            width: parent.width
            text: "formData:" + root.detail.formText
            font: LogStyle.defText
            color: LogStyle.text
            wrapMode: Text.WrapAnywhere
        }

        Text {
            text: "params:"
            font: LogStyle.defTextBold
            color: LogStyle.text
        }
        JsonView {
            objectName: "httpLogParamsJson"
            width: parent.width
            value: root.detail.params
            onCopyRequested: text => root.copyRequested(text)
        }
        Text {
            text: "header:"
            font: LogStyle.defTextBold
            color: LogStyle.text
        }
        JsonView {
            objectName: "httpLogHeadersJson"
            width: parent.width
            value: root.detail.headers
            onCopyRequested: text => root.copyRequested(text)
        }
    }
}
