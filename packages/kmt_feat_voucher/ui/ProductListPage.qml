pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// The product and product-group picker of a promotion tier, a full-size sheet over the form:
// the kind (groups or products; the other kind is off while ticks of one exist), the search,
// the rows with their tick boxes and "Xác nhận". Closing it any other way returns nothing.
SheetPage {
    id: root

    required property BaseController controller
    readonly property ProductListController ctrl: root.controller as ProductListController

    objectName: "productListPage"
    tablet: false

    sheet.boxName: "productListSheetBox"
    sheet.title: "promotion_getProduct"

    Item {
        objectName: "productListSheet"
        width: parent.width
        height: parent.height

        ListSection {
            id: list
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: confirm.top
            controller: root.ctrl
            name: "promotionPicker"
            searchHint: "promotion_inputSearch"
            emptyText: "promotion_noneProduct"
            noResultText: "promotion_noneProduct"
            showOffline: false
            spacing: 8

            header: Row {
                width: list.width
                KMTRadioButton {
                    objectName: "promotionPickerGroups"
                    width: parent.width / 2
                    enabled: !root.ctrl.hasProducts
                    opacity: enabled ? 1 : 0.5
                    title: qsTrId("promotion_productGroup")
                    selected: root.ctrl.productType === 0
                    onTapped: root.ctrl.chooseKind(0)
                }
                KMTRadioButton {
                    objectName: "promotionPickerProducts"
                    width: parent.width / 2
                    enabled: !root.ctrl.hasGroups
                    opacity: enabled ? 1 : 0.5
                    title: qsTrId("promotion_product")
                    selected: root.ctrl.productType === 1
                    onTapped: root.ctrl.chooseKind(1)
                }
            }

            delegate: Rectangle {
                id: pickerRow
                required property int index
                required property int kind
                required property double key
                required property string title
                required property string unit
                required property double salePrice
                readonly property bool ticked: root.ctrl.selectionRevision >= 0 && root.ctrl.isTicked(pickerRow.kind, pickerRow.key)
                width: list.listView.width
                height: rowContent.implicitHeight + 16
                radius: 6
                color: AppColors.white

                Row {
                    id: rowContent
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 16
                    spacing: 8
                    CheckBox {
                        objectName: "promotionPickerTick" + pickerRow.index
                        anchors.verticalCenter: parent.verticalCenter
                        checkable: false
                        checked: pickerRow.ticked
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 56
                        spacing: 2
                        ThemeText {
                            objectName: "promotionPickerTitle" + pickerRow.index
                            width: parent.width
                            text: pickerRow.title
                            font.bold: true
                            elide: Text.ElideRight
                        }
                        Row {
                            visible: pickerRow.kind === 1
                            spacing: 16
                            ThemeText {
                                visible: pickerRow.unit !== ""
                                text: qsTrId("promotion_unit") + ": " + pickerRow.unit
                                color: AppColors.textSecondary
                            }
                            ThemeText {
                                text: qsTrId("promotion_unitPrice") + ": " + CurrencyUtils.formatCurrencyForeign(pickerRow.salePrice) + qsTrId("bills_vnd")
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }
                GuardedTapArea {
                    objectName: "promotionPickerRow" + pickerRow.index
                    tapId: "promotionPickerRow" + pickerRow.index
                    anchors.fill: parent
                    onTapped: root.ctrl.toggle(pickerRow.index)
                }
            }
        }

        VoucherBottomBar {
            id: confirm
            mainName: "promotionPickerConfirm"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            title: "promotion_confirm"
            onPressed: root.ctrl.confirm()
        }
    }
}
