pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// The picking sheet of the product groups, the toppings and a topping group's products: the
// controller's rows (PickRow: id, name, imageUrl, salePrice, isSelected) as checkbox rows, bold and
// dark when ticked, with search, an optional square add button, "Bỏ chọn tất cả" and "Xong". The
// controller's list kit pages, searches and reloads the rows; the signals say what the user did.
KMTBottomSheet {
    id: sheet

    required property BaseSearchAppbarController picker
    // The prefix of the parts' names: <name>Search, <name>Add, <name>UnSelect, <name>Row_<index>,
    // <name>Done.
    property string name: "pick"
    property bool showAdd: false
    // Rows with the product's picture and its sale price.
    property bool withPrice: false

    signal toggled(int index, bool value)
    signal unselectAll
    signal addRequested
    signal confirmed

    objectName: sheet.name + "Sheet"

    Item {
        width: parent.width
        height: parent.height

        ListSection {
            id: section
            anchors.top: parent.top
            anchors.bottom: done.top
            anchors.bottomMargin: 8
            width: parent.width
            controller: sheet.picker
            name: sheet.name
            showAdd: sheet.showAdd
            showOffline: false
            showToTop: false
            // An empty sheet shows no text, after a search too.
            noResultText: ""
            onAddClicked: {
                if (TapGuard.tryTap(sheet.name + "Add"))
                    sheet.addRequested();
            }
            header: [
                Item {
                    width: parent.width
                    height: 36
                    ToolButton {
                        objectName: sheet.name + "UnSelect"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        contentItem: ThemeText {
                            text: qsTrId("productDetail_unSelect")
                            textStyle: Theme.BodyMedium
                            color: AppColors.primary
                        }
                        onClicked: sheet.unselectAll()
                    }
                }
            ]
            delegate: Column {
                id: row
                required property int index
                required property string name
                required property string imageUrl
                required property real salePrice
                required property bool isSelected

                width: ListView.view.width

                ItemDelegate {
                    objectName: sheet.name + "Row_" + row.index
                    width: parent.width
                    onClicked: sheet.toggled(row.index, !row.isSelected)
                    contentItem: Row {
                        spacing: 8
                        CheckBox {
                            anchors.verticalCenter: parent.verticalCenter
                            checked: row.isSelected
                            enabled: false
                        }
                        KMTImageProduct {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: sheet.withPrice
                            width: 50
                            height: 50
                            imageUrl: row.imageUrl
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            ThemeText {
                                text: row.name
                                textStyle: Theme.BodyMedium
                                font.bold: row.isSelected || sheet.withPrice
                                color: row.isSelected ? AppColors.textPrimary : AppColors.textSecondary
                            }
                            ThemeText {
                                visible: sheet.withPrice
                                text: qsTrId("productDetail_outPrice") + ": " + CurrencyUtils.formatCurrencyForeign(row.salePrice) + qsTrId("product_vnd")
                                textStyle: Theme.BodySmall
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }
                KMTDivider {
                    width: parent.width
                }
            }
        }

        KMTElevatedButton {
            id: done
            objectName: sheet.name + "Done"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 44
            title: "productDetail_done"
            onPressed: sheet.confirmed()
        }
    }
}
