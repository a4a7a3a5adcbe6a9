pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep

// One product card of both lists: the picture, the name in bold, the sale price, and a line with
// the stock (when tracked) and the unit. A tap anywhere runs `tapped`.
Rectangle {
    id: card

    required property int index
    required property var modelData
    property bool tablet: false
    readonly property var product: card.modelData

    signal tapped(var id)

    objectName: "productCard_" + card.product.id
    height: 96
    radius: 8
    color: AppColors.white

    MouseArea {
        anchors.fill: parent
        onClicked: card.tapped(card.product.id)
    }

    Row {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 12

        KMTImageProduct {
            width: 80
            height: 80
            imageUrl: card.product.imageUrl
        }

        Column {
            width: parent.width - 92
            spacing: 4
            ThemeText {
                objectName: "productName_" + card.product.id
                width: parent.width
                text: card.product.name
                textStyle: Theme.TitleSmall
                font.bold: true
                elide: Text.ElideRight
            }
            ThemeText {
                objectName: "productPrice_" + card.product.id
                text: CurrencyUtils.formatCurrencyForeign(card.product.salePrice) + qsTrId("product_vnd")
                textStyle: Theme.BodyMedium
                color: AppColors.primary
            }
            ThemeText {
                objectName: "productStock_" + card.product.id
                width: parent.width
                wrapMode: Text.Wrap
                textStyle: Theme.BodySmall
                text: (card.product.inventoryTracking
                       ? qsTrId("product_inventoryTitle") + CurrencyUtils.formatCurrencyForeign(card.product.inventoryCount === undefined ? 0 : card.product.inventoryCount)
                         + (card.product.unit !== "" ? " | " : "")
                       : "")
                      + (card.product.unit !== "" ? qsTrId("productDetail_unit") + ": " + card.product.unit : "")
            }
        }
    }
}
