pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Area

// The reservation list on phones: the status strip (40 high) over the list. The add button and a
// tap on a card open the form page.
BaseView {
    id: root
    objectName: "reservationPage"
    readonly property ReservationCtrl ctrl: root.controller as ReservationCtrl

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: "reservation_reservation"

        KMTAppBarIconButton {
            objectName: "reservationAdd"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            icon: "add"
            onTapped: root.ctrl.addNew()
        }
    }

    ReservationStrip {
        id: strip
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        height: 40
        ctrl: root.ctrl
    }

    ReservationList {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: strip.bottom
        anchors.bottom: parent.bottom
        ctrl: root.ctrl
    }
}
