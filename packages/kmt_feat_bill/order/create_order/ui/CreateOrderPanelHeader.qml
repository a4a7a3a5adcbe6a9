pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The order panel's header: customer, buyer, delivery type, and the lines' title or the empty
// block.
Column {
    id: root
    required property CreateOrderCtrlImp ctrl
    property bool tablet: false
    readonly property var customer: root.ctrl.customer
    readonly property var customerDefault: root.ctrl.customerDefault
    readonly property var table: root.ctrl.table
    readonly property var orderInfo: root.ctrl.orderInfo

    spacing: 6

    // One row of the customer dialog: icon, label, and the value in at most three lines.
    component DetailRow: Row {
        id: detailRow
        property string icon
        property string label
        property string value
        width: parent ? parent.width - 32 : 0
        x: 16
        spacing: 8
        KMTIcon {
            name: detailRow.icon
            size: AppDimens.fontBig
            color: AppColors.textSecondary
        }
        ThemeText {
            width: (detailRow.width - 32) / 3
            text: qsTrId(detailRow.label)
            color: AppColors.textSecondary
        }
        ThemeText {
            objectName: detailRow.objectName + "Value"
            width: (detailRow.width - 32) * 2 / 3
            horizontalAlignment: Text.AlignRight
            maximumLineCount: 3
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            text: detailRow.value
        }
    }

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
        id: customerLine
        x: 8
        width: parent.width - 16
        spacing: 8
        KMTIcon {
            id: personIcon
            name: "person"
            size: AppDimens.fontBiggest
            color: AppColors.textSecondary
        }
        // A long name (a company's) goes on over further lines rather than past the panel's edge.
        ThemeText {
            objectName: "orderCustomerName"
            width: customerLine.width - personIcon.width - customerLine.spacing
            wrapMode: Text.Wrap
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
        // The customer's details, with a way to choose another customer.
        KMTIcon {
            objectName: "orderCustomerInfo"
            anchors.verticalCenter: parent.verticalCenter
            name: "info"
            size: AppDimens.fontBiggest
            color: AppColors.primary
            MouseArea {
                anchors.fill: parent
                anchors.margins: -6
                onClicked: {
                    if (TapGuard.tryTap("orderCustomerInfo"))
                        customerDialog.open();
                }
            }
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
    // The buyer, where the company records one: a tap opens the buyer sheet.
    Column {
        objectName: "orderBuyer"
        visible: root.ctrl.isBuyer
        width: parent.width
        Rectangle {
            x: 55
            width: parent.width - 55
            height: 1
            color: AppColors.divider
        }
        Item {
            width: parent.width
            height: buyerLine.height
            Rectangle {
                id: buyerIcon
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                radius: 14
                color: AppColors.lightGrey
                KMTIcon {
                    anchors.centerIn: parent
                    name: "face"
                    size: AppDimens.fontBig
                    color: AppColors.primary
                }
            }
            KMTMultiInforLine {
                id: buyerLine
                objectName: "orderBuyerLine"
                anchors.left: buyerIcon.right
                anchors.right: parent.right
                padding: 8
                title: "order_buyer"
                lineColor: AppColors.primary
                value: (root.orderInfo.buyerName ?? "") !== "" ? root.orderInfo.buyerName : qsTrId("bills_textDivider")
                onPressed: {
                    if (!TapGuard.tryTap("orderBuyerLine"))
                        return;
                    buyerText.text = root.orderInfo.buyerName ?? "";
                    buyerSheet.open();
                }
            }
        }
    }
    // The thick divider in the page colour.
    Rectangle {
        objectName: "orderPanelDivider"
        width: parent.width
        height: 5
        color: OrderLineViews.pageColour()
    }
    Column {
        objectName: "orderDeliveryType"
        width: parent.width
        visible: root.ctrl.displayActive("KG/BH")
        Row {
            x: 8
            spacing: 4
            KMTIcon {
                objectName: "orderDeliveryIcon"
                anchors.verticalCenter: parent.verticalCenter
                name: "local_shipping"
                size: AppDimens.fontBig
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.ctrl.displayName("KG/BH")
                font.bold: true
            }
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
        Row {
            x: 8
            spacing: 4
            KMTIcon {
                objectName: "orderLinesTitleIcon"
                anchors.verticalCenter: parent.verticalCenter
                name: "checklist"
                size: AppDimens.fontBig
            }
            ThemeText {
                id: listTitle
                objectName: "orderLinesTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("order_listProd")
                font.bold: true
            }
        }
        Row {
            objectName: "orderAddProduct"
            visible: !root.tablet
            anchors.right: parent.right
            anchors.rightMargin: 8
            spacing: 2
            KMTIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "add"
                size: AppDimens.fontBig
                color: AppColors.primary
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("order_addProd")
                color: AppColors.primary
            }
            TapHandler {
                onTapped: {
                    if (TapGuard.tryTap("orderAddProduct"))
                        root.ctrl.showProductStep();
                }
            }
        }
    }
    Column {
        objectName: "orderEmpty"
        visible: root.ctrl.cartLineCount === 0
        width: parent.width
        spacing: 4
        // The last line removed brings it in place under the finger, with no sheet or page to
        // hold the window's presses: a double click's second click would leave for the products.
        onVisibleChanged: {
            if (visible)
                TapGuard.holdPresses();
        }
        KMTIcon {
            objectName: "orderEmptyBag"
            anchors.horizontalCenter: parent.horizontalCenter
            name: "shopping_bag"
            size: 40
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
        KMTDivider {
            objectName: "orderEmptyDivider"
            width: parent.width
        }
        TapHandler {
            onTapped: {
                if (TapGuard.tryTap("orderEmpty"))
                    root.ctrl.showProductStep();
            }
        }
    }

    TextEditingController {
        id: buyerText
    }

    // The buyer sheet: the name typed there becomes the order's buyer; closing it otherwise changes
    // nothing.
    KMTBottomSheet {
        id: buyerSheet
        objectName: "orderBuyerSheet"
        title: "order_buyer"
        tablet: root.tablet
        isMiniSize: true
        isFitContent: true

        Column {
            width: parent.width
            padding: 8
            spacing: 12
            KMTInputWithLabel {
                objectName: "orderBuyerInput"
                width: parent.width - 16
                labelModel: KMTInputLabelModel {
                    label: "order_buyerName"
                }
                textModel: KMTInputTextModel {
                    textController: buyerText
                    hintText: "customerDetail_hintCusName"
                }
            }
            KMTElevatedButton {
                objectName: "orderBuyerConfirm"
                width: parent.width - 16
                height: 44
                title: "label_accept"
                onPressed: {
                    root.ctrl.setBuyerName(buyerText.text);
                    buyerSheet.done(buyerText.text);
                }
            }
        }
    }

    // The chosen customer's details; "order_changeCustomer" opens the customer picker.
    DialogCustom {
        id: customerDialog
        objectName: "orderCustomerDialog"

        ThemeText {
            width: parent.width
            topPadding: 16
            bottomPadding: 8
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("order_customerInfoOrder")
            textStyle: Theme.TitleMedium
        }
        Column {
            width: parent.width
            spacing: 8
            DetailRow {
                objectName: "orderCustomerDetailName"
                icon: "person"
                label: "order_nameCustomerOrder"
                value: root.customer.name ?? ""
            }
            DetailRow {
                objectName: "orderCustomerDetailCode"
                icon: "badge"
                label: "order_codeCustomerOrder"
                value: root.customer.code ?? ""
            }
            DetailRow {
                objectName: "orderCustomerDetailPhone"
                icon: "phone"
                label: "order_phoneCustomerOrder"
                value: (root.customer.phoneNumber ?? "") !== "" ? root.customer.phoneNumber : qsTrId("order_empty")
            }
            DetailRow {
                objectName: "orderCustomerDetailTaxCode"
                icon: "verified"
                label: "order_taxCodeCustomerOrder"
                value: (root.customer.taxCode ?? "") !== "" ? root.customer.taxCode : qsTrId("order_empty")
            }
        }
        Row {
            x: 16
            width: parent.width - 32
            height: 64
            spacing: 16
            KMTElevatedButton {
                objectName: "orderCustomerDialogExit"
                anchors.verticalCenter: parent.verticalCenter
                width: (parent.width - 16) / 2
                height: 44
                title: "order_esc"
                onPressed: customerDialog.close()
            }
            KMTElevatedButton {
                objectName: "orderCustomerDialogChange"
                anchors.verticalCenter: parent.verticalCenter
                width: (parent.width - 16) / 2
                height: 44
                title: "order_changeCustomer"
                onPressed: {
                    customerDialog.close();
                    root.ctrl.getCustomerItem();
                }
            }
        }
    }
}
