pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep

// One product tile of both lists, sized by its grid: the picture across the top, the name in
// bold, the sale price, and at the foot a line with the stock (when tracked) and the unit. A tap
// runs `tapped`; a tap on the foot line of a product sold in more than one unit shows its units
// instead, and does nothing for a product with one unit.
Rectangle {
    id: card

    required property int index
    required property var modelData
    property bool tablet: false
    readonly property var product: card.modelData

    signal tapped(var id)
    signal unitsTapped(var units)

    objectName: "productCard_" + card.product.id
    radius: 8
    color: AppColors.white
    clip: true

    // On tablets the product fills the pane beside the list: a second click loaded it again.
    GuardedTapArea {
        tapId: card.objectName
        anchors.fill: parent
        onTapped: card.tapped(card.product.id)
    }

    Column {
        id: top
        width: parent.width
        spacing: 4

        KMTImageProduct {
            objectName: "productImage_" + card.product.id
            width: parent.width
            height: card.height * (card.tablet ? 0.38 : 0.5)
            imageUrl: card.product.imageUrl
        }
        ThemeText {
            objectName: "productName_" + card.product.id
            x: 8
            width: parent.width - 16
            text: card.product.name
            textStyle: Theme.TitleSmall
            font.bold: true
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
        ThemeText {
            objectName: "productPrice_" + card.product.id
            x: 8
            width: parent.width - 16
            text: CurrencyUtils.formatCurrencyForeign(card.product.salePrice) + qsTrId("product_vnd")
            textStyle: Theme.BodyMedium
            color: AppColors.primary
            elide: Text.ElideRight
        }
    }

    // The foot line: it takes its own taps, so a tap there never opens the product.
    ThemeText {
        id: foot
        objectName: "productStock_" + card.product.id
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        visible: foot.text !== ""
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        textStyle: Theme.BodySmall
        text: (card.product.inventoryTracking
               ? qsTrId("product_inventoryTitle") + CurrencyUtils.formatCurrencyForeign(card.product.inventoryCount === undefined ? 0 : card.product.inventoryCount)
                 + " | "
               : "")
              + (card.product.unit !== "" ? qsTrId("productDetail_unit") + ": " + card.product.unit : "")

        MouseArea {
            objectName: "productUnitLine_" + card.product.id
            anchors.fill: parent
            anchors.margins: -4
            onClicked: {
                if (card.product.unitCount > 1 && TapGuard.tryTap("productUnits_" + card.product.id))
                    card.unitsTapped(card.product.unitRows);
            }
        }
    }
}
