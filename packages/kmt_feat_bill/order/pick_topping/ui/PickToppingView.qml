pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The topping picker's body: the product's head, its topping groups (obligatory or optional) with
// each topping's "+" mark or quantity box, and the cart bar with the product's quantity and the
// add button, which carries the product's amount with its toppings. A page of its own on phones
// (PickToppingPage.qml), a sheet without a title bar over the order page on tablets and desktops
// (PickToppingPageW.qml).
Rectangle {
    id: root
    required property PickToppingCtrlImp controller
    property bool tablet: false
    readonly property var product: root.controller.product

    color: AppColors.lightGrey

    Item {
        id: head
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: root.tablet ? 8 : 0
        height: Math.max(root.height / (root.tablet ? 3.5 : 2.5), 140)

        KMTImageProduct {
            anchors.fill: parent
            imageUrl: root.product.imageUrl
        }
        RoundButton {
            objectName: "sheetCloseButton"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 8
            width: 30
            height: 30
            background: Rectangle {
                radius: 15
                color: AppColors.white
            }
            contentItem: KMTIcon {
                name: "close"
                color: AppColors.black
            }
            onClicked: root.controller.checkBackButton()
        }
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.tablet ? parent.width / 2 - 16 : parent.width
            height: info.height + 16
            radius: 12
            color: AppColors.white
            Column {
                id: info
                x: 8
                y: 8
                width: parent.width - 16
                Item {
                    width: parent.width
                    height: 28
                    ThemeText {
                        objectName: "pickToppingName"
                        anchors.left: parent.left
                        text: root.product.productName
                        font.bold: true
                        font.pixelSize: AppDimens.fontBig
                    }
                    ThemeText {
                        objectName: "pickToppingPrice"
                        anchors.right: parent.right
                        text: CurrencyUtils.formatCurrencyForeign(root.product.salePrice) + qsTrId("order_vnd")
                        font.bold: true
                        color: AppColors.failure
                    }
                }
                ThemeText {
                    objectName: "pickToppingRemain"
                    anchors.right: parent.right
                    visible: root.product.inventoryTracking && root.product.inventoryCount >= 0
                    text: qsTrId("order_remain") + CurrencyUtils.formatCurrencyForeign(root.product.inventoryCount)
                    font.pixelSize: AppDimens.fontSmall
                    color: AppColors.primary
                }
            }
        }
    }

    ListView {
        id: groupList
        objectName: "pickToppingGroups"
        anchors.top: head.bottom
        anchors.bottom: cartBar.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 8
        clip: true
        spacing: 8
        model: root.controller.groups
        // Each group carries its own header: a bound inline header component cannot be handed on.
        delegate: Column {
            id: group
            required property var modelData
            required property int index
            objectName: "toppingGroup" + group.index
            width: groupList.width

            Row {
                spacing: 6
                height: 32
                ThemeText {
                    objectName: "toppingGroupName" + group.index
                    anchors.verticalCenter: parent.verticalCenter
                    text: group.modelData.name
                    font.bold: true
                }
                ThemeText {
                    objectName: "toppingGroupKind" + group.index
                    anchors.verticalCenter: parent.verticalCenter
                    // A group without a name has an empty header: no kind either.
                    text: group.modelData.name
                          ? qsTrId(group.modelData.requiredOptional ? "order_obligatory" : "order_optional")
                          : ""
                    color: group.modelData.requiredOptional ? AppColors.failure : AppColors.textPrimary
                    font.pixelSize: AppDimens.fontSmall
                }
            }

            Repeater {
                model: group.modelData.toppings
                Rectangle {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "toppingRow" + group.index + "_" + row.index
                    width: group.width
                    height: 56
                    color: AppColors.white
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.controller.pickProductTopping(group.index, row.index)
                    }
                    ThemeText {
                        x: 8
                        y: 6
                        width: parent.width * 2 / 3
                        text: row.modelData.productName
                        elide: Text.ElideRight
                    }
                    ThemeText {
                        x: 8
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 6
                        text: CurrencyUtils.formatCurrencyForeign(row.modelData.salePrice) + qsTrId("product_vnd")
                        color: AppColors.textSecondary
                    }
                    ThemeText {
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 6
                        objectName: "toppingRemain" + group.index + "_" + row.index
                        // A negative count (sold beyond the stock) shows no label.
                        visible: row.modelData.inventoryTracking && row.modelData.inventoryCount >= 0
                        text: qsTrId("order_remain") + CurrencyUtils.formatCurrencyForeign(row.modelData.inventoryCount)
                        font.pixelSize: AppDimens.fontSize10
                        color: AppColors.primary
                    }
                    KMTIcon {
                        objectName: "toppingAdd" + group.index + "_" + row.index
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        y: 4
                        visible: !row.modelData.isSelected
                        name: "add"
                        size: 30
                        color: AppColors.primary
                    }
                    OrderQuantityBox {
                        objectName: "toppingQuantity" + group.index + "_" + row.index
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        y: 2
                        visible: row.modelData.isSelected
                        name: "toppingQuantity" + group.index + "_" + row.index + "_"
                        text: row.modelData.quantityText
                        onEdited: text => root.controller.setQuantityTopping(group.index, row.index, text)
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: AppColors.divider
                    }
                }
            }
        }
    }

    Rectangle {
        id: cartBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: root.tablet ? 8 : 0
        height: 112
        radius: root.tablet ? 8 : 0
        color: AppColors.white

        Item {
            id: quantityRow
            x: 12
            y: 8
            width: parent.width - 24
            height: 40
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 2 / 3
                text: qsTrId("order_quantityProd")
                font.bold: true
            }
            KMTInputQuantity {
                objectName: "pickToppingQuantity"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                controller: root.controller.quantityController
                fixedWidth: 140
                onQuantityChanged: root.controller.calculatorCart()
            }
        }
        KMTElevatedButton {
            objectName: "pickToppingAdd"
            anchors.top: quantityRow.bottom
            anchors.topMargin: 8
            x: 12
            width: parent.width - 24
            height: 44
            borderRadius: 20
            title: qsTrId("order_addToCart") + " | " + CurrencyUtils.formatCurrencyForeign(root.controller.totalAmount) + qsTrId("order_vnd")
            onPressed: root.controller.addCart()
        }
    }
}
