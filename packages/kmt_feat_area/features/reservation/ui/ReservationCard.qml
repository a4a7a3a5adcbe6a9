pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Area

// One reservation: the name (or the default buyer) with the status tag, when it was made and the
// time booked, and the actions of its status. A tap outside the buttons opens it in the form.
KMTCardBase {
    id: root
    objectName: "reservationRow_" + root.index

    required property ReservationCtrl ctrl
    required property int index
    required property string customerName
    required property int status
    required property bool hasStatus
    required property string createdText
    required property string orderText
    readonly property var actions: root.ctrl.actionsFor(root.status, root.hasStatus)
    // A grid cell (at most 250 wide) keeps its lines apart with narrower margins.
    readonly property bool compact: root.width < 300

    getShadow: false
    implicitHeight: column.implicitHeight + 24

    MouseArea {
        anchors.fill: parent
        onClicked: root.ctrl.fillDataUpdateAt(root.index)
    }

    Column {
        id: column
        x: root.compact ? 8 : 12
        y: 12
        width: parent.width - 2 * x
        spacing: 8

        Item {
            width: parent.width
            height: 28
            ThemeText {
                objectName: "reservationName_" + root.index
                anchors.left: parent.left
                anchors.right: tag.left
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: root.customerName === "" ? qsTrId("reservation_buyerDefault") : root.customerName
                font.bold: true
                font.pixelSize: AppDimens.fontMedium
                color: AppColors.primary
            }
            ReservationTag {
                id: tag
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                status: root.status
            }
        }
        KMTDivider {
            width: parent.width
        }
        KMTMultiInforLine {
            width: parent.width
            padding: root.compact ? 0 : 8
            title: "reservation_dateCreate"
            value: root.createdText
        }
        KMTMultiInforLine {
            width: parent.width
            padding: root.compact ? 0 : 8
            title: "reservation_orderTable"
            value: root.orderText
        }

        KMTMultiButton {
            objectName: "reservationWaiting_" + root.index
            visible: root.actions.indexOf("came") >= 0
            width: parent.width
            height: visible ? implicitHeight : 0
            title: "reservation_confirmCustomerCame"
            secondTitle: "reservation_cancelReservation"
            isShowSecond: true
            onPressed: root.ctrl.customerCameAt(root.index)
            onSecondPressed: root.ctrl.cancelAt(root.index)
        }
        KMTElevatedButton {
            objectName: "reservationChooseTable_" + root.index
            visible: root.actions.indexOf("table") >= 0
            width: parent.width
            height: visible ? 40 : 0
            title: "reservation_selectTableForCustomer"
            onPressed: root.ctrl.chooseTableAt(root.index)
        }
        KMTElevatedButton {
            objectName: "reservationDelete_" + root.index
            visible: root.actions.indexOf("delete") >= 0
            width: parent.width
            height: visible ? 40 : 0
            isOutline: true
            color: AppColors.white
            textColor: AppColors.primary
            title: "reservation_delete"
            onPressed: root.ctrl.deleteAt(root.index)
        }
    }
}
