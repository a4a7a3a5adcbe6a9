import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// One row of an action menu in a sheet: a round coloured badge with the icon, then the title. A
// tap (through the tap guard) closes the sheet, then emits `tapped`.
ItemDelegate {
    id: root

    property string title
    property url iconSource
    property color badgeColor: AppColors.primary
    // The sheet to close first.
    property KMTBottomSheet sheet: null
    property string tapId: root.objectName + "/" + root.title

    signal tapped

    width: parent ? parent.width : implicitWidth
    onClicked: {
        if (!TapGuard.tryTap(root.tapId))
            return;
        if (root.sheet)
            root.sheet.close();
        root.tapped();
    }

    contentItem: Row {
        spacing: 12

        Rectangle {
            width: 36
            height: 36
            radius: 18
            color: root.badgeColor

            Image {
                anchors.centerIn: parent
                width: 20
                height: 20
                sourceSize.width: 20
                sourceSize.height: 20
                source: root.iconSource
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId(root.title)
            font: Theme.titleMedium
            color: AppColors.black
        }
    }
}
