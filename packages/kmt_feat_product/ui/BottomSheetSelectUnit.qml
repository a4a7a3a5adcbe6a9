pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// "Đơn vị": a product's units as the list shows them, read only: each unit's name, its stock and
// sale price, and "Đơn vị chính" under the primary one; "Đóng" closes it.
KMTBottomSheet {
    id: sheet

    // {name, onHand, salePrice, isPrimary} rows.
    property var units: []

    objectName: "selectUnitSheet"
    title: "product_unitTitle"

    Item {
        width: parent.width
        height: parent.height

        ListView {
            id: list
            objectName: "selectUnitList"
            anchors.top: parent.top
            anchors.bottom: close.top
            anchors.bottomMargin: 8
            width: parent.width
            clip: true
            model: sheet.units
            delegate: Column {
                id: row
                required property var modelData
                required property int index
                width: list.width
                spacing: 4

                ThemeText {
                    objectName: "selectUnitName_" + row.index
                    width: parent.width
                    text: row.modelData.name
                    textStyle: Theme.TitleSmall
                    font.bold: true
                }
                Row {
                    width: parent.width
                    ThemeText {
                        objectName: "selectUnitStock_" + row.index
                        width: parent.width / 2
                        text: qsTrId("product_inventoryTitle") + CurrencyUtils.formatCurrencyForeign(row.modelData.onHand)
                        textStyle: Theme.BodySmall
                        color: AppColors.textSecondary
                    }
                    ThemeText {
                        objectName: "selectUnitPrice_" + row.index
                        width: parent.width / 2
                        horizontalAlignment: Text.AlignRight
                        elide: Text.ElideRight
                        text: CurrencyUtils.formatCurrencyForeign(row.modelData.salePrice)
                        textStyle: Theme.BodySmall
                    }
                }
                ThemeText {
                    objectName: "selectUnitMain_" + row.index
                    visible: row.modelData.isPrimary
                    text: qsTrId("product_mainUnit")
                    textStyle: Theme.BodySmall
                    color: AppColors.primary
                }
                KMTDivider {
                    width: parent.width
                }
            }
        }
        KMTElevatedButton {
            id: close
            objectName: "selectUnitClose"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 44
            title: "label_close"
            onPressed: sheet.close()
        }
    }
}
