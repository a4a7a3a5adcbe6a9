pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Customer

// The category column of the tablet customer page: one row per tab, the current one in the accent
// colour; a tap reloads the list beside it with that tab's customers.
Item {
    id: root
    objectName: "filterPage"

    required property CustomerCtrl ctrl

    // The bar's arrow: the page that shows this view leaves by it.
    signal backPressed

    // By the row's place in the list, not by its customer type.
    function rowIcon(index: int): string {
        switch (index) {
        case 0:
            return "done_all";
        case 1:
            return "person";
        case 2:
            return "groups";
        default:
            return "person_add";
        }
    }

    Column {
        anchors.fill: parent
        spacing: 0

        KMTBackgroundAppBar {
            width: parent.width
            title: ""
            pressedAction: () => root.backPressed()
        }
        Item {
            width: parent.width
            height: 8
        }
        Repeater {
            model: root.ctrl.tabNames
            delegate: Column {
                id: entry
                required property string modelData
                required property int index
                readonly property bool current: root.ctrl.currentTab === entry.index
                width: root.width

                KMTGroupedBox {
                    objectName: "customerCategory_" + entry.index
                    width: parent.width
                    height: 56
                    color: AppColors.white
                    radius: 8
                    roundTop: entry.index === 0
                    roundBottom: entry.index === root.ctrl.tabNames.length - 1

                    Row {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: 12
                        spacing: 8
                        KMTIcon {
                            name: root.rowIcon(entry.index)
                            color: entry.current ? AppColors.primary : AppColors.black
                            size: AppDimens.fontBiggest
                        }
                        ThemeText {
                            objectName: "customerCategoryName_" + entry.index
                            width: parent.width - 64
                            text: entry.modelData
                            color: entry.current ? AppColors.primary : AppColors.black
                            textStyle: Theme.TitleSmall
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                        }
                        KMTIcon {
                            name: "arrow_forward_ios"
                            color: entry.current ? AppColors.primary : AppColors.black
                            size: AppDimens.fontBig
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.ctrl.onPageViewChange(entry.index)
                    }
                }
                KMTDivider {
                    width: parent.width
                    visible: entry.index < root.ctrl.tabNames.length - 1
                }
            }
        }
    }
}
