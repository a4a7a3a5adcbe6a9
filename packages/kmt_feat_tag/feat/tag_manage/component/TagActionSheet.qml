pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Tag

// The card list's action sheet: a new card, and the card order when "SXT" is on.
KMTBottomSheet {
    id: root

    required property TagCtrl ctrl

    objectName: "tagActionSheet"
    title: "tag_updateTag"
    isMiniSize: true
    // The small form: a fifth of the screen high.
    miniSizeHeight: root.areaHeight / 5

    component ActionRow: ItemDelegate {
        id: row
        property string iconName
        property string label
        width: parent ? parent.width : 0
        contentItem: KMTIconBeforeText {
            icon: row.iconName
            text: qsTrId(row.label)
            textStyle: Theme.BodyLarge
        }
    }

    Column {
        width: parent.width

        ActionRow {
            objectName: "tagActionCreate"
            iconName: "add"
            label: "tag_create"
            onClicked: {
                root.done(null);
                root.ctrl.goToDetailPage(0);
            }
        }
        Rectangle {
            x: 65
            width: parent.width - 65
            height: 1
            visible: root.ctrl.canSort
            color: AppColors.divider
        }
        ActionRow {
            objectName: "tagActionSort"
            visible: root.ctrl.canSort
            iconName: "short_text"
            label: "tag_sort"
            onClicked: {
                root.done(null);
                root.ctrl.goToSortPage();
            }
        }
    }
}
