import QtQuick
import Kmt.Core

// A labelled box that opens a picker: "label:" above a framed box with the value and a calendar
// icon; a tap anywhere on the box emits `tapped`.
Item {
    id: root

    property string label
    property string value

    signal tapped

    implicitHeight: labelText.implicitHeight + 8 + 40

    Text {
        id: labelText
        objectName: root.objectName + "Label"
        text: root.label + ":"
        font.pixelSize: AppDimens.fontSmall
        font.bold: true
        color: AppColors.textSecondary
    }
    Rectangle {
        objectName: root.objectName + "Box"
        y: labelText.implicitHeight + 8
        width: root.width - 20
        height: 40
        radius: 8
        color: AppColors.white
        border.width: 1
        border.color: AppColors.prefixIconColor
        Text {
            objectName: root.objectName + "Value"
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 44
            text: root.value
            font.pixelSize: AppDimens.fontSmall
            color: AppColors.textPrimary
            elide: Text.ElideRight
        }
        KMTIcon {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            name: "calendar_today"
            size: 20
            color: AppColors.primary
        }
        TapHandler {
            onTapped: root.tapped()
        }
    }
}
