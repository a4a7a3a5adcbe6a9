pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core

// A captioned group of choice chips (chips: a list of { label, ... }). Each chip's caption box is
// a fifth of the screen's width on phones and a tenth on tablets; no chip stays selected.
// Choosing one emits `chosen(chip)`.
Column {
    id: root

    property string caption
    property var chips: []
    property bool tablet: false
    property real screenWidth: root.Window.width > 0 ? root.Window.width : root.width

    signal chosen(var chip)

    spacing: 8

    Text {
        objectName: "chipCaption"
        text: qsTrId(root.caption)
        font: Theme.bodyLarge
        color: AppColors.textSecondary
    }

    Flow {
        width: root.width
        spacing: 8

        Repeater {
            model: root.chips
            delegate: Button {
                id: chip
                required property var modelData
                required property int index
                objectName: "chip" + chip.index
                flat: false
                implicitWidth: root.screenWidth / (root.tablet ? 10 : 5) + leftPadding + rightPadding
                topInset: 0
                bottomInset: 0
                onClicked: root.chosen(chip.modelData)
                background: Rectangle {
                    color: AppColors.chipColorTheme
                    radius: height / 2
                }
                contentItem: Text {
                    text: chip.modelData.label
                    font: Theme.titleSmall
                    color: AppColors.black
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
