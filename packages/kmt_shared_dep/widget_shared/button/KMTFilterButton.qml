import QtQuick
import Kmt.Core

// A filter chip button: outlined, transparent, blue while selected and grey otherwise. Without a
// given width it is 70 plus 8 per character of the title (key).
KMTElevatedButton {
    id: root

    property bool isSelected: false
    property real preferredWidth: -1

    width: root.preferredWidth >= 0 ? root.preferredWidth : 70 + 8 * root.title.length
    height: 40
    isOutline: true
    outlineRadius: 4
    color: "transparent"
    borderColor: root.isSelected ? AppColors.primary : AppColors.prefixIconColor
    textColor: root.isSelected ? AppColors.primary : AppColors.textPrimary
}
