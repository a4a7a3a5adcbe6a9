pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Kitchen

// The kitchen on phones: the column bar (one button per column, the shown one filled) over the
// shown column.
BaseView {
    id: root
    objectName: "kitchenPage"
    readonly property ProcessingCtrl ctrl: root.controller as ProcessingCtrl

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: "processing_kitchen"
    }

    Rectangle {
        id: bar
        objectName: "kitchenColumnBar"
        x: 8
        y: 8
        width: parent.width - 16
        height: 42
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: AppColors.invoiceCheckingBackground

        Row {
            anchors.fill: parent
            anchors.margins: 1

            Repeater {
                model: root.ctrl.columns

                KMTButtonBorder {
                    id: columnButton
                    required property var modelData
                    readonly property bool selected: root.ctrl.selectedFilter === columnButton.modelData.status
                    objectName: "kitchenColumn_" + columnButton.modelData.status
                    width: bar.width / Math.max(1, root.ctrl.columns.length) - 1
                    height: 40
                    title: columnButton.modelData.name
                    color: columnButton.selected ? AppColors.primary : "transparent"
                    textColor: columnButton.selected ? AppColors.white : AppColors.textPrimary
                    onPressed: root.ctrl.selectFilter(columnButton.modelData.status)
                }
            }
        }
    }

    Item {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        visible: root.ctrl.columns.length > 0

        PritorityPage {
            anchors.fill: parent
            visible: root.ctrl.selectedFilter === 0
            ctrl: root.ctrl
            showAppBar: false
        }
        CompletionPage {
            anchors.fill: parent
            visible: root.ctrl.selectedFilter !== 0
            ctrl: root.ctrl
            showAppBar: false
        }
    }
}
