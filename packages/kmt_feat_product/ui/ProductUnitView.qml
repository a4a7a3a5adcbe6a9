pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// The conversion-unit editor's body: the unit (chosen from the company's list, or typed for a
// saved unit of a saved product), the rate, direct sale, the barcode, the sale price, the
// description it makes and the processing area, with "Xong" under them. Phones edit the rate and
// the price with the on-screen keypad.
Item {
    id: root
    objectName: "productUnitView"

    required property ProductUnitCtrl ctrl
    readonly property bool tablet: root.ctrl.tablet
    readonly property bool keypads: !root.tablet

    Flickable {
        id: scroll
        objectName: "productUnitScroll"
        anchors.top: parent.top
        anchors.bottom: done.top
        anchors.bottomMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        contentHeight: form.implicitHeight + 24
        clip: true

        Rectangle {
            x: 12
            y: 12
            width: scroll.width - 24
            height: form.implicitHeight + 24
            radius: 8
            color: AppColors.white

            Column {
                id: form
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8

                ProductDetailField {
                    objectName: "productUnitName"
                    width: parent.width
                    label: "productDetail_selectProductUnit"
                    hint: "productDetail_hintUnit"
                    readOnly: !root.ctrl.unitNameEditable
                    text: root.ctrl.unitNameText
                    onEdited: value => {
                        root.ctrl.unitNameText = value;
                        root.ctrl.onChangeDestinationAndSalePriceAndPurchasePrice();
                    }
                    onTapped: root.ctrl.onTapUnitName()
                }
                ProductAmountField {
                    id: rateField
                    objectName: "productUnitRate"
                    width: parent.width
                    label: "productDetail_convertRate"
                    hint: "productDetail_enterConvertRate"
                    keys: root.ctrl.convertRateController
                    onEdited: root.ctrl.onChangeDestinationAndSalePriceAndPurchasePrice()
                }
                KMTItemSwitch {
                    objectName: "productUnitDirectSale"
                    width: parent.width
                    label: "productDetail_directSale"
                    value: root.ctrl.directSale
                    onToggled: value => {
                        root.forceActiveFocus();
                        root.ctrl.directSale = value;
                    }
                }
                Item {
                    width: parent.width
                    height: barcodeField.implicitHeight

                    ProductDetailField {
                        id: barcodeField
                        objectName: "productUnitBarcode"
                        width: parent.width - (scanButton.visible ? scanButton.width + 8 : 0)
                        label: "productDetail_barcode"
                        maxLength: 50
                        text: root.ctrl.barcodeText
                        onEdited: value => root.ctrl.barcodeText = value
                        onDone: priceField.forceActiveFocus()
                    }
                    ToolButton {
                        id: scanButton
                        objectName: "productUnitScanBarcode"
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        visible: !root.tablet && root.ctrl.hasCamera
                        contentItem: KMTIcon {
                            name: "qr_code_scanner"
                            size: 24
                            color: AppColors.primary
                        }
                        onClicked: root.ctrl.scanBarcodeUnit()
                    }
                }
                ProductAmountField {
                    id: priceField
                    objectName: "productUnitSalePrice"
                    width: parent.width
                    label: "productDetail_salePrice"
                    hint: "productDetail_hintOutPrice"
                    required: true
                    keys: root.ctrl.salePriceController
                    errorText: root.ctrl.salePriceError
                }
                // The description the unit makes, under its label in a field of its own that
                // is not typed into.
                ProductDetailField {
                    objectName: "productUnitDescription"
                    width: parent.width
                    label: "productDetail_description"
                    readOnly: true
                    text: root.ctrl.description
                }
                ProcessingAreaRow {
                    objectName: "productUnitArea"
                    width: parent.width
                    areaName: root.ctrl.processingAreaName
                    onTapped: {
                        root.forceActiveFocus();
                        root.ctrl.onTapProcessingArea();
                    }
                }
            }
        }
    }

    KMTElevatedButton {
        id: done
        objectName: "productUnitDone"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        height: 44
        title: "productDetail_done"
        enabled: !("save" in root.ctrl.busy)
        onPressed: {
            root.forceActiveFocus();
            root.ctrl.saveProductUnit();
        }
    }

    NumericKeyboard {
        objectName: "productUnitRateKeys"
        height: implicitHeight
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        focusItem: root.keypads ? rateField : null
        notifier: root.ctrl.convertRateController
        lastDecimal: root.ctrl.unitPriceDecimals
        typeFormatInput: 1
        visibilityRecommend: false
        // The done key goes on to the sale price: the unit is saved from there, with its price
        // seen, never with the one the rate made before the user reached it.
        onConfirmed: priceField.forceActiveFocus()
        onChanged: root.ctrl.onChangeDestinationAndSalePriceAndPurchasePrice()
    }
    NumericKeyboard {
        objectName: "productUnitPriceKeys"
        height: implicitHeight
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        focusItem: root.keypads ? priceField : null
        notifier: root.ctrl.salePriceController
        typeFormatInput: 0
        visibilityRecommend: false
        // The done key saves, as "Xong" does.
        onConfirmed: {
            root.forceActiveFocus();
            root.ctrl.saveProductUnit();
        }
    }

    UnitPickerSheet {
        id: unitPicker
        tablet: root.tablet
        rows: root.ctrl.listUnitSearch
        selectedId: root.ctrl.selectedUnitId
        onSearched: text => root.ctrl.searchUnit(text)
        onPicked: (id, index) => root.ctrl.selectUnit(id, index)
        onAddRequested: root.ctrl.openBottomSheetUnit()
        onConfirmed: root.ctrl.showUnitChooseFromBottomSheet()
    }

    Connections {
        target: root.ctrl
        function onUnitPickerRequested() {
            root.forceActiveFocus();
            unitPicker.open();
        }
        function onUnitPickerCloseRequested() {
            unitPicker.close();
        }
    }
}
