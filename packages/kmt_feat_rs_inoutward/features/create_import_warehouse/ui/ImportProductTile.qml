import QtQuick
import Kmt.Core
import Kmt.SharedDep

// One product of the goods receipt's picker, sized by its grid: the picture with the unit tag at
// its top-left and the chosen badge at its top-right, the name, the purchase price and the stock.
// The stock line keeps its room when stock is not tracked, so the tiles of a row line up.
Rectangle {
    id: tile

    required property int index
    required property string productName
    required property string unitName
    required property string imageUrl
    required property real unitPrice
    required property bool isChosen
    required property bool inventoryTracking
    required property real inventoryCount
    property bool tablet: false

    signal tapped(int index)

    objectName: "importWarehouseProduct_" + tile.index
    radius: 8
    color: AppColors.white
    clip: true

    MouseArea {
        anchors.fill: parent
        onClicked: tile.tapped(tile.index)
    }

    Item {
        id: picture
        objectName: "importWarehousePicture_" + tile.index
        width: parent.width
        height: tile.tablet ? 100 : 83

        // Rounded at the top only: the picture's rounded lower edge lies past the clip.
        Item {
            anchors.fill: parent
            clip: true
            KMTImageProduct {
                width: parent.width
                height: parent.height + 8
                imageUrl: tile.imageUrl
            }
        }

        // The unit tag: rounded at the top-left and bottom-right only.
        Item {
            objectName: "importWarehouseUnit_" + tile.index
            visible: tile.unitName !== ""
            width: Math.min(unitTag.implicitWidth + 12, picture.width * 0.7)
            height: unitTag.implicitHeight + 4
            Rectangle {
                anchors.fill: parent
                radius: 8
                color: AppColors.primary
            }
            Rectangle {
                anchors.right: parent.right
                anchors.top: parent.top
                width: 8
                height: 8
                color: AppColors.primary
            }
            Rectangle {
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                width: 8
                height: 8
                color: AppColors.primary
            }
            ThemeText {
                id: unitTag
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 12)
                text: tile.unitName
                color: AppColors.white
                textStyle: Theme.BodySmall
                elide: Text.ElideRight
            }
        }

        // The chosen badge; the corner stays empty while the product is not chosen.
        Rectangle {
            objectName: "importWarehouseChosen_" + tile.index
            visible: tile.isChosen
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 4
            width: 20
            height: 20
            radius: 4
            color: AppColors.primary
            KMTIcon {
                anchors.centerIn: parent
                name: "check"
                size: 16
                color: AppColors.white
            }
        }
    }

    Column {
        anchors.top: picture.bottom
        anchors.topMargin: 4
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 6
        spacing: 2

        ThemeText {
            objectName: "importWarehouseName_" + tile.index
            width: parent.width
            text: tile.productName
            textStyle: Theme.BodySmall
            font.bold: true
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
        ThemeText {
            objectName: "importWarehousePrice_" + tile.index
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: CurrencyUtils.formatCurrencyForeign(tile.unitPrice) + qsTrId("bills_vnd")
            color: AppColors.failure
            font.bold: true
            elide: Text.ElideRight
        }
        Item {
            width: 1
            height: 6
        }
        Text {
            objectName: "importWarehouseStock_" + tile.index
            width: parent.width
            horizontalAlignment: Text.AlignRight
            // Hidden but in place, so the tiles of a row line up.
            opacity: tile.inventoryTracking ? 1 : 0
            text: qsTrId("order_remain") + " " + CurrencyUtils.formatCurrencyForeign(tile.inventoryCount)
            color: AppColors.primary
            font.pixelSize: AppDimens.fontSize10
            elide: Text.ElideRight
        }
    }
}
