import QtQuick
import QtQuick.Controls
import Kmt.Core

// One tab of a tab bar, its title as the table writes it and whole. The style's own tab writes its
// title in capitals and cuts it with an ellipsis where the tab is narrower: "Tất cả" read "TẤT CẢ"
// and a long title in a bar of equal tabs lost its end. Here a tab narrower than its title takes a
// second line; a tab as wide as its title (`width: implicitWidth`, in a KMTTabBar that scrolls)
// needs neither. The title is `<objectName>Label`, for tests.
TabButton {
    id: root

    font: Theme.titleSmall
    leftPadding: 8
    rightPadding: 8

    contentItem: Text {
        objectName: root.objectName + "Label"
        text: root.text
        font: root.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: root.checked ? AppColors.primary : AppColors.textSecondary
    }
}
