pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// A promotion's assignment sheet over its detail: the search, the apply type, "Chọn tất cả",
// the rows as tick tiles and "Xác nhận". Only the rows tapped (or select-all) are sent; the sheet
// closes once the answer came.
SheetPage {
    id: root

    required property BaseController controller
    readonly property PromotionApplyController ctrl: root.controller as PromotionApplyController

    objectName: "promotionApplyPage"

    sheet.boxName: "promotionApplySheetBox"
    sheet.title: "promotion_promotionApply"

    Connections {
        target: root.ctrl
        function onFinished() {
            root.sheet.close();
        }
    }

    Item {
        objectName: "promotionApplySheet"
        width: parent.width
        height: parent.height

        ListSection {
            id: list
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: confirm.top
            controller: root.ctrl
            name: "promotionApply"
            searchHint: "promotion_inputSearch"
            emptyText: "promotion_noneCustomer"
            noResultText: "promotion_noneCustomer"
            showOffline: false
            spacing: 8

            header: Column {
                width: list.width
                spacing: 4

                ThemeText {
                    text: qsTrId("promotion_applyBy")
                    font.bold: true
                }
                Row {
                    width: parent.width
                    KMTRadioButton {
                        objectName: "promotionApplyCards"
                        width: parent.width / 2
                        title: "promotion_customerCard"
                        selected: root.ctrl.applyType === 1
                        onTapped: {
                            if (root.ctrl.applyType !== 1)
                                root.ctrl.toggleApplies();
                        }
                    }
                    KMTRadioButton {
                        objectName: "promotionApplyCustomers"
                        width: parent.width / 2
                        title: "promotion_selectCustomer"
                        selected: root.ctrl.applyType === 2
                        onTapped: {
                            if (root.ctrl.applyType !== 2)
                                root.ctrl.toggleApplies();
                        }
                    }
                }
                ThemeText {
                    text: qsTrId("promotion_applyListBy")
                    font.bold: true
                }
                CheckBox {
                    objectName: "promotionApplySelectAll"
                    checkable: false
                    checked: root.ctrl.isAllSelected
                    text: qsTrId("promotion_selectAll")
                    onClicked: root.ctrl.checkAll()
                }
            }

            delegate: Rectangle {
                id: tile
                required property int index
                required property bool isCard
                required property bool ticked
                required property string title
                required property string taxCodeText
                required property int totalCustomer
                width: list.listView.width
                height: tileContent.implicitHeight + 16
                radius: 6
                color: AppColors.white

                Row {
                    id: tileContent
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 16
                    spacing: 8
                    CheckBox {
                        objectName: "promotionApplyTick" + tile.index
                        anchors.verticalCenter: parent.verticalCenter
                        checkable: false
                        checked: tile.ticked
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 56
                        spacing: 2
                        ThemeText {
                            objectName: "promotionApplyTitle" + tile.index
                            width: parent.width
                            text: tile.title
                            font.bold: true
                            elide: Text.ElideRight
                        }
                        ThemeText {
                            width: parent.width
                            visible: tile.isCard || tile.taxCodeText !== ""
                            text: tile.isCard ? qsTrId("voucher_numberOfCustomer") + tile.totalCustomer : qsTrId("voucher_taxCode") + tile.taxCodeText
                            color: AppColors.textSecondary
                            elide: Text.ElideRight
                        }
                    }
                }
                GuardedTapArea {
                    objectName: "promotionApplyRow" + tile.index
                    tapId: "promotionApplyRow" + tile.index
                    anchors.fill: parent
                    onTapped: root.ctrl.toggleRow(tile.index)
                }
            }
        }

        VoucherBottomBar {
            id: confirm
            mainName: "promotionApplyConfirm"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            mainEnabled: !("save" in root.ctrl.busy)
            title: "promotion_confirm"
            onPressed: root.ctrl.applyVoucher()
        }
    }
}
