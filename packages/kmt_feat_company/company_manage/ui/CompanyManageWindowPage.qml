pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Company

// The stores on tablets and desktops: the list (7 parts) and the store form (3 parts).
BaseView {
    id: root
    objectName: "companyManageWindowPage"
    readonly property CompanyCtrl ctrl: root.controller as CompanyCtrl

    background: Rectangle {
        color: AppColors.background
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl

        Row {
            anchors.fill: parent

            CompanyPage {
                width: parent.width * 0.7
                height: parent.height
                controller: root.ctrl
                // The list's arrow is this page's.
                onBackRequested: root.requestBack()
            }
            Rectangle {
                width: 1
                height: parent.height
                color: AppColors.divider
            }
            DetailCompanyPage {
                width: parent.width * 0.3 - 1
                height: parent.height
                controller: root.ctrl.detailsCtrl
                tablet: true
            }
        }
    }
}
