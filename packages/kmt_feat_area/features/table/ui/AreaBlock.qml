pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Area

// One area's block: its title row (name, a pencil in edit mode, the empty count) and its tables on
// a card, then the add tile. The entry for all areas has no block; with an area shown, only its
// block shows.
Column {
    id: root

    required property TableCtrl ctrl
    required property bool tablet
    required property var areaId
    required property string name
    required property int index
    required property string emptyText
    required property var tables

    // Whether the block is on the floor, by its own rule: the inherited visibility turns false
    // whenever the floor or its page is hidden (loading, under the order page), and a height
    // following it would fold the whole floor to nothing meanwhile, so the floor would seem not to
    // fill its view and ask the bigger floor when it shows again.
    readonly property bool shown: root.index > 0 && (Number(root.ctrl.currentAreaId) === 0 || Number(root.ctrl.currentAreaId) === Number(root.areaId))

    objectName: "tableBlock_" + root.index
    visible: root.shown
    height: root.shown ? implicitHeight : 0
    spacing: 8

    Item {
        width: root.width
        height: 32

        Row {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            KMTIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "layers"
                size: 20
                color: AppColors.primary
            }
            ThemeText {
                objectName: "tableBlockName_" + root.index
                anchors.verticalCenter: parent.verticalCenter
                width: root.name.length >= 21 ? 200 : implicitWidth
                text: root.name
                font.bold: true
                elide: Text.ElideRight
                textStyle: Theme.TitleSmall
            }
            KMTButtonIcon {
                objectName: "tableBlockEdit_" + root.index
                anchors.verticalCenter: parent.verticalCenter
                visible: root.ctrl.isEditMode
                padding: 4
                icon: "edit"
                iconColor: AppColors.primary
                iconOpacity: 1
                color: AppColors.background
                onTapped: root.ctrl.openAreaForm(Number(root.areaId))
            }
        }
        ThemeText {
            objectName: "tableBlockEmpty_" + root.index
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: AppTranslation.text("table_empty", {
                amount: root.emptyText
            })
            textStyle: Theme.BodyMedium
        }
    }

    KMTCardBase {
        width: root.width
        height: grid.implicitHeight + 20
        getShadow: false

        // Cells 10 apart across and 16 apart down.
        Grid {
            id: grid
            x: 10
            y: 10
            width: parent.width - 20
            columns: Math.max(1, Math.ceil((grid.width + 10) / (grid.most + 10)))
            columnSpacing: 10
            rowSpacing: 16

            readonly property real most: root.tablet ? 160 : 130
            readonly property real cellWidth: Math.min(grid.most, (grid.width - 10 * (grid.columns - 1)) / grid.columns)

            Repeater {
                model: root.tables
                delegate: TableCellItem {
                    required property var modelData
                    required property int index
                    objectName: "tableCell_" + root.index + "_" + index
                    width: grid.cellWidth
                    ctrl: root.ctrl
                    cell: modelData
                }
            }

            // The add tile: a new table in this area.
            Rectangle {
                objectName: "tableAdd_" + root.index
                width: grid.cellWidth
                height: 96
                radius: 8
                border.color: AppColors.primary
                color: AppColors.white
                Column {
                    anchors.centerIn: parent
                    spacing: 4
                    KMTIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "add"
                        size: 24
                        color: AppColors.primary
                    }
                    ThemeText {
                        text: qsTrId("table_addTable")
                        color: AppColors.primary
                        textStyle: Theme.BodyMedium
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (TapGuard.tryTap("tableAdd_" + root.index))
                            root.ctrl.openTableForm(Number(root.areaId), 0);
                    }
                }
            }
        }
    }
}
