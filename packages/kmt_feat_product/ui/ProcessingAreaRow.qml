import QtQuick
import Kmt.Core
import Kmt.SharedDep

// The processing-area row of the product and conversion-unit editors: the title, the note, the
// area's name (or the grey prompt) with a chevron, and a divider. A tap opens the picker.
Item {
    id: root

    // "" for no area.
    property string areaName

    signal tapped

    implicitHeight: column.implicitHeight

    MouseArea {
        objectName: root.objectName + "Tap"
        anchors.fill: parent
        onClicked: root.tapped()
    }
    Column {
        id: column
        width: parent.width
        spacing: 6

        ThemeText {
            width: parent.width
            text: qsTrId("processingArea_processingArea")
            textStyle: Theme.TitleSmall
            font.bold: true
        }
        ThemeText {
            width: parent.width
            text: qsTrId("processingArea_areaNote")
            textStyle: Theme.BodySmall
            font.italic: true
            color: AppColors.textSecondary
            wrapMode: Text.Wrap
        }
        Item {
            width: parent.width
            height: 32
            ThemeText {
                objectName: root.objectName + "Name"
                anchors.left: parent.left
                anchors.right: chevron.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.areaName !== "" ? root.areaName : qsTrId("productTopping_selectProcessingArea")
                textStyle: Theme.BodyMedium
                color: root.areaName !== "" ? AppColors.textPrimary : AppColors.textSecondary
                elide: Text.ElideRight
            }
            KMTIcon {
                id: chevron
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: 24
                color: AppColors.textSecondary
            }
        }
        KMTDivider {
            width: parent.width
        }
    }
}
