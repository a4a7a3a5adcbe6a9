pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.HttpLog

// The list of recorded exchanges, newest first, with the detail page of one exchange pushed over
// it. Opening it shows the floating button; the list is read from the pool on each drawing.
Item {
    id: root
    objectName: "httpLogListWidget"

    required property HttpLogView view
    required property DebugButton debugButton
    // Shown in red above the list when not empty.
    property string hint

    signal backRequested

    function copy(text) {
        snackBar.show(root.view.copyClipboard(text));
    }

    // The back key and Esc: an exchange's detail goes back to the list, as its arrow does.
    // Returns false on the list, which the page then leaves.
    function closeDetail(): bool {
        if (stack.depth <= 1)
            return false;
        stack.pop();
        return true;
    }

    Component.onCompleted: {
        if (root.debugButton)
            root.debugButton.showDebugBtn(root);
    }

    Rectangle {
        anchors.fill: parent
        color: LogStyle.white
    }

    StackView {
        id: stack
        objectName: "httpLogStack"
        anchors.fill: parent
        initialItem: listPage
        // No sliding: a developer page answers at once.
        pushEnter: Transition {}
        pushExit: Transition {}
        popEnter: Transition {}
        popExit: Transition {}
        replaceEnter: Transition {}
        replaceExit: Transition {}
    }

    Component {
        id: listPage

        Item {
            id: page
            objectName: "httpLogListPage"
            readonly property var rows: root.view.revision >= 0 ? root.view.rows() : []

            StackView.onActivated: root.view.redraw()

            Rectangle {
                id: bar
                objectName: "httpLogTitleBar"
                width: parent.width
                height: 56
                color: LogStyle.bar

                LogTextButton {
                    id: back
                    objectName: "appBarBack"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: "<"
                    onClicked: root.backRequested()
                }
                Text {
                    objectName: "httpLogTitle"
                    anchors.left: back.right
                    anchors.right: actions.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Request Logs"
                    font: LogStyle.defTextBold
                    color: LogStyle.text
                    elide: Text.ElideRight
                }
                Row {
                    id: actions
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    LogTextButton {
                        objectName: "httpLogOverlayToggle"
                        text: root.debugButton && root.debugButton.shown ? "close overlay" : "open overlay"
                        onClicked: {
                            if (!root.debugButton)
                                return;
                            if (root.debugButton.shown)
                                root.debugButton.dismissDebugBtn();
                            else
                                root.debugButton.showDebugBtn(root);
                            root.view.redraw();
                        }
                    }
                    LogTextButton {
                        objectName: "httpLogClear"
                        text: "clear"
                        onClicked: root.view.clear()
                    }
                }
            }

            Text {
                objectName: "httpLogEmpty"
                visible: page.rows.length === 0
                anchors.centerIn: parent
                text: "no request log"
                font: LogStyle.defText
                color: LogStyle.text
            }

            Text {
                id: hintLine
                objectName: "httpLogHint"
                anchors.top: bar.bottom
                width: parent.width
                visible: page.rows.length > 0 && root.hint !== ""
                height: visible ? implicitHeight + 16 : 0
                text: root.hint
                font: LogStyle.defText
                color: LogStyle.red
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
            }

            ListView {
                id: list
                objectName: "httpLogList"
                visible: page.rows.length > 0
                anchors.top: hintLine.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                spacing: 8
                model: page.rows
                delegate: LogItem {
                    required property int index
                    objectName: "httpLogItem_" + index
                    width: list.width
                    onOpened: id => stack.push(detailPage, {exchangeId: id})
                }
            }
        }
    }

    Component {
        id: detailPage

        LogWidget {
            view: root.view
            onBackRequested: stack.pop()
            onCopyRequested: text => root.copy(text)
        }
    }

    LogSnackBar {
        id: snackBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        // Above the detail page's tab bar.
        anchors.bottomMargin: 64
    }
}
