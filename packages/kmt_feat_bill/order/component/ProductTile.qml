pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// One product of the order page's grid: picture, unit, promotion mark and, once chosen, the
// quantity box above the name, the price and the stock. A tap adds one unit.
Rectangle {
    id: root
    required property int index
    required property string productName
    required property double salePrice
    required property var unitId
    required property var unit
    required property bool isSelected
    required property bool haveTopping
    // What the box shows: the line's quantity, or the total of its topping copies.
    required property double quantity
    required property double totalQuantity
    required property bool inventoryTracking
    required property double inventoryCount
    required property bool isAddProduct
    required property string imageUrl
    required property CreateOrderCtrlImp ctrl

    objectName: "productTile" + root.index
    radius: 8
    color: AppColors.white
    border.color: root.isSelected ? AppColors.primary : AppColors.divider

    MouseArea {
        anchors.fill: parent
        onClicked: root.ctrl.tapProduct(root.index, root.ctrl.tileQuantityText(root.index))
    }

    Item {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: parent.height / 2
        KMTIcon {
            visible: root.isAddProduct
            anchors.centerIn: parent
            name: "add"
            size: AppDimens.fontSize32
            color: AppColors.success
        }
        KMTImageProduct {
            visible: !root.isAddProduct
            anchors.fill: parent
            anchors.margins: 4
            imageUrl: root.imageUrl
        }
        Rectangle {
            objectName: "tileUnit" + root.index
            visible: !root.isAddProduct && root.unitId !== undefined
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 4
            width: unitText.implicitWidth + 8
            height: unitText.implicitHeight + 4
            radius: 4
            color: AppColors.lightColor
            ThemeText {
                id: unitText
                objectName: "tileUnitText" + root.index
                anchors.centerIn: parent
                text: root.unit !== undefined ? root.unit : ""
                font.pixelSize: AppDimens.fontSize10
                color: AppColors.primary
            }
        }
        PromotionBadge {
            objectName: "tilePromotion" + root.index
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 4
            visible: promotionWatch.marked
        }
        QtObject {
            id: promotionWatch
            property bool marked: root.ctrl.tileHasPromotion(root.index)
        }
        Connections {
            target: root.ctrl
            function onUpdated() {
                promotionWatch.marked = root.ctrl.tileHasPromotion(root.index);
            }
        }
        // The box stands over the product's picture: its number reads on a plain backing.
        Rectangle {
            objectName: "tileQuantityBacking" + root.index
            visible: quantityBox.visible
            anchors.fill: quantityBox
            anchors.margins: -2
            radius: 4
            color: AppColors.white
        }
        OrderQuantityBox {
            id: quantityBox
            visible: root.isSelected
            anchors.top: parent.top
            anchors.topMargin: 24
            anchors.horizontalCenter: parent.horizontalCenter
            name: "tileQuantity" + root.index
            text: root.isSelected ? root.ctrl.quantityText(root.haveTopping ? root.totalQuantity : root.quantity) : "0"
            blocked: root.haveTopping
            onEdited: text => root.ctrl.setGridQuantity(root.index, text)
        }
    }
    Column {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 4
        spacing: 2
        ThemeText {
            width: parent.width
            text: root.productName
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            textStyle: Theme.BodySmall
            color: root.isAddProduct ? AppColors.success : AppColors.black
        }
        ThemeText {
            objectName: "tilePrice" + root.index
            visible: !root.isAddProduct
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: CurrencyUtils.formatCurrencyForeign(root.salePrice) + qsTrId("order_vnd")
            font.bold: true
            textStyle: Theme.BodySmall
            color: AppColors.orange
        }
        ThemeText {
            objectName: "tileStock" + root.index
            visible: root.inventoryTracking && root.inventoryCount >= 0
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: qsTrId("order_remain") + CurrencyUtils.formatCurrencyForeign(root.inventoryCount)
            font.pixelSize: AppDimens.fontSize10
            color: AppColors.primary
        }
    }
}
