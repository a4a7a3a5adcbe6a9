import QtQuick
import Kmt.Core

// A choice chip of the VAT and deduction rows: the chosen one in the primary colour on a light
// fill, the others grey. A tap on the chosen chip changes nothing.
Rectangle {
    id: root

    property string label
    property bool chosen: false

    signal selected

    implicitWidth: caption.implicitWidth + 24
    implicitHeight: 32
    radius: 4
    color: root.chosen ? AppColors.lightColor : AppColors.white
    border.color: root.chosen ? AppColors.primary : AppColors.divider

    ThemeText {
        id: caption
        anchors.centerIn: parent
        text: root.label
        textStyle: Theme.BodyMedium
        color: root.chosen ? AppColors.primary : AppColors.textSecondary
    }
    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (!root.chosen)
                root.selected();
        }
    }
}
