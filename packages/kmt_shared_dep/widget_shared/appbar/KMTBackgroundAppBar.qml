pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core

// The blue title bar of pages: a back arrow (or the page's own leading view), the title centred
// (in a box of `titleWidth` at `alignment` when given) and the actions at the end.
ToolBar {
    id: root

    property string title
    property bool backButton: true
    property color backButtonColor: AppColors.white
    property color backgroundColor: AppColors.primary
    property Component leading: null
    property Component actions: null
    property Component titleView: null
    property int alignment: Qt.AlignHCenter
    // Negative: the whole width between leading and actions.
    property real titleWidth: -1

    // Without a handler the back arrow goes back one route.
    signal backPressed

    height: 56
    background: Rectangle {
        color: root.backgroundColor
    }

    Loader {
        id: leadingSlot
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        active: root.backButton
        sourceComponent: root.leading ? root.leading : backArrow
    }

    Component {
        id: backArrow
        ToolButton {
            objectName: "appBarBack"
            text: "\u2190"
            font.pixelSize: AppDimens.fontBiggest
            palette.buttonText: root.backButtonColor
            onClicked: root.backPressed()
        }
    }

    Item {
        id: titleArea
        anchors.left: leadingSlot.active ? leadingSlot.right : parent.left
        anchors.right: actionSlot.left
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        height: parent.height

        Item {
            width: root.titleWidth >= 0 ? Math.min(root.titleWidth, parent.width) : parent.width
            height: parent.height
            x: root.alignment & Qt.AlignLeft ? 0 : root.alignment & Qt.AlignRight ? parent.width - width : (parent.width - width) / 2

            Loader {
                anchors.fill: parent
                sourceComponent: root.titleView ? root.titleView : defaultTitle
            }
        }
    }

    Component {
        id: defaultTitle
        Text {
            objectName: "appBarTitle"
            text: qsTrId(root.title)
            color: AppColors.white
            font: Theme.titleLarge
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            fontSizeMode: Text.Fit
            minimumPixelSize: AppDimens.fontSmallest
            elide: Text.ElideRight
        }
    }

    Loader {
        id: actionSlot
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.actions
    }
}
