pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The product-group picker of the order page, a small sheet: the search field, the groups as
// tiles (a tap marks one), and "label_skip" (closes without a result) beside "promotion_apply"
// (closes with the marked group).
SheetPage {
    id: root

    required property BaseController controller
    readonly property CategoryCtrl ctrl: root.controller as CategoryCtrl

    objectName: "categoryPage"
    tablet: false

    sheet.boxName: "categoryBox"
    sheet.title: "order_productGroup"
    sheet.isMiniSize: !root.tablet
    sheet.miniSizeHeight: root.sheet.areaHeight / 1.5
    sheet.maxWidth: root.tablet ? root.sheet.areaWidth / 2 : -1

    Item {
        width: parent.width
        height: parent.height

        KMTBuildSearch {
            id: search
            objectName: "categorySearch"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 8
            hintText: "order_hintSearch"
            held: root.ctrl.searchText
            onSearch: root.ctrl.search(search.text)
        }

        GridView {
            id: grid
            objectName: "categoryGrid"
            anchors.top: search.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: buttons.top
            anchors.margins: 8
            clip: true
            model: root.ctrl.listItem
            cellWidth: width / Math.max(1, Math.ceil(width / 200))
            cellHeight: 48
            onMovementStarted: KeyBoard.hide()
            onAtYEndChanged: {
                if (grid.atYEnd && grid.count > 0)
                    root.ctrl.loadMore();
            }
            onVerticalOvershootChanged: {
                if (grid.verticalOvershoot < -root.ctrl.pullDistance)
                    root.ctrl.refresh();
            }
            delegate: Item {
                id: tile
                required property int index
                required property var rowId
                required property string name
                readonly property bool selected: root.ctrl.groupIdSelected === tile.rowId
                objectName: "categoryTile" + tile.index
                width: grid.cellWidth
                height: grid.cellHeight
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: 8
                    color: tile.selected ? AppColors.lightGrey : AppColors.white
                    border.color: tile.selected ? AppColors.primary : AppColors.borderLightPrimaryColor
                    ThemeText {
                        anchors.centerIn: parent
                        width: parent.width - 12
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: tile.name
                        color: tile.selected ? AppColors.primary : AppColors.black
                    }
                    SelectedBadge {
                        objectName: "categoryTileCheck" + tile.index
                        visible: tile.selected
                        x: 2
                        y: 2
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.ctrl.selectGroup(tile.index)
                }
            }
        }

        Row {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            spacing: 8
            KMTElevatedButton {
                objectName: "categorySkip"
                width: (parent.width - 8) / 2
                height: 44
                title: "label_skip"
                isOutline: true
                color: AppColors.white
                textColor: AppColors.primary
                onPressed: root.ctrl.skip()
            }
            KMTElevatedButton {
                objectName: "categoryApply"
                width: (parent.width - 8) / 2
                height: 44
                title: "promotion_apply"
                onPressed: root.ctrl.apply()
            }
        }
    }
}
