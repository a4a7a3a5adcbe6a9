pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// A saved promotion read only, in three tabs (information, tiers, history), with the edit
// button and the menu (assign, delete). The page on phones, the promotion list's right half on
// tablets (with the floating menu button).
Item {
    id: root

    required property VoucherDetailController ctrl
    property bool tablet: false

    function openMenu() {
        menuSheet.open();
    }

    objectName: "voucherDetailBody"

    // One read-only labelled field.
    component Field: Column {
        id: field
        required property var modelData
        required property int index
        property string prefix
        width: parent ? parent.width : 0
        spacing: 4
        ThemeText {
            objectName: field.prefix + "Label" + field.index
            width: field.width
            text: field.modelData.label
            font.bold: true
            color: AppColors.textSecondary
        }
        Rectangle {
            width: field.width
            height: Math.max(36, value.implicitHeight + 12)
            radius: 6
            color: AppColors.background
            ThemeText {
                id: value
                objectName: field.prefix + "Value" + field.index
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 8
                text: field.modelData.value
                wrapMode: Text.Wrap
                color: AppColors.textSecondary
            }
        }
    }
    // A card of fields.
    component FieldCard: Rectangle {
        id: card
        required property var modelData
        required property int index
        property string prefix
        width: parent ? parent.width : 0
        height: cardColumn.implicitHeight + 24
        radius: 8
        color: AppColors.white
        Column {
            id: cardColumn
            x: 12
            y: 12
            width: card.width - 24
            spacing: 10
            Repeater {
                model: card.modelData
                delegate: Field {
                    prefix: card.prefix + card.index
                }
            }
        }
    }

    KMTTabBar {
        id: tabs
        objectName: "promotionDetailTabs"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: root.tablet ? 12 : 0
        currentIndex: views.currentIndex
        Repeater {
            model: ["promotion_promotionDetail", "promotion_promotionCondition", "promotion_promotionHistory"]
            delegate: KMTTabButton {
                id: tab
                required property string modelData
                required property int index
                objectName: "promotionDetailTab" + tab.index
                // Phones: each tab as wide as its title, the bar scrolls; tablets: three equal
                // tabs, a title longer than its third on two lines. The bar's room is the body's
                // less its margins (the bar's own width would follow its tabs).
                width: root.tablet ? (root.width - 2 * tabs.anchors.margins - 2 * tabs.spacing) / 3 : tab.implicitWidth
                text: qsTrId(tab.modelData)
                onClicked: views.currentIndex = tab.index
            }
        }
    }

    SwipeView {
        id: views
        objectName: "promotionDetailViews"
        anchors.top: tabs.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: editButton.top
        interactive: !root.tablet
        clip: true

        // Information.
        Flickable {
            contentHeight: infoCard.height + 24
            clip: true
            Rectangle {
                id: infoCard
                x: 12
                y: 12
                width: parent.width - 24
                height: infoColumn.implicitHeight + 24
                radius: 8
                color: AppColors.white
                Column {
                    id: infoColumn
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 10
                    Repeater {
                        model: root.ctrl.infoRows
                        delegate: Field {
                            prefix: "promotionInfo"
                        }
                    }
                    CheckBox {
                        objectName: "promotionInfoBirthday"
                        width: parent.width
                        checkable: false
                        checked: root.ctrl.detailBirthday
                        text: qsTrId("promotion_applyBirthday")
                    }
                    CheckBox {
                        objectName: "promotionInfoAutoApply"
                        visible: root.ctrl.detailAutoApply !== undefined
                        width: parent.width
                        checkable: false
                        checked: root.ctrl.detailAutoApply === true
                        text: qsTrId("promotion_autoApply")
                    }
                    CheckBox {
                        objectName: "promotionInfoFixedQuantity"
                        visible: root.ctrl.detailFixedQuantity !== undefined
                        width: parent.width
                        checkable: false
                        checked: root.ctrl.detailFixedQuantity === true
                        text: qsTrId("promotion_fixedQuantity")
                    }
                }
            }
        }

        // Tiers.
        Flickable {
            contentHeight: tierColumn.implicitHeight + 24
            clip: true
            Column {
                id: tierColumn
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10
                ThemeText {
                    objectName: "promotionTiersType"
                    width: parent.width
                    text: root.ctrl.detailTypeText
                    font.bold: true
                    wrapMode: Text.Wrap
                    bottomPadding: 6
                }
                ThemeText {
                    objectName: "promotionTiersEmpty"
                    visible: root.ctrl.tierCards.length === 0
                    text: qsTrId("promotion_empty")
                    color: AppColors.textSecondary
                }
                Repeater {
                    model: root.ctrl.tierCards
                    delegate: FieldCard {
                        prefix: "promotionTierCard"
                    }
                }
            }
        }

        // History.
        Flickable {
            contentHeight: historyColumn.implicitHeight + 24
            clip: true
            Column {
                id: historyColumn
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10
                ThemeText {
                    objectName: "promotionHistoryEmpty"
                    visible: root.ctrl.historyCards.length === 0
                    text: qsTrId("promotion_noneData")
                    color: AppColors.textSecondary
                }
                Repeater {
                    model: root.ctrl.historyCards
                    delegate: FieldCard {
                        prefix: "promotionHistoryCard"
                    }
                }
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: views
        visible: root.ctrl.isLoading
        running: visible
    }

    VoucherBottomBar {
        id: editButton
        mainName: "promotionEditButton"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        title: "table_edit"
        onPressed: root.ctrl.edit()
    }

    RoundButton {
        objectName: "promotionMenuButton"
        visible: root.tablet
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        anchors.bottomMargin: 70
        contentItem: KMTIcon {
            name: "more_vert"
            color: AppColors.primary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        ToolTip.text: qsTrId("label_menu")
        onClicked: root.openMenu()
    }

    Connections {
        target: root.ctrl
        function onMenuDone() {
            menuSheet.done(null);
        }
    }

    KMTBottomSheet {
        id: menuSheet
        objectName: "promotionMenuSheet"
        title: "label_menu"
        tablet: root.tablet
        isMiniSize: true
        miniSizeHeight: 120

        Column {
            width: parent.width
            ItemDelegate {
                objectName: "promotionMenuApply"
                width: parent.width
                // The rights check comes first; the menu closes once it passed (`menuDone`).
                onClicked: root.ctrl.apply()
                contentItem: KMTIconBeforeText {
                    icon: "how_to_reg"
                    text: qsTrId("promotion_apply")
                    textStyle: Theme.BodyLarge
                }
            }
            KMTDivider {
                x: 12
                width: parent.width - 24
            }
            ItemDelegate {
                objectName: "promotionMenuDelete"
                width: parent.width
                onClicked: root.ctrl.askDelete()
                contentItem: KMTIconBeforeText {
                    icon: "delete"
                    text: qsTrId("promotion_delete")
                    textStyle: Theme.BodyLarge
                }
            }
        }
    }
}
