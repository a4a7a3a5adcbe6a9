pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Area

// The reservation list on tablets: three columns sharing the width 2 : 7 : 3, the status tabs,
// the grid of cards, and the form as a pane on the same controller. The add button empties the
// form; a tap on a card fills it.
BaseView {
    id: root
    objectName: "reservationPage"
    readonly property ReservationCtrl ctrl: root.controller as ReservationCtrl
    readonly property real unit: width / 12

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
        x: 8
        y: 8
        width: root.unit * 2 - 8
        height: parent.height - 16
        vertical: true
        ctrl: root.ctrl
    }

    ReservationList {
        x: root.unit * 2
        width: root.unit * 7
        height: parent.height
        tablet: true
        ctrl: root.ctrl
    }

    Rectangle {
        objectName: "reservationFormPane"
        x: root.unit * 9
        y: 8
        width: root.unit * 3 - 8
        height: parent.height - 16
        radius: 12
        color: AppColors.white
        clip: true

        BuildLoadingOverlay {
            anchors.fill: parent
            controller: root.ctrl

            ReservationForm {
                anchors.fill: parent
                tablet: true
                ctrl: root.ctrl
            }
        }
    }
}
