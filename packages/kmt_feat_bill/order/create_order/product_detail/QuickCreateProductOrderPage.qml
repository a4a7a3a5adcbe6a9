pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The line editor, a sheet over the order page titled "order_titleEditProduct" (in both layouts):
// the product, its toppings, the quantity, the unit price, the line discount, the line's VAT in
// VAT mode 2, the line's totals, and the back and update buttons. Every value is the editor's copy
// of the line; the cart takes it only through the update button, and every other way out of the
// sheet leaves the line as it was.
SheetPage {
    id: root
    required property OrderProductDetailCtrlImp controller
    readonly property var line: root.controller.editedLine
    readonly property var view: root.controller.view

    objectName: "quickCreateProductOrderPage"

    sheet.title: "order_titleEditProduct"
    sheet.boxName: "productDetailSheetBox"

    // Every way out of the sheet but its update button (a tap beside it, its drag, its close
    // button, the back key and Esc) closes the editor as its back button does.
    function requestBack(): bool {
        root.controller.dismiss();
        return true;
    }

    Item {
        width: parent.width
        height: parent.height

        Flickable {
            anchors.top: parent.top
            anchors.bottom: buttons.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 12
            contentHeight: body.height
            clip: true

            Column {
                id: body
                width: parent.width
                spacing: 6

                Row {
                    width: parent.width
                    spacing: 12
                    KMTImageProduct {
                        width: 72
                        height: 72
                        imageUrl: root.line.imageUrl
                    }
                    Column {
                        width: parent.width - 84
                        spacing: 4
                        Item {
                            width: parent.width
                            height: 24
                            ThemeText {
                                anchors.left: parent.left
                                text: qsTrId("order_nameProd")
                                color: AppColors.textSecondary
                            }
                            ThemeText {
                                objectName: "productDetailName"
                                anchors.right: parent.right
                                text: root.line.productName
                            }
                        }
                        Item {
                            objectName: "productDetailUnitRow"
                            width: parent.width
                            height: 24
                            visible: (root.view.unit ?? "") !== ""
                            ThemeText {
                                anchors.left: parent.left
                                text: qsTrId("order_unit")
                                color: AppColors.textSecondary
                            }
                            ThemeText {
                                objectName: "productDetailUnit"
                                anchors.right: parent.right
                                text: root.view.unit ?? ""
                            }
                        }
                        ThemeText {
                            objectName: "productDetailStock"
                            width: parent.width
                            horizontalAlignment: Text.AlignRight
                            // A negative count (sold beyond the stock) shows no label.
                            visible: root.line.inventoryTracking && root.line.inventoryCount >= 0
                            text: qsTrId("order_remain") + CurrencyUtils.formatCurrencyForeign(root.line.inventoryCount)
                            font.pixelSize: AppDimens.fontSize10
                            color: AppColors.primary
                        }
                    }
                }

                ThemeText {
                    objectName: "productDetailToppings"
                    width: parent.width
                    visible: (root.view.toppingsText ?? "") !== ""
                    wrapMode: Text.WordWrap
                    text: root.view.toppingsText ?? ""
                    color: AppColors.textSecondary
                }

                Rectangle {
                    width: parent.width
                    height: 1
                    color: AppColors.divider
                }

                Item {
                    width: parent.width
                    height: 40
                    ThemeText {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 2 / 3
                        text: qsTrId("order_quantityProd")
                    }
                    KMTInputQuantity {
                        objectName: "productDetailQuantity"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        controller: root.controller.quantityText
                        fixedWidth: 140
                        onQuantityChanged: root.controller.updateQuantity()
                    }
                }

                KMTMultiInforLine {
                    objectName: "productDetailPrice"
                    width: parent.width
                    title: qsTrId("order_price")
                    value: root.line.salePrice
                    isMoney: true
                    isShowIcon: true
                    onPressed: root.controller.changePrice()
                }

                KMTMultiInforLine {
                    objectName: "productDetailDiscount"
                    width: parent.width
                    visible: root.controller.allowLineDiscount
                    title: qsTrId("order_addDiscount")
                    value: Math.abs(root.line.discountAmount)
                    isMinus: root.line.discountAmount > 0
                    isMoney: true
                    isShowIcon: true
                    onPressed: root.controller.changeDiscount()
                }

                KMTMultiInforLine {
                    objectName: "productDetailVat"
                    width: parent.width
                    visible: root.view.showVat ?? false
                    title: qsTrId("order_selectVAT")
                    subTitle: root.view.vatDetail ?? ""
                    value: root.view.vatValue ?? 0
                    isMoney: true
                    isShowIcon: true
                    onPressed: {
                        KeyBoard.hide();
                        vatSheet.vatRate = root.line.vatRate;
                        vatSheet.open();
                    }
                }

                Rectangle {
                    width: parent.width
                    height: 1
                    color: AppColors.divider
                }

                KMTMultiInforLine {
                    objectName: "productDetailTotal"
                    width: parent.width
                    title: qsTrId("order_totalPrice")
                    value: root.line.totalPreTax
                    isMoney: true
                }
                KMTMultiInforLine {
                    objectName: "productDetailToppingAmount"
                    width: parent.width
                    visible: root.view.showTopping ?? false
                    title: qsTrId("order_toppingAmount")
                    value: root.line.totalAmountTopping
                    isMoney: true
                }
                KMTMultiInforLine {
                    objectName: "productDetailReduction"
                    width: parent.width
                    visible: root.view.showReduction ?? false
                    title: qsTrId("order_discountVatDetail")
                    subTitle: root.view.reductionDetail ?? ""
                    value: root.view.reduction ?? 0
                    isMinus: true
                    isMoney: true
                }
                KMTMultiInforLine {
                    objectName: "productDetailFinal"
                    width: parent.width
                    title: qsTrId("order_finalMoney")
                    value: root.view.finalAmount ?? 0
                    isMoney: true
                    textMoneyColor: AppColors.failure
                }
                ThemeText {
                    objectName: "productDetailVatIncluded"
                    anchors.right: parent.right
                    visible: root.view.vatIncluded ?? false
                    text: " (" + qsTrId("order_vatIncluded") + ")"
                    color: AppColors.textSecondary
                }
            }
        }

        Row {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            spacing: 12
            KMTElevatedButton {
                objectName: "productDetailBack"
                width: (parent.width - 12) / 2
                height: 40
                title: "order_back"
                isOutline: true
                color: AppColors.white
                textColor: AppColors.primary
                onPressed: root.controller.dismiss()
            }
            KMTElevatedButton {
                objectName: "productDetailUpdate"
                width: (parent.width - 12) / 2
                height: 40
                title: "order_update"
                onPressed: root.controller.importProduct()
            }
        }
    }

    KMTBottomSheetVAT {
        id: vatSheet
        objectName: "productDetailVatSheet"
        tablet: root.tablet
        onSelected: rate => root.controller.setVatRate(rate)
    }
}
