import QtQuick
import Kmt.Core
import Kmt.Feat.Area

// The status tag: 100 by 25, white border, the status's colours and label.
Rectangle {
    id: root
    property int status: 0

    width: 100
    height: 25
    radius: 4
    border.color: AppColors.white
    color: ReservationComponent.tagBackground(root.status)

    ThemeText {
        anchors.centerIn: parent
        text: ReservationComponent.tagLabel(root.status)
        color: ReservationComponent.tagText(root.status)
        // One weight between the style's two: the whole font, as a part alone loses to the style's bold.
        font: Qt.font({ family: themeFont.family, pixelSize: themeFont.pixelSize, weight: Font.Medium })
        textStyle: Theme.BodySmall
    }
}
