import QtQuick
import Kmt.Core

// A removable chip: the caption without surrounding blanks and a delete icon. A tap on the icon
// runs `deleted` when `deletable`, else `tapped`, as a tap anywhere else does.
Rectangle {
    id: root

    property string caption
    property bool deletable: false

    signal tapped
    signal deleted

    implicitWidth: row.implicitWidth + 16
    height: 32
    radius: 16
    color: AppColors.chipColorTheme

    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.caption.trim()
            textStyle: Theme.BodyMedium
        }
        KMTIcon {
            objectName: root.objectName + "Delete"
            anchors.verticalCenter: parent.verticalCenter
            name: "close"
            size: 16
            color: AppColors.textSecondary
            MouseArea {
                anchors.fill: parent
                onClicked: root.deletable ? root.deleted() : root.tapped()
            }
        }
    }
}
