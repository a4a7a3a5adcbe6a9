pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The copies of one product in the cart, a sheet over the order page titled with the product's
// name: each copy with its toppings, its amount, its edit button and its quantity box (a
// kitchen-locked copy shows neither), and the button that adds a further copy.
SheetPage {
    id: root
    required property ToppingOtherCtrlImp controller

    objectName: "toppingOtherPage"

    sheet.title: root.controller.title
    sheet.boxName: "toppingOtherSheetBox"

    Item {
        width: parent.width
        height: parent.height

        ListView {
            id: copies
            objectName: "toppingOtherList"
            anchors.top: parent.top
            anchors.bottom: addMore.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 8
            clip: true
            model: root.controller.copies
            delegate: Column {
                id: copy
                required property var modelData
                required property int index
                objectName: "toppingCopy" + copy.index
                width: copies.width
                spacing: 4

                KMTMultiInforLine {
                    width: parent.width
                    title: qsTrId("rsInoutward_finalPrice")
                    value: CurrencyUtils.formatCurrencyForeign(copy.modelData.totalAmountMax) + qsTrId("order_vnd")
                    textMoneyColor: AppColors.failure
                }
                Repeater {
                    model: copy.modelData.toppings
                    Row {
                        id: toppingRow
                        required property var modelData
                        spacing: 6
                        ThemeText {
                            text: toppingRow.modelData.quantityText
                            color: AppColors.textSecondary
                        }
                        ThemeText {
                            text: toppingRow.modelData.productName
                        }
                    }
                }
                Item {
                    objectName: "toppingCopyBottom" + copy.index
                    width: parent.width
                    height: 40
                    visible: !copy.modelData.isKitchenLocked
                    Row {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        KMTIcon {
                            name: "drive_file_rename_outline"
                            color: AppColors.primary
                        }
                        ThemeText {
                            objectName: "toppingCopyEdit" + copy.index
                            text: qsTrId("table_edit")
                            color: AppColors.primary
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.controller.editCopy(copy.modelData.index)
                            }
                        }
                    }
                    OrderQuantityBox {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        name: "toppingCopyQuantity" + copy.index + "_"
                        text: copy.modelData.quantityText
                        onEdited: text => root.controller.updateTotalPriceQuantity(copy.modelData.index, text)
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: AppColors.divider
                }
            }
        }

        KMTElevatedButton {
            id: addMore
            objectName: "toppingOtherAddMore"
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            anchors.margins: 12
            width: root.tablet ? root.width / 5 : parent.width - 24
            height: 44
            title: "order_addMoreProuct"
            onPressed: root.controller.addMoreProduct()
        }
    }
}
