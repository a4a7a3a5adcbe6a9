pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// A topping group's form, on the phone route, in the tablet pane and in the editor's creation
// sheet: the title bar (not in the sheet) with the delete button in edit mode; in create mode the
// form alone, in edit mode two tabs, the form and the linked products. The form holds the name,
// the obligatory switch, the group's topping products (chosen in a sheet) and the save button.
Item {
    id: root
    objectName: "productToppingDetailView"

    required property ProductToppingDetailCtrl ctrl
    property bool isBottomSheet: false
    property bool tablet: false

    // The bar's arrow: the page that shows this view leaves by it.
    signal backPressed

    KMTBackgroundAppBar {
        id: bar
        visible: !root.isBottomSheet
        width: parent.width
        height: root.isBottomSheet ? 0 : 56
        title: root.ctrl.editMode ? "productTopping_editToppingGroup" : "productTopping_createToppingGroup"
        backButton: !root.tablet
        pressedAction: () => root.backPressed()
    }
    RoundButton {
        objectName: "productToppingDelete"
        anchors.right: bar.right
        anchors.rightMargin: 8
        anchors.verticalCenter: bar.verticalCenter
        visible: !root.isBottomSheet && root.ctrl.canDelete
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
            if (TapGuard.tryTap("productToppingDelete"))
                root.ctrl.deleteToppingGroup();
        }
    }

    TabBar {
        id: tabs
        objectName: "productToppingTabs"
        anchors.top: bar.bottom
        width: parent.width
        height: root.ctrl.editMode ? 44 : 0
        visible: root.ctrl.editMode
        background: Rectangle {
            color: AppColors.white
        }
        TabButton {
            objectName: "productToppingInfoTab"
            text: qsTrId("productTopping_infor")
            font: Theme.titleSmall
        }
        TabButton {
            objectName: "productToppingLinkTab"
            text: qsTrId("productTopping_productLink")
            font: Theme.titleSmall
        }
    }

    Item {
        id: info
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !root.ctrl.editMode || tabs.currentIndex === 0

        Flickable {
            anchors.top: parent.top
            anchors.bottom: save.top
            width: parent.width
            contentHeight: form.implicitHeight + 24
            clip: true

            Column {
                id: form
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8

                ThemeText {
                    text: qsTrId("productTopping_nameOfToppingGroup") + " *"
                    textStyle: Theme.TitleSmall
                }
                TextField {
                    id: nameField
                    objectName: "productToppingName"
                    width: parent.width
                    maximumLength: 50
                    placeholderText: qsTrId("productTopping_hintTextToppingGroup")
                    font: Theme.bodyMedium
                    rightPadding: nameClear.visible ? nameClear.width + 4 : leftPadding
                    // Next leaves the name for the rest of the form.
                    EnterKey.type: Qt.EnterKeyNext
                    HeldText {
                        held: root.ctrl.nameText
                        onEdited: text => root.ctrl.nameText = text
                    }
                    onAccepted: root.forceActiveFocus()

                    ToolButton {
                        id: nameClear
                        objectName: "productToppingNameClear"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        height: parent.height
                        visible: nameField.text !== ""
                        focusPolicy: Qt.NoFocus
                        contentItem: KMTIcon {
                            name: "close"
                            size: AppDimens.fontBig
                            color: AppColors.prefixIconColor
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        onClicked: root.ctrl.nameText = ""
                    }
                }
                KMTItemSwitch {
                    objectName: "productToppingRequired"
                    width: parent.width
                    label: "productTopping_requiredSale"
                    value: root.ctrl.requiredOptional
                    onToggled: value => {
                        root.forceActiveFocus();
                        root.ctrl.requiredOptional = value;
                    }
                }
                ChipSection {
                    objectName: "productToppingProducts"
                    width: parent.width
                    title: "productTopping_toppingProduct"
                    hint: "productTopping_selectToppingGroup"
                    chips: root.ctrl.toppingProducts
                    onTapped: root.ctrl.onTapProduct()
                    onChipRemoved: index => root.ctrl.removeToppingProduct(index)
                }
            }
        }
        KMTElevatedButton {
            id: save
            objectName: "productToppingSave"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            height: 48
            title: root.ctrl.editMode ? "label_update" : "productTopping_create"
            enabled: !("save" in root.ctrl.busy)
            onPressed: {
                root.forceActiveFocus();
                root.ctrl.importToppingGroup(root.isBottomSheet);
            }
        }
    }

    Item {
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.ctrl.editMode && tabs.currentIndex === 1

        ThemeText {
            objectName: "productToppingLinksEmpty"
            anchors.centerIn: parent
            visible: root.ctrl.productLinks.length === 0
            text: qsTrId("productTopping_listProductLinkEmpty")
            textStyle: Theme.BodyMedium
            color: AppColors.textSecondary
        }
        ListView {
            objectName: "productToppingLinks"
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            clip: true
            model: root.ctrl.productLinks
            delegate: Rectangle {
                id: link
                required property var modelData
                objectName: "productToppingLink_" + link.modelData.id
                width: ListView.view.width
                height: 66
                radius: 8
                color: AppColors.white
                Row {
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 8
                    KMTImageProduct {
                        width: 50
                        height: 50
                        imageUrl: link.modelData.imageUrl
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        ThemeText {
                            text: link.modelData.name
                            textStyle: Theme.BodyMedium
                            font.bold: true
                        }
                        ThemeText {
                            text: qsTrId("productDetail_outPrice") + ": " + CurrencyUtils.formatCurrencyForeign(link.modelData.salePrice) + qsTrId("product_vnd")
                            textStyle: Theme.BodySmall
                            color: AppColors.textSecondary
                        }
                    }
                }
            }
        }
    }

    PickSheet {
        id: productSheet
        // The overlay of the window this form is in. The form can be built before it is placed
        // in a window (the management page's pane), and a sheet that looked for its overlay then
        // would never find one; the form's own overlay follows the form into its window.
        parent: root.Overlay.overlay
        picker: root.ctrl
        name: "toppingProductPick"
        tablet: root.tablet
        withPrice: true
        title: "productTopping_selectToppingGroup"
        onToggled: index => root.ctrl.selectProduct(index)
        onUnselectAll: root.ctrl.funcUnselectAll()
        onConfirmed: root.ctrl.mapFromBottomSheet()
    }

    // One form controller can stand behind two of these views on the management page (the
    // topping tab's pane and the product editor's quick-add sheet): only the one in sight opens
    // the sheet.
    Connections {
        target: root.ctrl
        enabled: root.visible
        function onSheetRequested() {
            root.forceActiveFocus();
            productSheet.open();
        }
        function onSheetCloseRequested() {
            productSheet.close();
        }
    }
}
