pragma ComponentBehavior: Bound
import QtQuick
import Kmt.HttpLog

// A collapsible JSON tree: tap a header to open or close it, long-press a key line to copy its
// value or a list's header to copy the whole list.
Column {
    id: root

    property var value
    property bool showAll: false
    property int fontSize: LogStyle.defSize

    signal copyRequested(string text)

    readonly property JsonTree tree: JsonTree {
        value: root.value
        showAll: root.showAll
    }

    Repeater {
        model: root.tree.lines
        delegate: Row {
            id: line
            required property var modelData
            required property int index
            objectName: "jsonLine_" + line.index
            x: line.modelData.depth * 16
            spacing: 2

            Text {
                objectName: "jsonArrow"
                visible: line.modelData.kind === "header"
                text: "\u25BE"
                font.pixelSize: root.fontSize
                color: LogStyle.text
                rotation: line.modelData.expanded ? 0 : 270
            }
            TextEdit {
                objectName: "jsonText"
                readOnly: true
                selectByMouse: true
                text: line.modelData.text
                font.pixelSize: root.fontSize
                color: LogStyle.text
                width: Math.max(0, root.width - line.x - 20)
                wrapMode: TextEdit.WrapAnywhere

                TapHandler {
                    onTapped: {
                        if (line.modelData.kind === "header")
                            root.tree.toggle(line.modelData.path);
                    }
                    onLongPressed: {
                        if (line.modelData.copyText !== "")
                            root.copyRequested(line.modelData.copyText);
                    }
                }
            }
        }
    }
}
