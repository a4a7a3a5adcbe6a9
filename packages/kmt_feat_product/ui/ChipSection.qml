pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// A block of chosen things as removable chips: the title with the count in parentheses when
// there are some, then one row of chips (a tap on a chip removes it) or the grey hint, a chevron,
// and a divider. A tap elsewhere on the block asks for the picker.
Item {
    id: root

    // Translation keys.
    property string title
    property string hint
    // {id, name} rows.
    property var chips: []

    signal tapped
    signal chipRemoved(int index)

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
            objectName: root.objectName + "Title"
            width: parent.width
            text: qsTrId(root.title) + (root.chips.length > 0 ? " (" + root.chips.length + ")" : "") + " "
            textStyle: Theme.TitleSmall
            font.bold: true
        }
        Item {
            width: parent.width
            height: 32

            ListView {
                objectName: root.objectName + "Chips"
                anchors.left: parent.left
                anchors.right: chevron.left
                height: parent.height
                visible: root.chips.length > 0
                orientation: ListView.Horizontal
                // Scrolls only when the chips overflow; else a tap beside them opens the picker.
                interactive: contentWidth > width
                spacing: 8
                clip: true
                model: root.chips
                delegate: GroupItemDelete {
                    id: chip
                    required property var modelData
                    required property int index
                    objectName: root.objectName + "Chip_" + chip.modelData.id
                    caption: chip.modelData.name
                    deletable: true
                    // Both remove the chip: the section's action, as the next chip moves up.
                    tapId: root.objectName + "ChipRemove"
                    deleteTapId: chip.tapId
                    onTapped: root.chipRemoved(chip.index)
                    onDeleted: root.chipRemoved(chip.index)
                }
            }
            ThemeText {
                objectName: root.objectName + "Hint"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.chips.length === 0
                text: qsTrId(root.hint)
                textStyle: Theme.BodyMedium
                color: AppColors.textSecondary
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
