import QtQuick
import Kmt.Core
import Kmt.Feat.Bill

// The kitchen status of a line: served (green) or processed (brown); nothing shown without a
// status. A tap asks for the line's kitchen detail.
Rectangle {
    id: root
    // "order_served", "order_processed" or empty.
    property string status

    signal tapped

    visible: root.status !== ""
    height: 25
    width: 100 + label.text.length
    radius: 4
    border.color: AppColors.white
    color: OrderLineViews.kitchenBackground(root.status)
    ThemeText {
        id: label
        anchors.right: chevron.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.status !== "" ? qsTrId(root.status) : ""
        textStyle: Theme.BodySmall
        // One weight between the style's two: the whole font, as a part alone loses to the style's bold.
        font: Qt.font({ family: themeFont.family, pixelSize: themeFont.pixelSize, weight: Font.Medium })
        color: OrderLineViews.kitchenTextColor(root.status)
    }
    KMTIcon {
        id: chevron
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron_right"
        size: AppDimens.fontMedium
        color: label.color
    }
    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (TapGuard.tryTap("kitchenChip"))
                root.tapped();
        }
    }
}
