import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The bill list: the controller's rows grouped by bill day (a header with the day and its count),
// a row per bill or offline order with its status, amounts, labels and row buttons; pull to reload,
// the next page at the end. Offline it lists the offline orders; just back online, the server
// bills again.
Item {
    id: root
    objectName: "listOrderWidget"

    required property OrderViewCtrl ctrl
    property alias header: section.header
    property string emptyText: ""
    // The offline orders' page: always the offline orders.
    property bool offlineOnly: false
    readonly property bool online: !AppConfig.isOffline
    readonly property ListView listView: section.listView

    Component.onCompleted: {
        if (AppConfig.isOffline || root.offlineOnly)
            root.ctrl.showListOffline(true);
        else if (ConfigTY.showOnline)
            root.ctrl.showListOffline(false);
        section.listView.section.property = "billDay";
        section.listView.section.delegate = dayHeader;
    }

    Component {
        id: dayHeader
        Rectangle {
            id: head
            required property string section
            readonly property date day: Date.fromLocaleString(Qt.locale(), head.section, "yyyy-MM-dd")

            objectName: "dayHeader_" + head.section
            width: ListView.view ? ListView.view.width : 0
            height: 32
            color: AppColors.lightGrey

            ThemeText {
                objectName: "dayHeaderDate"
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: head.section === "" ? "" : Qt.formatDate(head.day, "dd/MM/yyyy")
                color: AppColors.highlightText
                textStyle: Theme.TitleSmall
            }
            ThemeText {
                objectName: "dayHeaderCount"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "(" + root.ctrl.quantityOf(head.section) + ")"
                color: AppColors.highlightText
                textStyle: Theme.TitleSmall
            }
        }
    }

    ListSection {
        id: section
        anchors.fill: parent
        controller: root.ctrl
        name: "bill"
        showSearch: false
        showOffline: false
        emptyText: root.emptyText
        margins: 0

        delegate: Rectangle {
            id: row
            required property var modelData
            required property int id
            required property string code
            required property double totalAmount
            required property string customerName
            required property int status
            required property double debt
            required property int active
            required property date billDateValue
            readonly property bool server: row.active === -1
            readonly property var buttons: StatusOrderComponent.buttonsOf(row.status, row.active, root.online)

            objectName: "billRow_" + row.id
            width: ListView.view.width
            height: lines.implicitHeight + 20
            color: row.server ? AppColors.white : AppColors.lightGrey

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (TapGuard.tryTap("billRow/" + row.id))
                        root.ctrl.goToOrderDetail(row.id, false, row.modelData);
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
                        label: StatusOrderComponent.buildTitleStatusPayment(row.debt, false, row.status, row.totalAmount, false)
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
                                required property int index
                                objectName: "billRowButton_" + rowButton.modelData
                                width: 50 + 5 * qsTrId(rowButton.modelData).length
                                height: 25
                                title: rowButton.modelData
                                textColor: rowButton.modelData === "bills_complete" ? AppColors.primary
                                         : rowButton.modelData === "bills_sync" ? AppColors.failure : AppColors.black
                                onPressed: {
                                    if (rowButton.modelData === "bills_cancel")
                                        root.ctrl.cancelOrder(row.modelData);
                                    else if (rowButton.modelData === "bills_complete")
                                        root.ctrl.handlingOrder(row.modelData);
                                    else if (rowButton.modelData === "bills_delete")
                                        root.ctrl.offlineCtrl.deleteOrder(row.modelData);
                                    else
                                        root.ctrl.offlineCtrl.startSyncOne(row.id);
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
    }
}
