pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// The product editor's body, on the editor page of its own and in the management pane: the title
// bar (delete in edit mode), the form in two cards, the units, and the save buttons under it.
Item {
    id: root
    objectName: "productDetailView"

    required property ProductDetailCtrl ctrl
    readonly property bool tablet: root.ctrl.tablet
    readonly property UnitOfProductCtrl units: root.ctrl.unitSection
    readonly property GroupOfProductCtrl groups: root.ctrl.groupSection
    readonly property ToppingOfProductCtrl toppings: root.ctrl.toppingSection
    // Phones edit the prices and the stock with the on-screen keypad; a desktop's keyboard types.
    readonly property bool keypads: !root.tablet
    // How far the open keypad reaches over the form: the form scrolls that much further, so the
    // field typed stays in sight above the keys.
    readonly property real keypadOverlap: {
        const keys = [inPriceKeypad, outPriceKeypad, inventoryKeypad];
        let high = 0;
        for (const keypad of keys)
            if (keypad.visible)
                high = Math.max(high, keypad.height);
        return Math.max(0, high - (root.height - scroll.y - scroll.height));
    }

    // Scrolls the form so that `item` shows whole above the open keypad.
    function keepInSight(item: Item) {
        if (!item || !item.visible)
            return;
        const top = item.mapToItem(scroll.contentItem, 0, 0).y;
        const bottom = top + item.height;
        const shown = scroll.height - root.keypadOverlap;
        if (bottom + 8 > scroll.contentY + shown)
            scroll.contentY = bottom + 8 - shown;
        else if (top - 8 < scroll.contentY)
            scroll.contentY = Math.max(0, top - 8);
    }

    KMTBackgroundAppBar {
        id: bar
        objectName: "productDetailTitle"
        width: parent.width
        height: 56
        title: root.ctrl.isCreate ? "product_addProduct" : "order_titleEditProduct"
        backButton: !root.ctrl.inPane
        pressedAction: () => root.ctrl.requestBack()
    }
    RoundButton {
        objectName: "productDetailDelete"
        anchors.right: bar.right
        anchors.rightMargin: 8
        anchors.verticalCenter: bar.verticalCenter
        visible: root.ctrl.canDelete
        width: 35
        height: 35
        flat: true
        background: Rectangle {
            radius: 17.5
            color: AppColors.white
        }
        contentItem: KMTIcon {
            name: "delete"
            color: AppColors.primary
            size: AppDimens.fontBiggest
        }
        onClicked: {
            if (TapGuard.tryTap("productDetailDelete"))
                root.ctrl.deleteProduct();
        }
    }

    Flickable {
        id: scroll
        objectName: "productDetailScroll"
        anchors.top: bar.bottom
        anchors.bottom: buttons.top
        anchors.left: parent.left
        anchors.right: parent.right
        contentHeight: form.implicitHeight + 24
        bottomMargin: root.keypadOverlap
        clip: true

        Column {
            id: form
            x: 12
            y: 12
            width: scroll.width - 24
            spacing: 12

            Rectangle {
                objectName: "productDetailImage"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 127
                height: 127
                radius: 12
                color: AppColors.white
                border.color: AppColors.divider
                clip: true

                Image {
                    id: picture
                    objectName: "productDetailPicture"
                    anchors.fill: parent
                    visible: root.ctrl.imageFile !== "" || root.ctrl.imageUrl !== ""
                    // A picture chosen here, else the product's picture on the server.
                    source: root.ctrl.imageFile !== "" ? "file:" + root.ctrl.imageFile : root.ctrl.imageUrl
                    fillMode: Image.PreserveAspectCrop
                    cache: false
                }
                KMTIcon {
                    anchors.centerIn: parent
                    visible: !picture.visible
                    name: "inventory_2"
                    size: 64
                    color: AppColors.primary
                }
                KMTIcon {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 4
                    name: "edit"
                    size: 20
                    color: AppColors.primary
                }
                MouseArea {
                    objectName: "productDetailImageTap"
                    anchors.fill: parent
                    onClicked: {
                        root.forceActiveFocus();
                        root.ctrl.tapImage();
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: firstCard.implicitHeight + 24
                radius: 8
                color: AppColors.white

                Column {
                    id: firstCard
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8

                    ProductDetailField {
                        objectName: "productDetailName"
                        enterKey: Qt.EnterKeyNext
                        clearable: true
                        withoutEmoji: true
                        width: parent.width
                        label: "productDetail_nameProd"
                        hint: "productDetail_hintProductName"
                        required: true
                        maxLength: root.ctrl.nameMaxLength
                        text: root.ctrl.nameText
                        errorText: root.ctrl.nameError
                        onEdited: value => {
                            root.ctrl.nameText = value;
                            root.ctrl.checkInput("name");
                        }
                        // Next goes on to the code, and from there to the barcode.
                        onDone: codeField.input.forceActiveFocus()
                    }
                    ListView {
                        objectName: "productDetailRecentNames"
                        width: parent.width
                        height: 32
                        visible: root.ctrl.listRecommendName.length > 0
                        orientation: ListView.Horizontal
                        spacing: 8
                        clip: true
                        model: root.ctrl.listRecommendName
                        delegate: GroupItemDelete {
                            id: chip
                            required property string modelData
                            required property int index
                            objectName: "productDetailRecent_" + chip.index
                            caption: chip.modelData
                            deletable: true
                            deleteTapId: "productDetailRecentDelete"
                            onTapped: root.ctrl.nameText = chip.modelData
                            onDeleted: root.ctrl.deleteRecommendName(chip.modelData)
                        }
                    }
                    ProductDetailField {
                        id: codeField
                        objectName: "productDetailCode"
                        enterKey: Qt.EnterKeyNext
                        clearable: true
                        withoutEmoji: true
                        width: parent.width
                        label: "productDetail_productCode"
                        hint: "productDetail_hintProductCode"
                        text: root.ctrl.codeText
                        onEdited: value => root.ctrl.codeText = value
                        onDone: barcodeField.input.forceActiveFocus()
                    }
                    Item {
                        width: parent.width
                        height: barcodeField.implicitHeight

                        // A hand-held scanner types the code into the field and ends it with
                        // Enter, which moves on to the purchase price.
                        ProductDetailField {
                            id: barcodeField
                            objectName: "productDetailBarcode"
                            enterKey: Qt.EnterKeyNext
                            clearable: true
                            width: parent.width - (scanButton.visible ? scanButton.width + 8 : 0)
                            label: "productDetail_barcode"
                            hint: "productDetail_hintBarcode"
                            maxLength: 50
                            text: root.ctrl.barcodeText
                            onEdited: value => root.ctrl.barcodeText = value
                            onDone: inPriceField.forceActiveFocus()
                        }
                        ToolButton {
                            id: scanButton
                            objectName: "productDetailScanBarcode"
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            visible: !root.tablet && root.ctrl.hasCamera
                            contentItem: KMTIcon {
                                name: "qr_code_scanner"
                                size: 24
                                color: AppColors.primary
                            }
                            onClicked: root.ctrl.scanBarcode()
                        }
                    }
                    // Groups, toppings and the kitchen area come before the prices.
                    ChipSection {
                        objectName: "productDetailGroups"
                        width: parent.width
                        title: "productDetail_productGroup"
                        hint: "productDetail_selectProductGroup"
                        chips: root.groups.chosenGroups
                        onTapped: {
                            root.forceActiveFocus();
                            root.groups.onTapProductGroup();
                        }
                        onChipRemoved: index => root.groups.removeChosenGroup(index)
                    }
                    ChipSection {
                        objectName: "productDetailToppings"
                        width: parent.width
                        title: "productTopping_toppingGroup"
                        hint: "productTopping_toppingList"
                        chips: root.toppings.toppingChips
                        onTapped: {
                            root.forceActiveFocus();
                            root.toppings.onTapTopping();
                        }
                        onChipRemoved: index => root.toppings.removeTopping(index)
                    }
                    ProcessingAreaRow {
                        objectName: "productDetailArea"
                        width: parent.width
                        areaName: root.ctrl.processingAreaName
                        onTapped: {
                            root.forceActiveFocus();
                            root.ctrl.onTapProcessingArea();
                        }
                    }
                    ProductAmountField {
                        id: inPriceField
                        objectName: "productDetailInPrice"
                        width: parent.width
                        label: "productDetail_inPrice"
                        hint: "productDetail_hintInPrice"
                        required: root.ctrl.isInventoryTracking
                        decimals: root.ctrl.unitPriceDecimals
                        keys: inPriceKeys
                        errorText: root.ctrl.inPriceError
                    }
                    ProductAmountField {
                        id: outPriceField
                        objectName: "productDetailOutPrice"
                        width: parent.width
                        label: "productDetail_outPrice"
                        hint: "productDetail_hintOutPrice"
                        required: true
                        decimals: root.ctrl.unitPriceDecimals
                        keys: outPriceKeys
                        errorText: root.ctrl.outPriceError
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: secondCard.implicitHeight + 24
                radius: 8
                color: AppColors.white

                Column {
                    id: secondCard
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8

                    KMTItemSwitch {
                        objectName: "productDetailInventorySwitch"
                        width: parent.width
                        label: "productDetail_inventoryFollow"
                        value: root.ctrl.isInventoryTracking
                        enabled: root.ctrl.canChangeInventory
                        onToggled: value => root.ctrl.onChangeInventory(value)
                    }
                    ProductAmountField {
                        id: inventoryField
                        objectName: "productDetailInventory"
                        width: parent.width
                        visible: root.ctrl.isInventoryTracking
                        label: "productDetail_inventoryCount"
                        required: true
                        decimals: root.ctrl.unitPriceDecimals
                        keys: inventoryKeys
                        errorText: root.ctrl.inventoryError
                    }
                    KMTItemSwitch {
                        objectName: "productDetailTaxSwitch"
                        width: parent.width
                        label: "productDetail_applyTax"
                        value: root.ctrl.isApplyTax
                        onToggled: value => root.ctrl.changeTax(value)
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        visible: root.ctrl.isApplyTax
                        Repeater {
                            model: root.ctrl.vatChoices
                            delegate: ProductChoiceChip {
                                id: vatChip
                                required property var modelData
                                objectName: "productDetailVat_" + vatChip.modelData.rate
                                label: vatChip.modelData.label
                                chosen: root.ctrl.vatRate === vatChip.modelData.rate
                                onSelected: root.ctrl.chooseVat(vatChip.modelData.rate)
                            }
                        }
                    }
                    ThemeText {
                        width: parent.width
                        text: qsTrId("productDetail_applyTaxNote")
                        textStyle: Theme.BodySmall
                        font.italic: true
                        color: AppColors.textSecondary
                        wrapMode: Text.Wrap
                    }
                    KMTItemSwitch {
                        objectName: "productDetailDeductionSwitch"
                        width: parent.width
                        visible: root.ctrl.showDeduction
                        label: "productDetail_applyDeduction"
                        value: root.ctrl.isApplyDeduction
                        onToggled: value => root.ctrl.changeDeduction(value)
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        visible: root.ctrl.showDeduction && root.ctrl.isApplyDeduction
                        Repeater {
                            model: root.ctrl.deductionChoices
                            delegate: ProductChoiceChip {
                                id: deductionChip
                                required property var modelData
                                objectName: "productDetailDeduction_" + deductionChip.modelData.rate
                                label: deductionChip.modelData.label
                                chosen: root.ctrl.discountVatRate === deductionChip.modelData.rate
                                onSelected: root.ctrl.chooseDeduction(deductionChip.modelData.rate)
                            }
                        }
                    }
                    KMTItemSwitch {
                        objectName: "productDetailToppingSwitch"
                        width: parent.width
                        label: "productTopping_isTopping"
                        value: root.ctrl.isTopping
                        onToggled: value => {
                            root.forceActiveFocus();
                            root.ctrl.isTopping = value;
                        }
                    }
                    ProductDetailField {
                        objectName: "productDetailDescription"
                        enterKey: Qt.EnterKeyDone
                        clearable: true
                        width: parent.width
                        label: "productDetail_description"
                        hint: "productDetail_hintDescription"
                        text: root.ctrl.descriptionText
                        onEdited: value => root.ctrl.descriptionText = value
                        onDone: root.ctrl.saveFromDescription()
                    }
                }
            }

            Rectangle {
                objectName: "productDetailUnits"
                width: parent.width
                height: unitCard.implicitHeight + 24
                radius: 8
                color: AppColors.white

                Column {
                    id: unitCard
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8

                    ProductDetailField {
                        objectName: "productDetailUnit"
                        width: parent.width
                        label: "productDetail_viewMoreUnit"
                        hint: "productDetail_viewMoreUnit"
                        // A new product's base unit comes from the company's list.
                        readOnly: root.ctrl.isCreate
                        text: root.ctrl.unitText
                        onEdited: value => root.ctrl.unitText = value
                        onTapped: root.units.onTapTextUnit()
                    }
                    ThemeText {
                        objectName: "productDetailUnitMoreTitle"
                        width: parent.width
                        visible: root.units.conversionUnitRows.length > 0
                        text: qsTrId("productDetail_unitMore")
                        textStyle: Theme.TitleSmall
                        font.bold: true
                        color: AppColors.textSecondary
                    }
                    Repeater {
                        model: root.units.conversionUnitRows
                        delegate: Column {
                            id: unitRow
                            required property var modelData
                            required property int index
                            width: unitCard.width

                            Item {
                                width: parent.width
                                height: Math.max(unitTexts.implicitHeight, 40)

                                Column {
                                    id: unitTexts
                                    anchors.left: parent.left
                                    anchors.right: unitDelete.left
                                    anchors.verticalCenter: parent.verticalCenter

                                    ThemeText {
                                        objectName: "productDetailConversionUnit_" + unitRow.index
                                        width: parent.width
                                        text: unitRow.modelData.unitName
                                        textStyle: Theme.BodyMedium
                                        font.bold: true
                                    }
                                    ThemeText {
                                        width: parent.width
                                        text: qsTrId("processingArea_processingArea") + ": " + unitRow.modelData.areaName
                                        textStyle: Theme.BodySmall
                                        color: AppColors.textSecondary
                                    }
                                }
                                MouseArea {
                                    objectName: "productDetailConversionUnitTap_" + unitRow.index
                                    anchors.fill: unitTexts
                                    onClicked: root.units.editConversionUnit(unitRow.index)
                                }
                                ToolButton {
                                    id: unitDelete
                                    objectName: "productDetailConversionUnitDelete_" + unitRow.index
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    contentItem: KMTIcon {
                                        name: "delete"
                                        color: AppColors.failure
                                    }
                                    // The list's action: the next unit moves up under the finger.
                                    onClicked: {
                                        if (TapGuard.tryTap("productDetailConversionUnitDelete"))
                                            root.units.deleteConversionUnitAt(unitRow.index);
                                    }
                                }
                            }
                            KMTDivider {
                                width: parent.width
                            }
                        }
                    }
                    KMTElevatedButton {
                        objectName: "productDetailAddUnitMore"
                        width: parent.width
                        height: 44
                        title: "productDetail_addUnitMore"
                        // Pale, and without effect, until the base unit is named.
                        color: root.ctrl.unitText !== "" ? AppColors.primary : AppColors.divider
                        onPressed: root.units.addConversionUnit()
                    }
                }
            }
        }
    }

    // The save buttons. Create mode: "Tạo thêm" and "Lưu" on phones, "Lưu" alone on the larger
    // layouts; edit mode: one "Lưu". A new product's buttons first hide the keyboard (or keypad).
    // The phone keypads carry a set of their own, named after the keypad.
    component SaveButtons: Row {
        id: saveButtons

        required property ProductDetailCtrl ctrl
        required property bool tablet
        property string names: "productDetail"
        // The keypads' set leaves the focus where it is: taking it would close the keypad
        // under the finger before the tap ends.
        property int focusPolicy: Qt.StrongFocus

        spacing: 10

        KMTElevatedButton {
            objectName: saveButtons.names + "AddMore"
            focusPolicy: saveButtons.focusPolicy
            visible: saveButtons.ctrl.isCreate && !saveButtons.tablet
            width: (saveButtons.width - 10) / 2
            height: saveButtons.height
            title: "productDetail_addMore"
            enabled: !("save" in saveButtons.ctrl.busy) && !saveButtons.ctrl.productLoading
            onPressed: {
                saveButtons.forceActiveFocus();
                saveButtons.ctrl.addMore();
            }
        }
        KMTElevatedButton {
            objectName: saveButtons.names + "Save"
            focusPolicy: saveButtons.focusPolicy
            width: saveButtons.ctrl.isCreate && !saveButtons.tablet ? (saveButtons.width - 10) / 2 : saveButtons.width
            height: saveButtons.height
            title: "productDetail_save"
            enabled: !("save" in saveButtons.ctrl.busy) && !saveButtons.ctrl.productLoading
            onPressed: {
                if (saveButtons.ctrl.isCreate)
                    saveButtons.forceActiveFocus();
                saveButtons.ctrl.save();
            }
        }
    }

    Item {
        id: buttons
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: root.tablet ? Math.max(160, parent.width / 5) : parent.width
        height: 68

        SaveButtons {
            anchors.fill: parent
            anchors.margins: 10
            ctrl: root.ctrl
            tablet: root.tablet
        }
    }

    KMTBottomSheet {
        id: inventorySheet
        objectName: "productDetailInventorySheet"
        tablet: root.tablet
        title: "productDetail_inventoryFollow"
        isMiniSize: true

        Column {
            width: parent.width
            spacing: 12

            ThemeText {
                width: parent.width
                text: "✓✓ " + qsTrId("productDetail_notificationMinus")
                textStyle: Theme.BodyMedium
                wrapMode: Text.Wrap
            }
            ThemeText {
                width: parent.width
                text: "✓✓ " + qsTrId("productDetail_notificationWarning")
                textStyle: Theme.BodyMedium
                wrapMode: Text.Wrap
            }
            ThemeText {
                width: parent.width
                textFormat: Text.StyledText
                text: "<font color=\"" + AppColors.alert + "\">⚠ " + qsTrId("productDetail_cannotTurnBack").toUpperCase() + "</font> " + qsTrId("productDetail_inventoryManagement")
                textStyle: Theme.BodyMedium
                wrapMode: Text.Wrap
            }
            CheckBox {
                objectName: "productDetailDoNotShow"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTrId("productDetail_doNotShowNotification")
                checked: root.ctrl.isNotShowNotification
                onToggled: root.ctrl.isNotShowNotification = checked
            }
            Row {
                width: parent.width
                spacing: 10
                KMTElevatedButton {
                    objectName: "productDetailSheetBack"
                    width: (parent.width - 10) / 2
                    height: 44
                    color: AppColors.white
                    textColor: AppColors.primary
                    title: "productDetail_backButton"
                    onPressed: {
                        root.ctrl.leaveInventoryTracking();
                        inventorySheet.close();
                    }
                }
                KMTElevatedButton {
                    objectName: "productDetailSheetStillUse"
                    width: (parent.width - 10) / 2
                    height: 44
                    title: "productDetail_stillUse"
                    onPressed: {
                        root.ctrl.keepInventoryTracking();
                        inventorySheet.close();
                    }
                }
            }
        }
    }

    // Two rows, each a 24 × 24 picture before its text; a sixth and a half of the screen's height.
    KMTBottomSheet {
        id: imageSheet
        objectName: "productDetailImageSheet"
        title: "label_menu"
        isMiniSize: true
        miniSizeHeight: root.Window.height / 6.5

        Column {
            width: parent.width

            ItemDelegate {
                objectName: "productDetailFromGallery"
                width: parent.width
                contentItem: KMTIconBeforeText {
                    icon: "photo_library"
                    iconSize: 24
                    iconColor: AppColors.primary
                    text: qsTrId("productDetail_chooseImageFromGallery")
                    textStyle: Theme.BodyMedium
                }
                onClicked: {
                    imageSheet.close();
                    root.ctrl.chooseImageFromGallery();
                }
            }
            KMTDivider {
                width: parent.width
            }
            ItemDelegate {
                objectName: "productDetailTakePhoto"
                width: parent.width
                contentItem: KMTIconBeforeText {
                    icon: "photo_camera"
                    iconSize: 24
                    iconColor: AppColors.primary
                    text: qsTrId("productDetail_takePhoto")
                    textStyle: Theme.BodyMedium
                }
                onClicked: {
                    imageSheet.close();
                    root.ctrl.takePhoto();
                }
            }
        }
    }

    ProductPriceKeys {
        id: inPriceKeys
        value: root.ctrl.inPriceText
        onEdited: text => {
            root.ctrl.inPriceText = text;
            root.ctrl.checkInput("inPrice");
        }
    }
    ProductPriceKeys {
        id: outPriceKeys
        value: root.ctrl.outPriceText
        onEdited: text => {
            root.ctrl.outPriceText = text;
            root.ctrl.checkInput("outPrice");
        }
    }
    ProductPriceKeys {
        id: inventoryKeys
        value: root.ctrl.inventoryText
        onEdited: text => {
            root.ctrl.inventoryText = text;
            root.ctrl.checkInput("inventory");
        }
    }
    // The phone keypads of the prices and the stock: decimals as the company rounds unit prices,
    // and the save buttons as their bar, so the user saves from the keypad.
    component FormKeypad: NumericKeyboard {
        id: keypad

        required property ProductDetailCtrl ctrl

        height: keypad.implicitHeight
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        lastDecimal: keypad.ctrl.unitPriceDecimals
        typeFormatInput: 1
        visibilityRecommend: false
        // Shown for its field, the field comes into sight above it, once the form has made room.
        onVisibleChanged: {
            if (keypad.visible)
                sight.restart();
        }
        Timer {
            id: sight
            interval: 0
            onTriggered: root.keepInSight(keypad.focusItem)
        }
        buttonBar: SaveButtons {
            anchors.fill: parent
            anchors.topMargin: 10
            anchors.bottomMargin: 10
            anchors.leftMargin: 6
            anchors.rightMargin: 6
            ctrl: keypad.ctrl
            tablet: keypad.tablet
            names: keypad.objectName
            focusPolicy: Qt.NoFocus
        }
    }
    FormKeypad {
        id: inPriceKeypad
        objectName: "productDetailInPriceKeys"
        ctrl: root.ctrl
        tablet: root.tablet
        focusItem: root.keypads ? inPriceField : null
        notifier: inPriceKeys
        // The done key closes the keypad.
        onConfirmed: root.forceActiveFocus()
    }
    FormKeypad {
        id: outPriceKeypad
        objectName: "productDetailOutPriceKeys"
        ctrl: root.ctrl
        tablet: root.tablet
        focusItem: root.keypads ? outPriceField : null
        notifier: outPriceKeys
        // The done key closes the keypad.
        onConfirmed: root.forceActiveFocus()
    }
    FormKeypad {
        id: inventoryKeypad
        objectName: "productDetailInventoryKeys"
        ctrl: root.ctrl
        tablet: root.tablet
        focusItem: root.keypads ? inventoryField : null
        notifier: inventoryKeys
        // The done key closes the keypad.
        onConfirmed: root.forceActiveFocus()
    }

    UnitPickerSheet {
        id: unitPicker
        tablet: root.tablet
        rows: root.units.listUnitSearch
        selectedId: root.units.selectedUnitId
        onOpened: root.units.pickerOpen = true
        onClosed: root.units.pickerOpen = false
        onSearched: text => root.units.searchUnit(text)
        onPicked: (id, index) => root.units.selectUnit(id, index)
        onAddRequested: root.units.openBottomSheetUnit()
        onConfirmed: root.units.selectedProdUnit()
    }

    PickSheet {
        id: groupSheet
        picker: root.groups
        name: "groupPick"
        tablet: root.tablet
        title: "productDetail_selectProductGroup"
        showAdd: root.groups.canQuickAdd
        onToggled: (index, value) => root.groups.selectProductGroup(index, value)
        onUnselectAll: root.groups.unSelectAllProductGroup()
        onAddRequested: root.groups.onTapQuickAddProductGroup(true)
        onConfirmed: root.groups.showProductGroupIsSelect()
    }

    PickSheet {
        id: toppingSheet
        picker: root.toppings
        name: "toppingPick"
        tablet: root.tablet
        title: "productTopping_topping"
        showAdd: true
        onToggled: index => root.toppings.chooseToppingBottomSheet(index)
        onUnselectAll: root.toppings.unSelectAllToppingGroup()
        onAddRequested: root.toppings.onTapQuickAddTopping(true)
        onConfirmed: root.toppings.mapFromBottomSheet()
    }

    // The quick adds of the larger layouts: the group and the topping-group forms in sheets.
    KMTBottomSheet {
        id: groupFormSheet
        objectName: "groupQuickAddSheet"
        tablet: root.tablet
        title: "productGroup_addProductGroup"
        onClosed: root.groups.quickAddClosed()

        Repeater {
            model: root.groups.quickAddForm ? [root.groups.quickAddForm] : []
            delegate: ProductGroupDetailView {
                id: groupForm
                required property ProductGroupDetailCtrl modelData
                width: parent ? parent.width : 0
                height: 240
                ctrl: groupForm.modelData
                isBottomSheet: true
                tablet: true
                Connections {
                    target: groupForm.modelData
                    function onSheetDone() {
                        groupFormSheet.close();
                    }
                }
            }
        }
    }

    KMTBottomSheet {
        id: toppingFormSheet
        objectName: "toppingQuickAddSheet"
        tablet: root.tablet
        title: "productTopping_createToppingGroup"
        onClosed: root.toppings.quickAddClosed()

        Repeater {
            model: root.toppings.quickAddForm ? [root.toppings.quickAddForm] : []
            delegate: ProductToppingDetailView {
                id: toppingForm
                required property ProductToppingDetailCtrl modelData
                width: parent ? parent.width : 0
                height: 420
                ctrl: toppingForm.modelData
                isBottomSheet: true
                tablet: true
                Connections {
                    target: toppingForm.modelData
                    function onSheetDone() {
                        toppingFormSheet.close();
                    }
                }
            }
        }
    }

    Connections {
        target: root.groups
        function onSheetRequested() {
            groupSheet.open();
        }
        function onSheetCloseRequested() {
            groupSheet.close();
        }
        function onQuickAddSheetRequested() {
            groupFormSheet.open();
        }
    }

    Connections {
        target: root.toppings
        function onSheetRequested() {
            toppingSheet.open();
        }
        function onSheetCloseRequested() {
            toppingSheet.close();
        }
        function onQuickAddSheetRequested() {
            toppingFormSheet.open();
        }
    }

    Connections {
        target: root.units
        function onUnitPickerRequested() {
            root.forceActiveFocus();
            unitPicker.open();
        }
        function onUnitPickerCloseRequested() {
            unitPicker.close();
        }
    }

    Connections {
        target: root.ctrl
        function onImageSheetRequested() {
            imageSheet.open();
        }
        function onInventorySheetRequested() {
            root.forceActiveFocus();
            inventorySheet.open();
        }
    }
}
