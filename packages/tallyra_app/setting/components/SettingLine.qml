import QtQuick
import QtQuick.Controls
import Kmt.Core

// One settings row: a leading mark, the title, an optional note under it, and at its end a chevron,
// a small busy ring or nothing. A tap goes through the tap guard.
Rectangle {
    id: root

    property string title
    property string note
    property bool chevron: true
    property bool busy: false
    property color backgroundColor: "transparent"

    signal tapped

    implicitHeight: Math.max(40, texts.implicitHeight) + 16
    radius: 8
    color: root.backgroundColor

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (TapGuard.tryTap(root.objectName + "/" + root.title))
                root.tapped();
        }
    }
    Item {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        Rectangle {
            id: mark
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: AppColors.primary
        }
        Column {
            id: texts
            anchors.left: mark.right
            anchors.leftMargin: 16
            anchors.right: end.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: root.objectName + "Title"
                width: parent.width
                text: root.title
                elide: Text.ElideRight
                font: Theme.bodyMedium
                color: AppColors.black
            }
            Text {
                width: parent.width
                visible: root.note !== ""
                text: root.note
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: AppColors.black
            }
        }
        Item {
            id: end
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            KMTIcon {
                anchors.centerIn: parent
                visible: root.chevron && !root.busy
                name: "chevron_right"
                color: AppColors.textSecondary
            }
            BusyIndicator {
                objectName: root.objectName + "Busy"
                anchors.fill: parent
                visible: root.busy
                running: visible
            }
        }
    }
}
