pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Customer

// A customer's card history: the points and money buttons over the rows of the chosen view,
// pulled down to refresh and up for the next page.
BaseRefreshWidget {
    id: root
    objectName: "transactionHistory"
    readonly property TabHistoryCtrl ctrl: root.controller as TabHistoryCtrl

    scrollTarget: rows

    function toneColor(type: int): color {
        switch (root.ctrl.tone(type)) {
        case "blue":
            return AppColors.primary;
        case "red":
            return AppColors.failure;
        default:
            return AppColors.success;
        }
    }

    background: Rectangle {
        color: AppColors.background
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 8
            Repeater {
                model: ["customerDetail_historyPoint", "customerDetail_historyMoney"]
                delegate: KMTElevatedButton {
                    required property int index
                    required property string modelData
                    objectName: "historyView_" + index
                    Layout.fillWidth: true
                    Layout.preferredHeight: 40
                    title: qsTrId(modelData)
                    color: AppColors.white
                    textColor: root.ctrl.currentTab === index ? AppColors.primary : AppColors.textPrimary
                    onPressed: root.ctrl.onPageViewChange(index)
                }
            }
        }

        ListView {
            id: rows
            objectName: "historyRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            clip: true
            spacing: 8
            model: root.ctrl.listItem
            delegate: Rectangle {
                id: card
                required property int index
                required property string cardName
                required property string usageDate
                required property int type
                required property string typeName
                required property string billCode
                required property double amount
                required property double point
                required property string description

                objectName: "historyRow_" + card.index
                width: ListView.view.width
                height: lines.implicitHeight + 20
                radius: 8
                color: AppColors.white
                border.color: AppColors.divider
                border.width: 1

                Column {
                    id: lines
                    x: 10
                    y: 10
                    width: parent.width - 20
                    spacing: 4
                    Item {
                        width: parent.width
                        height: Math.max(name.implicitHeight, date.implicitHeight)
                        ThemeText {
                            id: name
                            anchors.left: parent.left
                            text: card.cardName
                            textStyle: Theme.TitleSmall
                        }
                        ThemeText {
                            id: date
                            anchors.right: parent.right
                            text: card.usageDate
                            textStyle: Theme.BodySmall
                        }
                    }
                    Item {
                        width: parent.width
                        height: Math.max(typeText.implicitHeight, value.implicitHeight)
                        ThemeText {
                            id: typeText
                            objectName: "historyRowType_" + card.index
                            anchors.left: parent.left
                            text: root.ctrl.typeText(card.typeName, card.billCode)
                            textStyle: Theme.BodyMedium
                        }
                        ThemeText {
                            id: value
                            objectName: "historyRowValue_" + card.index
                            anchors.right: parent.right
                            // Redrawn when the view changes.
                            text: root.ctrl.currentTab >= 0 ? root.ctrl.valueText(card.point, card.amount) : ""
                            color: root.toneColor(card.type)
                            textStyle: Theme.TitleSmall
                        }
                    }
                    ThemeText {
                        width: parent.width
                        visible: card.description !== ""
                        text: card.description
                        color: AppColors.textSecondary
                        textStyle: Theme.BodySmall
                        wrapMode: Text.WordWrap
                    }
                }
            }

        }

        // The next page on its way.
        KMTRefresherFooter {
            Layout.fillWidth: true
            visible: root.ctrl.isLoadingMore
            loading: root.ctrl.isLoadingMore
        }
    }
}
