pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// A discount code's assignment sheet over the page that opened it: the search, the apply type
// (cards or customers), select-all with its counter, the rows with their ticks and "Lưu". The
// ticks change only the screen until "Lưu"; closing the sheet otherwise sends nothing.
SheetPage {
    id: root

    required property BaseController controller
    readonly property ApplyVoucherCtrl ctrl: root.controller as ApplyVoucherCtrl
    readonly property bool isCard: root.ctrl.applyType === 1

    objectName: "applyVoucherPage"

    sheet.boxName: "applyVoucherSheetBox"
    sheet.title: "voucher_applyVoucher"

    Connections {
        target: root.ctrl
        function onFinished() {
            root.sheet.close();
        }
    }

    Item {
        objectName: "applyVoucherSheet"
        width: parent.width
        height: parent.height

        ListSection {
            id: list
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: save.top
            controller: root.ctrl
            name: "applyVoucher"
            searchHint: "promotion_inputSearch"
            emptyText: "voucher_notFoundVoucher"
            noResultText: "voucher_notFoundVoucher"
            showOffline: false

            header: Column {
                width: list.width
                spacing: 4

                ThemeText {
                    text: qsTrId("voucher_applyFor")
                    font.bold: true
                }
                Row {
                    width: parent.width
                    KMTRadioButton {
                        objectName: "applyVoucherCards"
                        width: parent.width / 2
                        title: "voucher_customerCard"
                        selected: root.isCard
                        onTapped: root.ctrl.changeApplyForType(1)
                    }
                    KMTRadioButton {
                        objectName: "applyVoucherCustomers"
                        width: parent.width / 2
                        title: "voucher_selectCustomer"
                        selected: !root.isCard
                        onTapped: root.ctrl.changeApplyForType(2)
                    }
                }
                ThemeText {
                    objectName: "applyVoucherListTitle"
                    text: qsTrId(root.isCard ? "voucher_listApplyCustomerCard" : "voucher_listApplyCustomer")
                    font.bold: true
                }
                Item {
                    objectName: "applyVoucherSelectAll"
                    width: parent.width
                    height: 40

                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        CheckBox {
                            objectName: "applyVoucherSelectAllMark"
                            anchors.verticalCenter: parent.verticalCenter
                            checkable: false
                            checked: root.ctrl.selectAllState === 1
                        }
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("voucher_selectAll")
                        }
                    }
                    ThemeText {
                        objectName: "applyVoucherCounter"
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.ctrl.selectAllState !== 0
                        text: root.ctrl.selectedCount + " / " + root.ctrl.totalCount
                    }
                    GuardedTapArea {
                        objectName: "applyVoucherSelectAllArea"
                        tapId: "applyVoucherSelectAll"
                        anchors.fill: parent
                        onTapped: root.ctrl.toggleSelectAll()
                    }
                }
            }

            delegate: Item {
                id: applyRow
                required property int index
                required property string cardName
                required property int totalCustomer
                required property string customerName
                required property string taxCode
                required property bool isSelected
                width: list.listView.width
                height: rowBox.height + 9

                Rectangle {
                    id: rowBox
                    y: 4
                    width: parent.width
                    height: rowContent.implicitHeight + 16
                    radius: 6
                    color: AppColors.white
                    border.width: applyRow.isSelected ? 1 : 0
                    border.color: AppColors.lightGrey

                    Column {
                        id: rowContent
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 64
                        spacing: 2
                        ThemeText {
                            objectName: "applyVoucherRowTitle" + applyRow.index
                            width: parent.width
                            text: root.isCard ? applyRow.cardName : applyRow.customerName
                            font.bold: true
                            elide: Text.ElideRight
                        }
                        ThemeText {
                            width: parent.width
                            visible: root.isCard || applyRow.taxCode !== ""
                            text: root.isCard ? qsTrId("voucher_numberOfCustomer") + applyRow.totalCustomer : qsTrId("voucher_taxCode") + applyRow.taxCode
                            color: AppColors.textSecondary
                            elide: Text.ElideRight
                        }
                    }
                    CheckBox {
                        objectName: "applyVoucherTick" + applyRow.index
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        checkable: false
                        checked: applyRow.isSelected
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    x: 12
                    width: parent.width - 12
                    height: 1
                    color: AppColors.divider
                }
                GuardedTapArea {
                    objectName: "applyVoucherRow" + applyRow.index
                    tapId: "applyVoucherRow" + applyRow.index
                    anchors.fill: parent
                    onTapped: root.ctrl.toggleItem(applyRow.index)
                }
            }
        }

        VoucherBottomBar {
            id: save
            mainName: "applyVoucherSave"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            mainEnabled: !("save" in root.ctrl.busy)
            title: "voucher_save"
            onPressed: root.ctrl.applyVoucher()
        }
    }
}
