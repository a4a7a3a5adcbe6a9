import QtQuick
import Kmt.Core

// The kitchen status of a line: served or processed; nothing shown without a status.
Rectangle {
    id: root
    // "order_served", "order_processed" or empty.
    property string status
    visible: root.status !== ""
    height: 25
    width: 100 + label.text.length
    radius: 4
    color: root.status === "order_served" ? AppColors.successLight : AppColors.failureLight
    ThemeText {
        id: label
        anchors.right: chevron.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.status !== "" ? qsTrId(root.status) : ""
        textStyle: Theme.BodySmall
        color: root.status === "order_served" ? AppColors.success : AppColors.alert
    }
    KMTIcon {
        id: chevron
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron_right"
        size: AppDimens.fontMedium
        color: label.color
    }
}
