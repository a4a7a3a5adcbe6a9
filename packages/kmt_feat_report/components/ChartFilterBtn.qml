import QtQuick
import Kmt.Core
import Kmt.Feat.Report

// The date-filter button: the chosen range (or "today" in upper case), right-aligned in the link
// blue; a tap opens the date-filter sheet.
Item {
    id: root

    property ChartFilterController controller: null

    implicitHeight: 32
    implicitWidth: label.implicitWidth

    Text {
        id: label
        objectName: "chartFilterLabel"
        anchors.fill: parent
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: root.controller ? root.controller.filterLabel : ""
        color: AppColors.primary
        font.pixelSize: AppDimens.fontSmall
        font.bold: true
        elide: Text.ElideLeft
    }
    MouseArea {
        objectName: "chartFilterButton"
        anchors.fill: parent
        onClicked: {
            if (root.controller)
                root.controller.filterDateTime();
        }
    }
}
