import QtQuick
import QtQuick.Controls
import Kmt.Core

// A captioned date button of filter sheets (KMTButtonDateOption for the shared controls): the
// caption in grey and the date below it, or "--/--/----" when the text is empty or "null". A
// tap passes the shared tap guard.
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
            width: parent.width
            text: root.date === "" || root.date === "null" ? "--/--/----" : root.date
            font: Theme.bodyLarge
            color: AppColors.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
