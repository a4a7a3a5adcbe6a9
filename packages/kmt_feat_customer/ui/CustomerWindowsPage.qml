pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Customer

// The customer page on tablets and desktops: the categories (a quarter of the width), then the
// list and the customer form sharing the rest equally. The list has no tab bar here.
BaseView {
    id: root
    objectName: "customerWindowsPage"
    readonly property CustomerCtrl ctrl: root.controller as CustomerCtrl

    background: Rectangle {
        color: AppColors.background
    }

    Row {
        anchors.fill: parent

        FilterPage {
            width: parent.width / 4
            height: parent.height
            ctrl: root.ctrl
            onBackPressed: root.requestBack()
        }
        Column {
            width: parent.width * 3 / 8
            height: parent.height

            KMTBackgroundAppBar {
                id: listBar
                width: parent.width
                title: "customer_customerList"
                backButton: false
            }
            ListCustomer {
                width: parent.width
                height: parent.height - listBar.height
                ctrl: root.ctrl
            }
        }
        CustomerDetailPage {
            width: parent.width * 3 / 8
            height: parent.height
            controller: root.ctrl.detailCtrl
            tablet: true
        }
    }
}
