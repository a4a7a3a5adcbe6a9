pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The bill list: the controller's rows grouped by bill day (a header with the day and its count
// above each day's first row), a row per bill or offline order with its status, amounts, labels
// and row buttons; pull to reload, the next page at the end. Offline it lists the offline orders;
// just back online, the server bills again.
Item {
    id: root
    objectName: "listOrderWidget"

    required property OrderViewCtrl ctrl
    property alias header: section.header
    // What floats over the list's lower end (the page's "Xem thêm"): the list leaves it room.
    property alias floating: section.floating
    property string emptyText: ""
    // The offline orders' page: always the offline orders.
    property bool offlineOnly: false
    readonly property bool online: !AppConfig.isOffline
    readonly property ListView listView: section.listView

    // The rows loaded so far on `day`; `rowCount` makes a header count again as pages arrive.
    function countOf(day: string, rowCount: int): int {
        return rowCount >= 0 ? root.ctrl.quantityOf(day) : 0;
    }

    Component.onCompleted: {
        if (AppConfig.isOffline || root.offlineOnly)
            root.ctrl.showListOffline(true);
        else if (ConfigTY.showOnline)
            root.ctrl.showListOffline(false);
    }

    ListSection {
        id: section
        anchors.fill: parent
        controller: root.ctrl
        name: "bill"
        showSearch: false
        showOffline: false
        // A search that finds nothing says what an empty list says.
        emptyText: root.emptyText
        noResultText: root.emptyText
        margins: 0

        // The rows come newest day first, so a day's rows are together.
        delegate: Column {
            id: entry
            required property var modelData
            required property int index
            required property int id
            required property string code
            required property double totalAmount
            required property string customerName
            required property int status
            required property double debt
            required property double amount
            required property int active
            required property date billDateValue
            required property string billDay

            width: ListView.view.width

            BillDayHeader {
                visible: entry.index === 0 || root.ctrl.dayAt(entry.index - 1) !== entry.billDay
                width: entry.width
                day: entry.billDay
                count: root.countOf(entry.billDay, root.listView.count)
            }
            BillRow {
                width: entry.width
                ctrl: root.ctrl
                bill: entry.modelData
                billId: entry.id
                code: entry.code
                totalAmount: entry.totalAmount
                customerName: entry.customerName
                status: entry.status
                debt: entry.debt
                amount: entry.amount
                active: entry.active
                billDateValue: entry.billDateValue
                online: root.online
            }
        }
    }
}
