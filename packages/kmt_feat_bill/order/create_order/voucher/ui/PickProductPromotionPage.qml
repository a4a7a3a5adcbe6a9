pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The gift picker, a sheet over the voucher page: one row per gift candidate of the promotion
// (thumbnail, name, the gross struck through and what is left to pay, and the quantity box of a
// chosen candidate or the add mark of one not chosen), then cancel and save. A tap on a row
// chooses its candidate; the controller decides every change.
SheetPage {
    id: root

    required property BaseController controller
    readonly property PickProductController ctrl: root.controller as PickProductController

    objectName: "pickProductPromotionPage"
    // The tablet form is PickProductPromotionPageW.qml: a centred box.
    tablet: false

    sheet.boxName: "pickProductPromotionBox"
    sheet.title: "order_selectPromotion"
    sheet.isSecondDisplay: true
    sheet.maxWidth: root.tablet ? root.sheet.areaWidth / 1.6 : -1

    // Every way out of the sheet but its own buttons leaves the chosen gifts as they were.
    function requestBack(): bool {
        root.ctrl.dismiss();
        return true;
    }

    Item {
        width: parent.width
        height: parent.height

        ListView {
            id: list
            objectName: "giftCandidates"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: buttons.top
            anchors.bottomMargin: 8
            clip: true
            model: root.ctrl.candidates
            delegate: Item {
                id: row

                required property var modelData
                required property int index

                objectName: "giftCandidate" + row.index
                width: ListView.view.width
                height: 76

                MouseArea {
                    anchors.fill: parent
                    onClicked: root.ctrl.selectProdAt(row.index)
                }
                KMTImageProduct {
                    id: thumb
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 56
                    height: 56
                    imageUrl: row.modelData.imageUrl
                }
                Column {
                    anchors.left: thumb.right
                    anchors.leftMargin: 8
                    anchors.right: mark.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    ThemeText {
                        objectName: "giftName" + row.index
                        width: parent.width
                        text: row.modelData.productName
                        elide: Text.ElideRight
                    }
                    Row {
                        spacing: 6
                        ThemeText {
                            objectName: "giftAmount" + row.index
                            text: CurrencyUtils.formatCurrencyForeign(row.modelData.amount) + qsTrId("bills_vnd")
                            font.strikeout: true
                            color: AppColors.textSecondary
                        }
                        KMTMoney {
                            objectName: "giftToPay" + row.index
                            amount: row.modelData.totalPreTax
                            color: AppColors.failure
                        }
                    }
                }
                Item {
                    id: mark
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.modelData.isSelected ? box.implicitWidth : addMark.width
                    height: 32
                    OrderQuantityBox {
                        id: box
                        objectName: "giftQuantity" + row.index
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.modelData.isSelected
                        name: "giftQuantity" + row.index + "_"
                        text: row.modelData.quantityText
                        // A refused or capped quantity: the box shows what the row holds.
                        onEdited: text => root.ctrl.setQuantityAt(row.index, text)
                    }
                    // No action of its own: the row's tap chooses.
                    KMTContainerBorder {
                        id: addMark
                        objectName: "giftAdd" + row.index
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !row.modelData.isSelected
                        width: 30
                        height: 30
                        borderRadius: 6
                        color: AppColors.white
                        KMTIcon {
                            anchors.centerIn: parent
                            name: "add"
                            size: 20
                            color: AppColors.primary
                        }
                    }
                }
                KMTDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }
        }

        Row {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            spacing: 8
            KMTButtonBorder {
                objectName: "giftCancel"
                width: (buttons.width - buttons.spacing) / 2
                height: 44
                title: "bills_cancel"
                onPressed: root.ctrl.dismiss()
            }
            KMTElevatedButton {
                objectName: "giftSave"
                width: (buttons.width - buttons.spacing) / 2
                height: 44
                title: "voucher_save"
                onPressed: root.ctrl.passListSelected()
            }
        }
    }
}
