import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// A captioned date button of filter sheets: the caption in grey and the date below it, or
// "--/--/----" without one. A tap passes the shared tap guard.
Button {
    id: root

    property string caption
    property string date
    property string tapId: root.objectName + "/" + root.caption

    signal pressedDate

    flat: true
    onClicked: {
        if (TapGuard.tryTap(root.tapId))
            root.pressedDate();
    }
    contentItem: Column {
        Text {
            text: qsTrId(root.caption)
            font: Theme.titleMedium
            color: AppColors.textSecondary
        }
        Text {
            objectName: "dateText"
            text: ChipFilterUtils.dateText(root.date)
            font: Theme.bodyLarge
            color: AppColors.textPrimary
            elide: Text.ElideRight
        }
    }
}
