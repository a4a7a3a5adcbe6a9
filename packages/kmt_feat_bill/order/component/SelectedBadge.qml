import QtQuick
import Kmt.Core

// The mark of a chosen chip: a small blue check badge at its top left (the order page's group
// strip and the group picker).
Rectangle {
    width: 16
    height: 16
    radius: 8
    color: AppColors.primary
    KMTIcon {
        anchors.centerIn: parent
        name: "check"
        size: 12
        color: AppColors.white
    }
}
