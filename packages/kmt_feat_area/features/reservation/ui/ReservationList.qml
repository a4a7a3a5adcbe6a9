pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Area

// The reservations of the chosen tab: a list of cards 8 apart on phones, a grid of cards at most
// 250 wide and 200 high, 5 apart, on tablets; the empty view when there are none. Paged by
// ListPaging: pulled down past its top it refreshes, at its end it loads the next page, and while
// its cards do not fill the view it asks the next page by itself.
Item {
    id: root

    required property ReservationCtrl ctrl
    property bool tablet: false
    readonly property Flickable view: root.tablet ? grid : list

    component Card: ReservationCard {
        ctrl: root.ctrl
    }

    // A busy day's calendar, 30 high, and the text, in grey on one centred row.
    Row {
        objectName: "reservationEmpty"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width)
        spacing: 8
        visible: !root.ctrl.listItem || root.ctrl.listItem.count === 0

        KMTIcon {
            objectName: "reservationEmptyIcon"
            anchors.verticalCenter: parent.verticalCenter
            name: "event_busy"
            size: 30
            color: AppColors.textSecondary
        }
        KMTListEmpty {
            objectName: "reservationEmptyText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - 38 - 16)
            key: "reservation_emptyReservation"
        }
    }

    ListView {
        id: list
        objectName: "reservationList"
        anchors.fill: parent
        anchors.margins: 8
        visible: !root.tablet
        clip: true
        spacing: 8
        model: root.tablet ? null : root.ctrl.listItem
        boundsBehavior: Flickable.DragOverBounds
        delegate: Card {
            width: ListView.view.width
        }
    }

    GridView {
        id: grid
        objectName: "reservationGrid"
        readonly property int columns: Math.max(1, Math.ceil((width + 5) / (250 + 5)))
        anchors.fill: parent
        anchors.margins: 8
        visible: root.tablet
        clip: true
        cellWidth: Math.floor(width / grid.columns)
        cellHeight: 205
        model: root.tablet ? root.ctrl.listItem : null
        boundsBehavior: Flickable.DragOverBounds
        delegate: Item {
            id: cell
            required property int index
            required property string customerName
            required property int status
            required property bool hasStatus
            required property string createdText
            required property string orderText
            width: grid.cellWidth
            height: grid.cellHeight
            Card {
                width: parent.width - 5
                height: 200
                index: cell.index
                customerName: cell.customerName
                status: cell.status
                hasStatus: cell.hasStatus
                createdText: cell.createdText
                orderText: cell.orderText
            }
        }
    }

    ListPaging {
        list: root.view
        controller: root.ctrl
    }
}
