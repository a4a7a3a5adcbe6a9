pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Invoice

// The invoice list on phones: the status tabs, the search row, the invoices grouped by day and
// the selection bar. A tapped invoice opens its detail as a page of its own.
BaseView {
    id: root
    objectName: "listInvoicePage"
    readonly property InvoicesCtrl ctrl: root.controller as InvoicesCtrl

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: qsTrId("home_labelBilvanto")
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl
        phoneLayout: true

        KMTTabBar {
            id: tabBar
            objectName: "invoiceTabs"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            currentIndex: root.ctrl.tabIndex
            Repeater {
                model: root.ctrl.tabs
                delegate: KMTTabButton {
                    id: tab
                    required property var modelData
                    required property int index
                    objectName: "invoiceTab_" + tab.index
                    // Each tab as wide as its title: the bar scrolls when they do not fit.
                    width: tab.implicitWidth
                    text: qsTrId(tab.modelData.label)
                    onClicked: root.ctrl.selectTab(tab.index)
                }
            }
        }

        InvoiceListBody {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: tabBar.bottom
            anchors.bottom: parent.bottom
            ctrl: root.ctrl
        }

        FilterSheetHost {
            ctrl: root.ctrl
            tablet: false
        }
    }
}
