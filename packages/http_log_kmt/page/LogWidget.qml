import QtQuick
import QtQuick.Controls
import Kmt.HttpLog

// The detail page of one exchange: its request, answer and failure as three tabs side by side,
// reached by swiping or by the bottom bar.
Item {
    id: root
    objectName: "httpLogDetail"

    required property HttpLogView view
    required property string exchangeId
    // Read once: the tabs keep showing the exchange even when the pool lets it go.
    readonly property var detail: root.view.detail(root.exchangeId)

    signal backRequested
    signal copyRequested(string text)

    Rectangle {
        anchors.fill: parent
        color: LogStyle.white
    }

    Rectangle {
        id: bar
        width: parent.width
        height: 56
        color: LogStyle.bar

        LogTextButton {
            id: back
            objectName: "httpLogDetailBack"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: "<"
            onClicked: root.backRequested()
        }
        Text {
            objectName: "httpLogDetailTitle"
            anchors.left: back.right
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.detail.url ?? ""
            font: LogStyle.smallText
            color: LogStyle.text
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }

    SwipeView {
        id: swipe
        objectName: "httpLogTabs"
        anchors.top: bar.bottom
        anchors.bottom: tabs.top
        width: parent.width
        clip: true
        currentIndex: tabs.currentIndex

        contentItem: ListView {
            model: swipe.contentModel
            interactive: swipe.interactive
            currentIndex: swipe.currentIndex
            focus: swipe.focus
            spacing: swipe.spacing
            orientation: swipe.orientation
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.StopAtBounds
            highlightRangeMode: ListView.StrictlyEnforceRange
            preferredHighlightBegin: 0
            preferredHighlightEnd: 0
            highlightMoveDuration: 300
            highlightMoveVelocity: -1
        }

        LogRequestWidget {
            detail: root.detail
            onCopyRequested: text => root.copyRequested(text)
        }
        LogResponseWidget {
            detail: root.detail
            onCopyRequested: text => root.copyRequested(text)
        }
        LogErrorWidget {
            detail: root.detail
        }
    }

    TabBar {
        id: tabs
        objectName: "httpLogTabBar"
        anchors.bottom: parent.bottom
        width: parent.width
        currentIndex: swipe.currentIndex

        TabButton {
            objectName: "httpLogTabRequest"
            text: "Request"
            font: LogStyle.defText
        }
        TabButton {
            objectName: "httpLogTabResponse"
            text: "Response"
            font: LogStyle.defText
        }
        TabButton {
            objectName: "httpLogTabError"
            text: "Error"
            font: LogStyle.defText
        }
    }
}
