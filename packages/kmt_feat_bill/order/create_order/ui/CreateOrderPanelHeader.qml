pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The order panel's header: customer, delivery type, and the lines' title or the empty block.
Column {
    id: root
    required property CreateOrderCtrlImp ctrl
    property bool tablet: false
    readonly property var customer: root.ctrl.customer
    readonly property var customerDefault: root.ctrl.customerDefault
    readonly property var table: root.ctrl.table

    spacing: 6
    Item {
        width: parent.width
        height: customerTitle.implicitHeight + 8
        ThemeText {
            id: customerTitle
            anchors.left: parent.left
            anchors.leftMargin: 8
            text: qsTrId("order_customerOrder")
        }
        KMTIcon {
            objectName: "orderCustomerClear"
            visible: root.customer.isNamed === true
            anchors.right: parent.right
            anchors.rightMargin: 8
            name: "clear"
            size: AppDimens.fontBiggest
            color: AppColors.primary
            MouseArea {
                anchors.fill: parent
                onClicked: root.ctrl.getCustomerDefault()
            }
        }
        ThemeText {
            objectName: "orderSelectCustomer"
            visible: root.customer.isNamed !== true
            anchors.right: parent.right
            anchors.rightMargin: 8
            text: qsTrId("order_selectCustommer")
            color: AppColors.primary
            MouseArea {
                anchors.fill: parent
                onClicked: root.ctrl.getCustomerItem()
            }
        }
    }
    Row {
        x: 8
        spacing: 8
        KMTIcon {
            name: "person"
            size: AppDimens.fontBiggest
            color: AppColors.textSecondary
        }
        ThemeText {
            objectName: "orderCustomerName"
            text: (root.customer.id !== 0 ? root.customer.name : root.customerDefault.name)
                  + (root.customer.phoneNumber ? " | " + root.customer.phoneNumber : "")
            font.bold: true
        }
    }
    Row {
        x: 8
        visible: root.customer.hasCard === true
        spacing: 8
        ThemeText {
            text: qsTrId("order_rankCard") + ": "
            color: AppColors.textSecondary
        }
        ThemeText {
            objectName: "orderCustomerCard"
            text: root.customer.cardName ?? ""
            color: AppColors.failure
        }
        // The points button: the exchange of points for money on the card.
        Row {
            objectName: "orderCustomerPoints"
            visible: (root.customer.pointBalance ?? 0) !== 0
            enabled: !("exchangePoint" in root.ctrl.busy)
            spacing: 2
            KMTIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "account_balance_wallet"
                size: 12
                color: AppColors.primary
            }
            ThemeText {
                objectName: "orderCustomerPointsText"
                text: CurrencyUtils.formatCurrencyForeign(root.customer.pointBalance ?? 0) + " "
                      + qsTrId("order_point").toLowerCase()
                color: AppColors.primary
            }
            TapHandler {
                onTapped: root.ctrl.exchangePoint()
            }
        }
    }
    Row {
        x: 8
        visible: root.customer.hasCard === true
        spacing: 8
        ThemeText {
            text: qsTrId("order_cardMoney")
            color: AppColors.textSecondary
        }
        ThemeText {
            objectName: "orderCustomerCardMoney"
            text: CurrencyUtils.formatCurrencyForeign(root.customer.moneyBalance ?? 0)
        }
    }
    Rectangle {
        width: parent.width
        height: 5
        color: AppColors.lightGrey
    }
    Column {
        objectName: "orderDeliveryType"
        width: parent.width
        visible: root.ctrl.displayActive("KG/BH")
        ThemeText {
            x: 8
            text: root.ctrl.displayName("KG/BH")
            font.bold: true
        }
        Row {
            x: 8
            spacing: 8
            Repeater {
                model: [{key: 1, label: "order_deliveryAtTable"}, {key: 2, label: "order_deliveryTakeAway"},
                    {key: 3, label: "order_deliveryShip"}]
                delegate: RadioButton {
                    required property var modelData
                    objectName: "orderDelivery" + modelData.key
                    text: qsTrId(modelData.label)
                    checked: root.ctrl.deliveryType === modelData.key
                    onClicked: root.ctrl.selectDeliveryType(modelData.key)
                }
            }
        }
        Item {
            objectName: "orderTableLine"
            visible: root.ctrl.deliveryType === 1
            x: 16
            width: parent.width - 24
            height: visible ? Math.max(tableName.implicitHeight, tablePick.implicitHeight) + 16 : 0
            ThemeText {
                id: tableName
                objectName: "orderTableName"
                anchors.left: parent.left
                anchors.right: tablePick.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: root.table.areaUnitId !== undefined
                      ? (root.table.areaUnitName ?? "") + " - " + (root.table.areaName ?? "")
                      : qsTrId("order_noTableSelected")
                color: AppColors.primary
            }
            ThemeText {
                id: tablePick
                objectName: "orderTablePick"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("order_selectTable")
                color: AppColors.primary
            }
            MouseArea {
                objectName: "orderTableTap"
                anchors.fill: parent
                onClicked: {
                    if (TapGuard.tryTap("orderTableLine"))
                        root.ctrl.gotoTablePage()
                }
            }
        }
    }
    Item {
        visible: root.ctrl.cartLineCount > 0
        width: parent.width
        height: listTitle.implicitHeight + 8
        ThemeText {
            id: listTitle
            objectName: "orderLinesTitle"
            x: 8
            text: qsTrId("order_listProd")
            font.bold: true
        }
        ThemeText {
            objectName: "orderAddProduct"
            visible: !root.tablet
            anchors.right: parent.right
            anchors.rightMargin: 8
            text: qsTrId("order_addProd")
            color: AppColors.primary
            MouseArea {
                anchors.fill: parent
                onClicked: root.ctrl.showProductStep()
            }
        }
    }
    Column {
        objectName: "orderEmpty"
        visible: root.ctrl.cartLineCount === 0
        width: parent.width
        spacing: 4
        KMTIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "shopping_basket"
            size: AppDimens.fontSize32
            color: AppColors.textSecondary
        }
        ThemeText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTrId("order_listOrderEmpty")
            color: AppColors.textSecondary
        }
        ThemeText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTrId("order_selectProd")
            color: AppColors.primary
        }
        TapHandler {
            onTapped: root.ctrl.showProductStep()
        }
    }
}
