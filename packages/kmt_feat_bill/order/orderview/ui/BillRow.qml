pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// One row of the bill list: the status icon, code and time, total, customer, payment label, sync
// label and the row buttons (a processing server bill: cancel and complete; an offline order:
// delete and sync). A tap opens the bill.
Rectangle {
    id: row

    required property OrderViewCtrl ctrl
    // The row itself, handed back to the controller's actions.
    required property var bill
    required property int billId
    required property string code
    required property double totalAmount
    required property string customerName
    required property int status
    required property double debt
    // The money the bill took; only whether it is 0 counts.
    required property double amount
    required property int active
    required property date billDateValue
    required property bool online
    readonly property bool server: row.active === -1
    readonly property var buttons: StatusOrderComponent.buttonsOf(row.status, row.active, row.online)

    objectName: "billRow_" + row.billId
    height: lines.implicitHeight + 20
    color: row.server ? AppColors.white : AppColors.lightGrey

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (TapGuard.tryTap("billRow/" + row.billId))
                row.ctrl.goToOrderDetail(row.billId, false, row.bill);
        }
    }

    Rectangle {
        id: iconCircle
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 50
        height: 50
        radius: 25
        color: AppColors.white
        KMTIcon {
            objectName: "billRowIcon"
            anchors.centerIn: parent
            name: StatusOrderComponent.buildItemIcon(row.status)
            color: StatusOrderComponent.buildItemColor(row.status)
            size: 24
        }
    }

    Column {
        id: lines
        anchors.left: iconCircle.right
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Item {
            width: parent.width
            height: codeText.implicitHeight
            ThemeText {
                id: codeText
                objectName: "billRowCode"
                text: row.code + "  |  " + Qt.formatTime(isNaN(row.billDateValue.getTime()) ? new Date() : row.billDateValue, "HH:mm")
                textStyle: Theme.TitleSmall
            }
            ThemeText {
                objectName: "billRowTotal"
                anchors.right: parent.right
                text: CurrencyUtils.formatCurrencyForeign(row.totalAmount) + qsTrId("bills_vnd")
                textStyle: Theme.TitleSmall
            }
        }
        Item {
            width: parent.width
            height: Math.max(nameText.implicitHeight, payLabel.implicitHeight)
            ThemeText {
                id: nameText
                objectName: "billRowCustomer"
                width: parent.width - payLabel.width - 8
                elide: Text.ElideRight
                text: row.customerName
            }
            StatusLabel {
                id: payLabel
                objectName: "billRowPayment"
                anchors.right: parent.right
                label: StatusOrderComponent.buildTitleStatusPayment(row.debt, row.amount === 0, row.status, row.totalAmount, false)
            }
        }
        Item {
            width: parent.width
            height: Math.max(syncLabel.height, buttonRow.height)
            visible: syncLabel.visible || row.buttons.length > 0
            StatusLabel {
                id: syncLabel
                objectName: "billRowSync"
                anchors.verticalCenter: parent.verticalCenter
                isContainer: true
                pillWidth: 100
                label: StatusOrderComponent.buildActive(row.active)
            }
            Row {
                id: buttonRow
                anchors.right: parent.right
                spacing: 8
                Repeater {
                    model: row.buttons
                    delegate: KMTButtonBorder {
                        id: rowButton
                        required property string modelData
                        objectName: "billRowButton_" + rowButton.modelData
                        width: 50 + 5 * qsTrId(rowButton.modelData).length
                        height: 25
                        title: rowButton.modelData
                        enabled: rowButton.modelData !== "bills_sync"
                                 // The row may be gone already when a sync that removed it ends.
                                 || !(row?.ctrl?.offlineCtrl?.syncing ?? false)
                        textColor: rowButton.modelData === "bills_complete" ? AppColors.primary
                                 : rowButton.modelData === "bills_sync" ? AppColors.failure : AppColors.black
                        onPressed: {
                            if (rowButton.modelData === "bills_cancel")
                                row.ctrl.cancelOrder(row.bill);
                            else if (rowButton.modelData === "bills_complete")
                                row.ctrl.handlingOrder(row.bill);
                            else if (rowButton.modelData === "bills_delete")
                                row.ctrl.offlineCtrl.deleteOrder(row.bill);
                            else
                                row.ctrl.offlineCtrl.startSyncOne(row.billId);
                        }
                    }
                }
            }
        }
    }
    KMTDivider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
