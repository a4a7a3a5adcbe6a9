pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Area

// The reservation form on phones, over the reservation list whose controller it borrows.
BaseView {
    id: root
    objectName: "createReservationPage"
    readonly property CreateReservationCtrl host: root.controller as CreateReservationCtrl

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: "reservation_reservationInfo"
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.host.reservation
        phoneLayout: true

        ReservationForm {
            anchors.fill: parent
            ctrl: root.host.reservation
        }
    }
}
