import QtQuick
import Kmt.Core

// A removable chip: the caption without surrounding blanks and a delete icon. A tap on the icon
// runs `deleted` when `deletable`, else `tapped`, as a tap anywhere else does.
Rectangle {
    id: root

    property string caption
    property bool deletable: false
    // The guard's action ids of a tap and of a delete; a list whose chips go on a tap gives its
    // own, the same for every chip.
    property string tapId: root.objectName
    property string deleteTapId: root.objectName + "Delete"

    signal tapped
    signal deleted

    implicitWidth: row.implicitWidth + 16
    height: 32
    radius: 16
    color: AppColors.chipColorTheme

    GuardedTapArea {
        anchors.fill: parent
        tapId: root.tapId
        onTapped: root.tapped()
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
            GuardedTapArea {
                anchors.fill: parent
                tapId: root.deletable ? root.deleteTapId : root.tapId
                onTapped: root.deletable ? root.deleted() : root.tapped()
            }
        }
    }
}
