pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// The promotion programmes of the "Khuyến mại" tab: the list with its search row and add button;
// on tablets two equal halves, the list and the pane that the list's `paneMode` selects.
Item {
    id: root

    required property VoucherListController ctrl
    property bool tablet: false

    objectName: "voucherListPage"

    Rectangle {
        anchors.fill: parent
        color: AppColors.background
    }

    Row {
        anchors.fill: parent

        ListSection {
            id: list
            width: root.tablet ? parent.width / 2 : parent.width
            height: parent.height
            controller: root.ctrl
            name: "promotion"
            floating: [seeMore]
            searchHint: "promotion_inputSearch"
            searchBorderColor: AppColors.divider
            emptyText: "promotion_nonePromotion"
            noResultText: "promotion_nonePromotion"
            showAdd: true
            onAddClicked: root.ctrl.addPromotion()

            delegate: PromotionCard {
                id: card
                width: list.listView.width
                marked: root.ctrl.markedId >= 0 && card.modelData.id === root.ctrl.markedId
                onTapped: root.ctrl.openPromotion(card.index)
            }
        }

        Item {
            visible: root.tablet
            width: root.tablet ? parent.width / 2 : 0
            height: parent.height

            ThemeText {
                objectName: "promotionPanePrompt"
                visible: root.ctrl.paneMode === 0
                anchors.centerIn: parent
                text: qsTrId("promotion_selectDetail")
            }
            // The pane's editor: the new-promotion form, a promotion's detail or its form. A
            // Repeater, as a Loader cannot make a bound component.
            Repeater {
                objectName: "promotionPaneForm"
                model: root.tablet && root.ctrl.pane !== null && (root.ctrl.paneMode === 1 || root.ctrl.paneMode === 3) ? [root.ctrl.pane] : []
                delegate: VoucherCreateForm {
                    required property VoucherDetailController modelData
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0
                    ctrl: modelData
                    tablet: true
                }
            }
            Repeater {
                objectName: "promotionPaneDetail"
                model: root.tablet && root.ctrl.pane !== null && root.ctrl.paneMode === 2 ? [root.ctrl.pane] : []
                delegate: VoucherDetailBody {
                    required property VoucherDetailController modelData
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0
                    ctrl: modelData
                    tablet: true
                }
            }
        }
    }

    // Desktops: "Xem thêm" in the list's lower right corner takes it to its end.
    KMTViewMorePage {
        id: seeMore
        objectName: "promotionSeeMore"
        x: list.width - width - 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        scrollTarget: list.listView
        isShow: root.tablet && list.count > 0
    }
}
