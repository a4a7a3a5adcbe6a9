pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Invoice

// The invoice list on tablets and desktops, 7 : 3: the status list and the list column on the
// left, the tapped invoice's detail in the pane on the right.
BaseView {
    id: root
    objectName: "listInvoicePageW"
    readonly property InvoicesCtrl ctrl: root.controller as InvoicesCtrl
    property Item detailPage: null

    function showDetail(id: real) {
        if (root.detailPage !== null)
            Navigator.release(root.detailPage);
        root.detailPage = id === 0 ? null : Navigator.embed(root.ctrl.detailRoute, pane, {
            id: id
        });
    }

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: qsTrId("home_labelBilvanto")
    }

    Connections {
        target: root.ctrl
        function onDetailRequested(id: real) {
            root.showDetail(id);
        }
        function onShownIdChanged() {
            if (root.ctrl.shownId === 0)
                root.showDetail(0);
        }
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl

        Row {
            anchors.fill: parent

            Item {
                width: parent.width * 7 / 10
                height: parent.height

                Rectangle {
                    id: statusList
                    objectName: "invoiceStatusList"
                    x: 8
                    y: 8
                    width: 200
                    height: statusColumn.implicitHeight
                    radius: 8
                    color: AppColors.white

                    Column {
                        id: statusColumn
                        width: parent.width
                        Repeater {
                            model: root.ctrl.tabs
                            delegate: Item {
                                id: entry
                                required property var modelData
                                required property int index
                                readonly property bool current: entry.modelData.status === root.ctrl.tabStatus
                                objectName: "invoiceStatusEntry_" + entry.index
                                width: statusColumn.width
                                height: 56
                                Row {
                                    anchors.fill: parent
                                    anchors.margins: 8
                                    spacing: 8
                                    KMTIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: ["clear_all", "upload", "check_circle_outline", "cancel"][entry.index]
                                        size: AppDimens.fontMedium
                                        color: entry.current ? AppColors.primary : AppColors.black
                                    }
                                    ThemeText {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: parent.width - 2 * AppDimens.fontMedium - 16
                                        text: qsTrId(entry.modelData.label)
                                        color: entry.current ? AppColors.primary : AppColors.black
                                        maximumLineCount: 2
                                        wrapMode: Text.Wrap
                                        elide: Text.ElideRight
                                        textStyle: Theme.BodyMedium
                                    }
                                    KMTIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: "arrow_forward_ios"
                                        size: AppDimens.fontMedium
                                        color: entry.current ? AppColors.primary : AppColors.black
                                    }
                                }
                                KMTDivider {
                                    anchors.bottom: parent.bottom
                                    width: parent.width
                                    visible: entry.index < 3
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.ctrl.selectTab(entry.index)
                                }
                            }
                        }
                    }
                }

                InvoiceListBody {
                    anchors.left: statusList.right
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: 8
                    ctrl: root.ctrl
                    tablet: true
                }
            }

            Item {
                id: pane
                objectName: "invoiceDetailPane"
                width: parent.width * 3 / 10
                height: parent.height

                ThemeText {
                    objectName: "invoiceNoDetail"
                    anchors.centerIn: parent
                    width: parent.width - 24
                    visible: root.detailPage === null
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTrId("invoice_messegeNotifi")
                    textStyle: Theme.BodyLarge
                }
            }
        }

        FilterSheetHost {
            ctrl: root.ctrl
            tablet: true
        }
    }
}
