pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Tag

// The card order: the cards as rows with their rank; a row pressed is dragged at once and
// dropped where it goes (the first row stays first); the save sends the ranks in screen order.
BaseView {
    id: root
    objectName: "tagSortPage"
    readonly property TagSortCtrl ctrl: root.controller as TagSortCtrl
    // The sheet's controller goes when the sheet closes, a moment before the page itself.
    readonly property bool inSheet: root.ctrl !== null && root.ctrl.inSheet

    background: Rectangle {
        color: AppColors.white
    }

    header: KMTBackgroundAppBar {
        visible: !root.inSheet
        height: root.inSheet ? 0 : 56
        title: "tag_sort"
    }

    ListView {
        id: list
        objectName: "tagSortList"
        anchors.fill: parent
        anchors.bottomMargin: saveBar.height
        clip: true
        model: root.ctrl !== null ? root.ctrl.listItem : null
        interactive: !rowDrag.active

        delegate: Item {
            id: row
            required property int index
            required property int id
            required property string name
            required property bool isDefault
            required property int shownRank

            objectName: "tagSortRow_" + row.id
            width: ListView.view.width
            height: frame.height + 16

            TagCard {
                id: frame
                objectName: "tagSortCard_" + row.id
                x: 8
                y: 8
                width: row.width - 16
                colorBorder: AppColors.lightGrey
                z: grab.drag.active ? 2 : 0

                Row {
                    width: parent.width
                    spacing: 10
                    TagCardIcon {
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Row {
                        width: (parent.width - 50) * 3 / 4
                        anchors.verticalCenter: parent.verticalCenter
                        ThemeText {
                            width: Math.min(implicitWidth, parent.width - rowDefault.width)
                            text: row.name
                            elide: Text.ElideRight
                            textStyle: Theme.BodyMedium
                        }
                        TagDefaultLabel {
                            id: rowDefault
                            isDefault: row.isDefault
                        }
                    }
                    ThemeText {
                        objectName: "tagSortRank_" + row.id
                        width: (parent.width - 50) / 4
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignRight
                        text: qsTrId("tag_rank") + ": " + row.shownRank
                        textStyle: Theme.BodyMedium
                    }
                }
            }

            MouseArea {
                id: grab
                anchors.fill: parent
                drag.target: frame
                drag.axis: Drag.YAxis
                onPressed: rowDrag.active = true
                onReleased: {
                    rowDrag.active = false;
                    const centre = row.mapToItem(list.contentItem, 0, frame.y + frame.height / 2);
                    let target = list.indexAt(8, centre.y);
                    if (target < 0)
                        target = centre.y < 0 ? 0 : list.count - 1;
                    frame.y = 8;
                    // The list counts the dragged row in a drop below it.
                    root.ctrl.reOrder(row.index, target > row.index ? target + 1 : target);
                }
                onCanceled: {
                    rowDrag.active = false;
                    frame.y = 8;
                }
            }
        }
    }

    QtObject {
        id: rowDrag
        property bool active: false
    }

    Item {
        id: saveBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 56

        KMTElevatedButton {
            objectName: "tagSortSave"
            anchors.fill: parent
            anchors.margins: 8
            title: "tag_saveSort"
            isLoading: root.ctrl !== null && root.ctrl.saving
            onPressed: root.ctrl.saveOrder()
        }
    }
}
