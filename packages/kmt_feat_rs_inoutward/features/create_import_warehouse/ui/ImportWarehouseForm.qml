pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.RsInOutWard

// The goods-receipt form: the supplier, the chosen lines (or a placeholder), the totals with the
// discount and the other costs, the note and the import button. Beside the picker on tablets, a
// page of its own on phones.
Item {
    id: root
    required property CreateImportWarehouseCtrl ctrl
    // Phones: the way back to the picker.
    signal backToPicker

    objectName: "importWarehouseForm"

    function money(value: real): string {
        return CurrencyUtils.formatCurrencyForeign(value) + qsTrId("bills_vnd");
    }

    Flickable {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: importButton.top
        anchors.margins: root.ctrl.tablet ? 0 : 12
        contentHeight: body.implicitHeight
        clip: true

        Column {
            id: body
            width: parent.width
            spacing: 10

            ThemeText {
                text: qsTrId("rsInoutward_orderInfo")
                font.bold: true
            }
            KMTContainerBorder {
                objectName: "importWarehouseSupplier"
                width: parent.width
                height: 44
                tappable: true
                onTapped: {
                    KeyBoard.hide();
                    root.ctrl.openSupplierSheet();
                }
                ThemeText {
                    objectName: "importWarehouseSupplierText"
                    anchors.left: parent.left
                    anchors.right: contact.left
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 12
                    text: root.ctrl.supplierText !== "" ? root.ctrl.supplierText : qsTrId("rsInoutward_supplier")
                    color: root.ctrl.supplierText !== "" ? AppColors.textPrimary : AppColors.tabInactive
                    elide: Text.ElideRight
                    textStyle: Theme.BodySmall
                }
                KMTIcon {
                    id: contact
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "contacts"
                    size: AppDimens.fontBig
                    color: AppColors.primary
                }
            }
            Item {
                visible: root.ctrl.selectedCount > 0
                width: parent.width
                height: 24
                ThemeText {
                    text: qsTrId("rsInoutward_listProduct")
                    color: AppColors.tabUnselected
                    font.bold: true
                }
                ThemeText {
                    objectName: "importWarehouseAddProduct"
                    visible: !root.ctrl.tablet
                    anchors.right: parent.right
                    text: "+ " + qsTrId("rsInoutward_addProduct")
                    color: AppColors.primary
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.backToPicker()
                    }
                }
            }

            // No line yet.
            Column {
                objectName: "importWarehousePlaceholder"
                visible: root.ctrl.selectedCount === 0
                width: parent.width
                spacing: 8
                KMTIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "inventory_2"
                    size: 36
                    color: AppColors.tabInactive
                }
                ThemeText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTrId("product_productEmpty")
                    color: AppColors.tabUnselected
                }
                ThemeText {
                    objectName: "importWarehouseSelectProduct"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTrId("order_selectProd")
                    color: AppColors.primary
                    font.bold: true
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (!root.ctrl.tablet)
                                root.backToPicker();
                        }
                    }
                }
            }

            Repeater {
                model: root.ctrl.selectedModel
                delegate: Rectangle {
                    id: line
                    required property int index
                    required property string productName
                    required property string unitName
                    required property string imageUrl
                    required property real unitPrice
                    required property real quantity
                    required property real totalAmount
                    objectName: "importWarehouseLine_" + line.index
                    width: body.width
                    height: 76
                    radius: 12
                    border.width: 0.5
                    border.color: AppColors.primary
                    color: AppColors.white
                    Row {
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 8
                        KMTImageProduct {
                            width: 60
                            height: 60
                            imageUrl: line.imageUrl
                        }
                        Column {
                            width: parent.width - 68 - amounts.width
                            ThemeText {
                                width: parent.width
                                text: line.productName
                                font.bold: true
                                elide: Text.ElideRight
                            }
                            ThemeText {
                                text: line.unitName
                                textStyle: Theme.BodySmall
                            }
                        }
                        Column {
                            id: amounts
                            topPadding: root.ctrl.tablet ? 4 : 16
                            ThemeText {
                                objectName: "importWarehouseLinePrice_" + line.index
                                anchors.right: parent.right
                                text: CurrencyUtils.formatCurrencyForeign(line.unitPrice) + " x " + CurrencyUtils.formatCurrencyForeign(line.quantity)
                                // One weight between the style's two: the whole font, as a part alone loses to the style's bold.
                                font: Qt.font({ family: themeFont.family, pixelSize: themeFont.pixelSize, weight: Font.Medium })
                            }
                            ThemeText {
                                objectName: "importWarehouseLineTotal_" + line.index
                                anchors.right: parent.right
                                text: root.money(line.totalAmount)
                                color: AppColors.failure
                                font.bold: true
                            }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.ctrl.openSelectedLine(line.index)
                    }
                    KMTIcon {
                        objectName: "importWarehouseRemove_" + line.index
                        x: -4
                        y: -4
                        name: "cancel"
                        size: AppDimens.fontBig
                        color: AppColors.primary
                        // The list's action, not the line's: the next line moves up under the finger.
                        GuardedTapArea {
                            anchors.fill: parent
                            tapId: "importWarehouseRemove"
                            onTapped: root.ctrl.removeSelectedLine(line.index)
                        }
                    }
                }
            }

            ThemeText {
                text: qsTrId("rsInoutward_paymentInfo")
                color: AppColors.tabUnselected
                font.bold: true
            }
            Repeater {
                model: [
                    { name: "importWarehouseTotalQuantity", label: "rsInoutward_totalQuantity", value: CurrencyUtils.formatCurrencyForeign(root.ctrl.totalQuantity), action: "" },
                    { name: "importWarehouseAmount", label: "rsInoutward_totalPrice", value: root.money(root.ctrl.amount), action: "" },
                    { name: "importWarehouseDiscount", label: "rsInoutward_discount", value: root.money(root.ctrl.discountAmount), action: "discount" },
                    { name: "importWarehouseOtherPriceLine", label: "rsInoutward_otherPrice", value: root.money(root.ctrl.otherPrice), action: "otherPrice" },
                    { name: "importWarehouseTotal", label: "rsInoutward_finalPrice", value: root.money(root.ctrl.totalAmount), action: "" }
                ]
                delegate: Item {
                    id: sumLine
                    required property var modelData
                    objectName: sumLine.modelData.name
                    width: body.width
                    height: 28
                    ThemeText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId(sumLine.modelData.label)
                        color: AppColors.tabInactive
                    }
                    ThemeText {
                        objectName: sumLine.modelData.name + "Value"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: sumLine.modelData.value
                        color: sumLine.modelData.action !== "" ? AppColors.primary : AppColors.textPrimary
                        font.bold: true
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: sumLine.modelData.action !== ""
                        onClicked: {
                            if (sumLine.modelData.action === "discount")
                                root.ctrl.openDiscountSheet();
                            else
                                root.ctrl.openOtherPrice();
                        }
                    }
                }
            }
            ThemeText {
                text: qsTrId("rsInoutward_note")
                textStyle: Theme.BodySmall
            }
            KMTContainerBorder {
                width: parent.width
                height: 44
                TextInput {
                    objectName: "importWarehouseNote"
                    anchors.fill: parent
                    anchors.margins: 12
                    verticalAlignment: TextInput.AlignVCenter
                    HeldText {
                        held: root.ctrl.noteText
                        onEdited: text => root.ctrl.noteText = text
                    }
                }
            }
        }
    }

    KMTElevatedButton {
        id: importButton
        objectName: "importWarehouseImport"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        height: 44
        title: "rsInoutward_import"
        onPressed: root.ctrl.openPayment()
    }
}
