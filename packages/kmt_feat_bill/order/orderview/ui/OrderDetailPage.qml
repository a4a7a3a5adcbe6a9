pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// One bill: the header (status, customer, payment method, code and date, table), a card per
// line, the money block and the action bar with its menu by status (an offline order: new order
// and reprint).
BaseView {
    id: root
    objectName: "orderDetailPage"

    readonly property OrderDetailCtrl ctrl: root.controller as OrderDetailCtrl
    property bool tablet: false
    readonly property var bill: root.ctrl.bill
    readonly property bool acting: "billAction" in root.ctrl.busy
    readonly property bool failed: root.ctrl.loadError !== "" && root.bill.code === ""

    // The arrow, the back key and Esc wait while a completion, a payment or a cancel of the bill
    // runs: leaving closes the controller, which cancels its requests, so a cancel the server may
    // already hold would never print the kitchen's notice, and no action would say how it went.
    function requestBack(): bool {
        if (root.acting || root.backGestureActive)
            return false;
        root.backRequested();
        return true;
    }

    background: Rectangle {
        color: AppColors.lightGrey
    }

    header: KMTBackgroundAppBar {
        objectName: "orderDetailAppBar"
        width: root.width
        title: "bills_detailHeader"
        backButton: !root.tablet
    }

    ThemeText {
        objectName: "detailLoadError"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: root.failed
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.ctrl.loadError
        color: AppColors.failure
    }

    BaseShimmerLoading {
        anchors.fill: parent
        anchors.leftMargin: root.tablet ? 8 : 0
        anchors.rightMargin: root.tablet ? 8 : 0
        controller: root.ctrl
        visible: !root.failed

        Column {
            anchors.fill: parent
            anchors.topMargin: root.tablet ? 8 : 0

            // The header, the line cards and the money block scroll together, clamped at both ends.
            Flickable {
                objectName: "detailLines"
                width: parent.width
                height: parent.height - actionCard.height
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentHeight: content.implicitHeight

                // A divider 12 in from both sides stands between the header, each line card and
                // the money block.
                Column {
                    id: content
                    width: parent.width

                    OrderDetailHeader {
                        width: content.width
                        ctrl: root.ctrl
                        bill: root.bill
                    }
                    KMTDivider {
                        objectName: "detailHeaderDivider"
                        width: content.width
                        indent: 12
                        endIndent: 12
                    }
                    Repeater {
                        model: root.ctrl.lines
                        delegate: OrderDetailLine {
                            id: detailLine
                            width: content.width
                            onKitchenInfoAsked: {
                                kitchenInfo.productName = detailLine.productName;
                                kitchenInfo.unit = detailLine.unit;
                                kitchenInfo.imageUrl = detailLine.imageUrl;
                                kitchenInfo.toppingsText = detailLine.toppings;
                                kitchenInfo.amount = detailLine.kitchenAmount;
                                kitchenInfo.processingQuantity = detailLine.processingQuantity;
                                kitchenInfo.processedQuantity = detailLine.processedQuantity;
                                kitchenInfo.deliveredQuantity = detailLine.deliveredQuantity;
                                kitchenSheet.open();
                            }
                        }
                    }
                    OrderDetailMoney {
                        width: content.width
                        ctrl: root.ctrl
                        bill: root.bill
                    }
                }
            }

            ContainerComponent {
                id: actionCard
                width: parent.width
                height: 66
                color: AppColors.white
                bottomRadius: 8

                OrderDetailActions {
                    anchors.fill: parent
                    anchors.topMargin: 8
                    tablet: root.tablet
                    ctrl: root.ctrl
                    bar: root.ctrl.actionBar
                    acting: root.acting
                }
            }
        }
    }

    // The kitchen detail of the line whose chip was tapped.
    KMTBottomSheet {
        id: kitchenSheet
        title: qsTrId("order_productInfoTitle")
        tablet: root.tablet
        isMiniSize: true

        KitchenProductInfo {
            id: kitchenInfo
            width: kitchenSheet.width - 16
        }
    }
}
