pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core

// A titled group of date-range chips: two to a row on phones, three on tablets and desktops. A
// selected chip (its model's isSelected) is drawn in the primary blue.
ColumnLayout {
    id: root

    required property string title
    required property var models
    property bool tablet: false

    signal picked(DateFilterModel model)

    spacing: 8

    Label {
        text: qsTrId(root.title)
        font.pixelSize: AppDimens.fontMedium
        font.bold: true
        color: AppColors.textPrimary
    }

    GridLayout {
        Layout.fillWidth: true
        columns: root.tablet ? 3 : 2
        columnSpacing: 8
        rowSpacing: 8

        Repeater {
            // By index: a list of objects as the model trips the delegate's context in Qt 6.4.
            model: root.models.length

            delegate: AbstractButton {
                id: chip

                required property int index
                readonly property DateFilterModel modelData: root.models[chip.index]

                objectName: "dateChip_" + chip.modelData.displayName
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 36
                onClicked: root.picked(chip.modelData)

                background: Rectangle {
                    radius: 8
                    color: chip.modelData.isSelected ? AppColors.lightColor : AppColors.white
                    border.width: 1
                    border.color: chip.modelData.isSelected ? AppColors.primary : AppColors.divider
                }
                contentItem: Label {
                    text: chip.modelData.displayName
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideNone
                    clip: true
                    maximumLineCount: 1
                    font.pixelSize: AppDimens.fontSmall
                    font.bold: chip.modelData.isSelected
                    color: chip.modelData.isSelected ? AppColors.primary : AppColors.black
                }
            }
        }
    }
}
