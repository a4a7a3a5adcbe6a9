pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Kitchen

// The preparation column: on tablets and desktops its own app bar, then the three tabs (by
// priority, by dish, by table) and the lines of the chosen tab.
Item {
    id: root
    objectName: "preparationColumn"

    required property ProcessingCtrl ctrl
    property bool showAppBar: true
    property bool showBack: true

    // The bar's arrow: the page that shows this view leaves by it.
    signal backPressed

    KMTBackgroundAppBar {
        id: bar
        objectName: "preparationAppBar"
        width: parent.width
        visible: root.showAppBar
        height: root.showAppBar ? 56 : 0
        title: root.ctrl.preparationTitle
        backButton: root.showBack
        pressedAction: () => root.backPressed()
    }

    Row {
        id: tabs
        objectName: "preparationTabs"
        anchors.top: bar.bottom
        width: parent.width
        height: 50

        Repeater {
            model: root.ctrl.listTabLabel

            Item {
                id: tab
                required property int index
                required property string modelData
                readonly property bool selected: root.ctrl.indexTab === tab.index + 1
                objectName: "preparationTab_" + (tab.index + 1)
                width: tabs.width / 3
                height: tabs.height

                Text {
                    anchors.fill: parent
                    anchors.margins: 4
                    text: tab.modelData
                    font.bold: true
                    font.pixelSize: AppDimens.fontSmall
                    color: tab.selected ? AppColors.primary : AppColors.tabInactive
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    visible: tab.selected
                    width: 50 * AppConfig.ratioWidth
                    height: 2 * AppConfig.ratioHeight
                    color: AppColors.primary
                }
                TapHandler {
                    onTapped: root.ctrl.changeIndexTab(tab.index + 1)
                }
            }
        }
    }

    KitchenColumnList {
        anchors.top: tabs.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        ctrl: root.ctrl
        column: root.ctrl.preparation
        name: "preparation"
        onRefreshRequested: root.ctrl.refreshPreparation()
        onLoadMoreRequested: root.ctrl.loadMorePreparation()
    }
}
