pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Report

// The report page: the tabs of the shared range (finance, bills, invoices on phones, inventory).
// Tablets show the wide report views, phones the home charts in full mode. The body stays empty
// until the tabs are ready.
BaseView {
    id: root
    objectName: "reportPage"
    readonly property ReportPageController ctrl: root.controller as ReportPageController
    property bool tablet: false

    function kindAt(index: int): string {
        const tabs = root.ctrl.tabs;
        return index >= 0 && index < tabs.length ? tabs[index].kind : "";
    }

    background: Rectangle {
        color: root.tablet ? AppColors.promotionActiveBackground : AppColors.white
    }

    header: KMTBackgroundAppBar {
        title: root.ctrl.title
    }

    Item {
        objectName: "reportBody"
        anchors.fill: parent
        visible: root.ctrl.isInitTabs

        // On tablets the tabs stand in a raised card; on phones the bar is bare.
        ReportRaisedCard {
            id: barCard
            objectName: "reportTabCard"
            x: root.tablet ? 20 : 0
            y: root.tablet ? 20 : 0
            width: parent.width - (root.tablet ? 40 : 0)
            height: tabBar.height
            borderRadius: root.tablet ? 4 : 0
            getShadow: root.tablet

            TabBar {
                id: tabBar
                objectName: "reportTabBar"
                width: parent.width
                currentIndex: root.ctrl.currentTab
                onCurrentIndexChanged: root.ctrl.currentTab = tabBar.currentIndex
                background: Item {}
                Repeater {
                    model: root.ctrl.tabs
                    delegate: TabButton {
                        id: tabButton
                        required property var modelData
                        required property int index
                        objectName: "reportTab_" + tabButton.index
                        // At least a fifth of the screen; a long label shrinks rather than
                        // pushing the last tabs out of reach.
                        width: Math.max(root.width / 5, Math.min(implicitWidth, root.width / 4))
                        topPadding: 12
                        bottomPadding: 12
                        contentItem: Text {
                            objectName: "reportTabLabel_" + tabButton.index
                            text: tabButton.modelData.label
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: AppDimens.fontSmall
                            font.bold: true
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: AppDimens.fontSize10
                            elide: Text.ElideRight
                            color: tabButton.checked ? AppColors.primaryDark : AppColors.tabInactive
                        }
                        background: Rectangle {
                            color: "transparent"
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 2
                                visible: tabButton.checked
                                color: AppColors.primary
                            }
                        }
                    }
                }
            }
        }

        Item {
            id: views
            anchors.top: barCard.bottom
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            width: parent.width
            readonly property string kind: root.kindAt(root.ctrl.currentTab)

            // Tablets and desktops. Each view is made once the tabs (and the controllers they
            // draw) are ready, and only for its layout.
            Repeater {
                model: root.ctrl.isInitTabs && root.tablet ? 1 : 0
                delegate: ReportFinanceW {
                    objectName: "reportFinanceTab"
                    anchors.fill: parent
                    visible: views.kind === "finance"
                    page: root.ctrl
                }
            }
            Repeater {
                model: root.ctrl.isInitTabs && root.tablet ? 1 : 0
                delegate: ReportBillInvoiceW {
                    objectName: "reportBillTab"
                    anchors.fill: parent
                    visible: views.kind === "bill"
                    page: root.ctrl
                }
            }
            Repeater {
                model: root.ctrl.isInitTabs && root.tablet ? 1 : 0
                delegate: ReportInventoryW {
                    objectName: "reportInventoryTab"
                    anchors.fill: parent
                    visible: views.kind === "inventory"
                    controller: root.ctrl.inventory
                }
            }

            // Phones: the home charts in full mode.
            Repeater {
                model: root.ctrl.isInitTabs && !root.tablet ? 1 : 0
                delegate: ReportFinancePhone {
                    objectName: "reportFinancePhoneTab"
                    anchors.fill: parent
                    visible: views.kind === "finance"
                    page: root.ctrl
                }
            }
            Repeater {
                model: root.ctrl.isInitTabs && !root.tablet ? 1 : 0
                delegate: Flickable {
                    id: billTab
                    objectName: "reportBillPhoneTab"
                    anchors.fill: parent
                    visible: views.kind === "bill"
                    contentHeight: billChart.implicitHeight + 24
                    clip: true
                    HomeBillChart {
                        id: billChart
                        x: 12
                        y: 12
                        width: billTab.width - 24
                        controller: root.ctrl.flat
                        simpleMode: false
                        filterController: root.ctrl.filter
                        onCreateBill: root.ctrl.createBill()
                    }
                }
            }
            Repeater {
                model: root.ctrl.isInitTabs && !root.tablet ? 1 : 0
                delegate: HomePieChartWrapper {
                    objectName: "reportInvoicePhoneTab"
                    x: 12
                    y: 12
                    width: views.width - 24
                    visible: views.kind === "invoice"
                    controller: root.ctrl.pie
                    simpleMode: false
                    filterController: root.ctrl.filter
                    onViewAll: root.ctrl.viewAllInvoices()
                }
            }
            Repeater {
                model: root.ctrl.isInitTabs && !root.tablet ? 1 : 0
                delegate: ReportInventoryCommonStatsPage {
                    objectName: "reportInventoryPhoneTab"
                    x: 12
                    width: views.width - 12
                    height: views.height
                    visible: views.kind === "inventory"
                    controller: root.ctrl.inventory
                }
            }
        }
    }
}
