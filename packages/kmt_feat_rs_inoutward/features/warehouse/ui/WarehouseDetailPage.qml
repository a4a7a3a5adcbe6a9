pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.RsInOutWard

// One stock document: its number (tap to copy), time, partner, kind and notes; its lines; its
// amounts. A page of its own on phones, the right pane of the list on tablets. Without a document
// it says so.
BaseView {
    id: root
    objectName: "warehouseDetailPage"
    readonly property WarehouseDetailCtrl ctrl: root.controller as WarehouseDetailCtrl
    readonly property bool hasDocument: root.ctrl !== null && root.ctrl.hasDocument
    property bool tablet: false

    function money(value: real): string {
        return CurrencyUtils.formatCurrencyForeign(value) + " " + qsTrId("wareHouse_vnd");
    }

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        visible: !root.tablet
        height: root.tablet ? 0 : implicitHeight
        title: qsTrId(root.ctrl !== null && root.ctrl.isImport ? "wareHouse_warehouseImportDetail" : "wareHouse_warehouseExportDetail")
    }

    ThemeText {
        objectName: "warehouseEmptyDetail"
        visible: !root.hasDocument
        anchors.centerIn: parent
        text: qsTrId("wareHouse_emptyDetail")
    }

    Flickable {
        visible: root.hasDocument
        anchors.fill: parent
        anchors.margins: 12
        contentHeight: cards.implicitHeight
        clip: true

        Column {
            id: cards
            width: parent.width
            spacing: 12

            // The document.
            Rectangle {
                width: parent.width
                height: info.implicitHeight + 24
                radius: 8
                color: AppColors.white
                Column {
                    id: info
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    KMTIconBeforeText {
                        icon: "info"
                        text: qsTrId("wareHouse_orderInfo")
                        bold: true
                    }
                    // The document number first, copied by a tap.
                    Item {
                        objectName: "warehouseDetailNoRow"
                        width: parent.width
                        height: 24
                        ThemeText {
                            text: qsTrId("wareHouse_shipment")
                            color: AppColors.tabInactive
                        }
                        Row {
                            anchors.right: parent.right
                            spacing: 4
                            ThemeText {
                                objectName: "warehouseDetailNo"
                                text: root.hasDocument ? root.ctrl.no : ""
                                font.bold: true
                            }
                            KMTIcon {
                                name: "content_copy"
                                size: AppDimens.fontMedium
                                color: AppColors.primary
                            }
                        }
                        MouseArea {
                            objectName: "warehouseDetailCopy"
                            anchors.fill: parent
                            onClicked: root.ctrl.copyNo()
                        }
                    }
                    Repeater {
                        model: root.hasDocument ? [
                            { name: "warehouseDetailTime", label: "wareHouse_time", value: root.ctrl.timeText },
                            { name: "warehouseDetailPartner", label: root.ctrl.isImport ? "wareHouse_supplierName" : "wareHouse_customer", value: root.ctrl.partnerName }
                        ] : []
                        delegate: Item {
                            id: infoRow
                            required property var modelData
                            objectName: infoRow.modelData.name + "Row"
                            width: info.width
                            height: 24
                            ThemeText {
                                text: qsTrId(infoRow.modelData.label)
                                color: AppColors.tabInactive
                            }
                            ThemeText {
                                objectName: infoRow.modelData.name
                                anchors.right: parent.right
                                text: infoRow.modelData.value
                            }
                        }
                    }
                    KMTDivider {
                        width: parent.width
                    }
                    Item {
                        width: parent.width
                        height: 32
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("wareHouse_classify")
                            color: AppColors.tabInactive
                        }
                        Rectangle {
                            objectName: "warehouseDetailClassify"
                            anchors.right: parent.right
                            // A share of the screen's width, not of the pane's: beside the list on
                            // tablets the pill keeps the size it has on a page of its own.
                            width: Math.max(classify.implicitWidth + 16, (root.Window.window !== null ? root.Window.width : root.width) / (root.tablet ? 8 : 4))
                            height: 32
                            radius: 20
                            color: root.hasDocument && root.ctrl.isImport ? AppColors.success : AppColors.failure
                            ThemeText {
                                id: classify
                                anchors.centerIn: parent
                                text: qsTrId(root.hasDocument && root.ctrl.isImport ? "wareHouse_importGoods" : "wareHouse_exportGoods")
                                color: AppColors.white
                            }
                        }
                    }
                    ThemeText {
                        width: parent.width
                        text: qsTrId("wareHouse_description") + ": " + (root.hasDocument ? root.ctrl.typeDesc : "")
                        wrapMode: Text.Wrap
                    }
                    KMTDivider {
                        width: parent.width
                    }
                    ThemeText {
                        width: parent.width
                        text: qsTrId("wareHouse_note") + ": " + (root.hasDocument ? root.ctrl.description : "")
                        wrapMode: Text.Wrap
                    }
                }
            }

            // The lines.
            Rectangle {
                width: parent.width
                height: products.implicitHeight + 24
                radius: 8
                color: AppColors.white
                Column {
                    id: products
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    KMTIconBeforeText {
                        icon: "ballot"
                        text: qsTrId("wareHouse_listProduct")
                        bold: true
                    }
                    Repeater {
                        model: root.hasDocument ? root.ctrl.lines : []
                        delegate: Row {
                            id: productLine
                            required property var modelData
                            required property int index
                            objectName: "warehouseDetailLine_" + productLine.index
                            width: products.width
                            spacing: 8
                            KMTImageProduct {
                                width: 50
                                height: 50
                                imageUrl: productLine.modelData.imageUrl
                            }
                            Column {
                                width: parent.width - 58
                                spacing: 4
                                Item {
                                    width: parent.width
                                    height: 22
                                    ThemeText {
                                        width: parent.width / 2
                                        text: productLine.modelData.productName
                                        elide: Text.ElideRight
                                    }
                                    ThemeText {
                                        anchors.right: parent.right
                                        text: CurrencyUtils.formatCurrencyForeign(productLine.modelData.unitPrice) + " x " + CurrencyUtils.formatCurrencyForeign(productLine.modelData.quantity)
                                    }
                                }
                                Item {
                                    width: parent.width
                                    height: 22
                                    ThemeText {
                                        text: productLine.modelData.unitName
                                        color: AppColors.primary
                                        textStyle: Theme.BodySmall
                                    }
                                    ThemeText {
                                        anchors.right: parent.right
                                        text: root.money(productLine.modelData.amount)
                                        font.bold: true
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // The amounts.
            Rectangle {
                width: parent.width
                height: payment.implicitHeight + 24
                radius: 8
                color: AppColors.white
                Column {
                    id: payment
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    KMTIconBeforeText {
                        icon: "account_balance_wallet"
                        text: qsTrId("wareHouse_paymentDetail")
                        bold: true
                    }
                    Repeater {
                        model: root.hasDocument ? [
                            { name: "warehouseDetailQuantity", label: "wareHouse_totalQuantity", value: CurrencyUtils.formatCurrencyForeign(root.ctrl.quantity) },
                            { name: "warehouseDetailAmount", label: "wareHouse_totalAmountGoods", value: root.money(root.ctrl.amount) },
                            { name: "warehouseDetailDiscount", label: "wareHouse_discount", value: root.money(root.ctrl.discountAmount) },
                            { name: "warehouseDetailCost", label: "wareHouse_costIncrred", value: root.money(root.ctrl.costAmount) }
                        ] : []
                        delegate: Item {
                            id: payRow
                            required property var modelData
                            width: payment.width
                            height: 24
                            ThemeText {
                                text: qsTrId(payRow.modelData.label)
                                color: AppColors.tabInactive
                            }
                            ThemeText {
                                objectName: payRow.modelData.name
                                anchors.right: parent.right
                                text: payRow.modelData.value
                            }
                        }
                    }
                    KMTDivider {
                        width: parent.width
                    }
                    Item {
                        width: parent.width
                        height: 24
                        ThemeText {
                            text: qsTrId("wareHouse_totalAmount")
                        }
                        ThemeText {
                            objectName: "warehouseDetailTotal"
                            anchors.right: parent.right
                            text: root.hasDocument ? root.money(root.ctrl.totalAmount) : ""
                            font.bold: true
                        }
                    }
                }
            }
        }
    }
}
