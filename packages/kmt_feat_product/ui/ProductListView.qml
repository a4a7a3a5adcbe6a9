pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// The product list of both layouts. Phones: the search row with the barcode button and "+", the
// group chips with the button of the group sheet under it, then two columns of tiles. Tablets:
// the search row with the group dropdown and "+", then tiles at most 165 wide, with "see more" on
// desktops.
Item {
    id: root
    objectName: "productListView"

    required property ProductCtrl ctrl
    property bool tablet: false

    ListSection {
        id: section
        anchors.fill: parent
        controller: root.ctrl
        name: "product"
        floating: [seeMore]
        emptyText: "product_notFoundProduct"
        noResultText: root.tablet ? "product_notFoundProduct" : "list_noSearchResult"
        showAdd: true
        spacing: 8
        columns: root.tablet ? 0 : 2
        maxCellWidth: root.tablet ? 165 : 0
        cellRatio: root.tablet ? 0.75 : 0.8
        onAddClicked: root.ctrl.openDetail(0)
        // The search row holds the barcode button (phones) or the group dropdown (tablets)
        // before "+"; the phones' group chips and the group sheet's button come under it.
        searchTrailing: [
            KMTButtonIcon {
                objectName: "productBarcode"
                visible: !root.tablet
                width: 40
                height: 40
                icon: "qr_code_scanner"
                onTapped: {
                    if (root.ctrl.hasCamera)
                        root.ctrl.searchByBarcode();
                    else
                        codeDialog.open();
                }
            },
            ComboBox {
                id: dropdown
                objectName: "productGroupDropdown"
                visible: root.tablet
                width: Math.min(section.width / 3, 240)
                height: 40
                model: root.ctrl.groupItems
                textRole: "label"
                currentIndex: root.ctrl.selectedIndex
                // No value before the entries first load.
                readonly property bool hasValue: dropdown.count > 0 && dropdown.currentIndex >= 0
                displayText: dropdown.hasValue ? dropdown.currentText : "Select Item"
                onActivated: index => root.ctrl.filterProductGroup(index)
                // The style's popup sets no height of its own: its list's, at most 500.
                popup.height: Math.min(500, dropdown.popup.contentItem.implicitHeight + dropdown.popup.topPadding + dropdown.popup.bottomPadding)
                popup.width: Math.min(200, dropdown.width)
                delegate: ItemDelegate {
                    id: entry
                    required property int index
                    required property var modelData
                    objectName: "productGroupDropdownEntry_" + entry.index
                    width: dropdown.popup.width
                    text: entry.modelData.label
                    highlighted: dropdown.highlightedIndex === entry.index
                }
                leftPadding: dropdown.hasValue ? 12 : hintIcon.width + 16
                KMTIcon {
                    id: hintIcon
                    objectName: "productGroupDropdownHintIcon"
                    visible: !dropdown.hasValue
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    name: "list"
                    color: AppColors.textSecondary
                }
            }
        ]
        underSearch: [
            // The phone's group row, 30 high: the chips and the group sheet's button.
            Row {
                objectName: "productGroupRow"
                width: parent.width
                height: root.tablet ? 0 : 30
                leftPadding: 8
                spacing: 8
                visible: !root.tablet

                ListView {
                    id: chips
                    objectName: "productGroupChips"
                    width: parent.width - 54
                    height: parent.height
                    orientation: ListView.Horizontal
                    spacing: 8
                    clip: true
                    model: root.ctrl.groupItems
                    currentIndex: root.ctrl.chipScrollIndex
                    onCurrentIndexChanged: chips.positionViewAtIndex(chips.currentIndex, ListView.Beginning)
                    delegate: KMTFilterButton {
                        id: chip
                        required property int index
                        required property var modelData
                        objectName: "productGroupChip_" + chip.index
                        height: chips.height
                        title: chip.modelData.label
                        isSelected: chip.modelData.isSelected
                        onPressed: root.ctrl.filterProductGroup(chip.index)
                    }
                }
                KMTButtonIcon {
                    objectName: "productGroupSheetButton"
                    width: 30
                    height: 30
                    icon: "filter_list"
                    onTapped: root.ctrl.openGroupSheet()
                }
            }
        ]

        delegate: BuildItemList {
            width: section.tileWidth
            height: section.tileHeight
            tablet: root.tablet
            onTapped: id => root.ctrl.openDetail(id)
            onUnitsTapped: units => {
                unitsSheet.units = units;
                unitsSheet.open();
            }
        }
    }

    KMTViewMorePage {
        id: seeMore
        objectName: "productSeeMore"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        scrollTarget: section.view
        isShow: root.tablet && section.count > 0
    }

    BottomSheetSelectUnit {
        id: unitsSheet
        tablet: root.tablet
    }

    Connections {
        target: root.ctrl
        function onGroupSheetRequested() {
            groupSheet.open();
        }
    }

    // Without a camera: the code typed, or typed by a hand-held scanner, then Enter.
    Dialog {
        id: codeDialog
        objectName: "productBarcodeDialog"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        modal: true
        title: qsTrId("product_barcodeTitle")
        standardButtons: Dialog.Ok | Dialog.Cancel
        // Coming or going it changes what lies under the finger: a double click's second click
        // lands on nothing.
        onAboutToShow: TapGuard.holdPresses()
        onAboutToHide: TapGuard.holdPresses()
        onOpened: {
            codeField.text = "";
            codeField.forceActiveFocus();
        }
        onAccepted: root.ctrl.searchByBarcodeText(codeField.text)

        TextField {
            id: codeField
            objectName: "productBarcodeField"
            width: parent.width
            font: Theme.bodyMedium
            placeholderText: qsTrId("product_barcodeHint")
            onAccepted: codeDialog.accept()
        }
    }

    KMTBottomSheet {
        id: groupSheet
        objectName: "productGroupSheet"
        tablet: root.tablet
        title: "product_productGroup"

        Column {
            width: parent.width
            spacing: 8

            KMTBuildSearch {
                id: sheetSearch
                objectName: "productGroupSheetSearch"
                width: parent.width
                held: root.ctrl.sheetSearchText
                onSearch: root.ctrl.searchSheetGroups(sheetSearch.text)
            }
            GridView {
                id: sheetGrid
                objectName: "productGroupSheetGrid"
                width: parent.width
                height: 240
                clip: true
                cellWidth: Math.max(120, Math.min(158, sheetGrid.width / 2))
                cellHeight: 48
                model: root.ctrl.sheetGroups
                onAtYEndChanged: {
                    if (sheetGrid.atYEnd && sheetGrid.count > 0)
                        root.ctrl.loadMoreSheetGroups();
                }
                // A pull down past the first row reloads the groups from their first page.
                onDragEnded: {
                    if (sheetGrid.verticalOvershoot < -60)
                        root.ctrl.refreshSheetGroups();
                }
                delegate: KMTFilterButton {
                    id: cell
                    required property var modelData
                    objectName: "productGroupSheetCell_" + cell.modelData.id
                    preferredWidth: sheetGrid.cellWidth - 8
                    title: cell.modelData.label
                    isSelected: root.ctrl.sheetGroupId === cell.modelData.id
                    onPressed: root.ctrl.tickSheetGroup(cell.modelData.id)
                }
            }
            KMTBackConfirmButton {
                objectName: "productGroupSheetButtons"
                width: parent.width
                onSkipped: groupSheet.close()
                onApplied: {
                    groupSheet.close();
                    root.ctrl.applyGroupSheet();
                }
            }
        }
    }
}
