pragma ComponentBehavior: Bound
import QtQuick
import Kmt.SharedDep
import Kmt.Feat.Bill

// The order panel: one list of the customer, buyer and delivery type, the order's lines, then its
// figures, date and note, scrolling together (on a phone every section has the room it needs);
// the action bar stays under it.
Item {
    id: root
    required property CreateOrderCtrlImp ctrl
    property bool tablet: false

    objectName: "orderPanel"
    clip: true

    OrderPanelList {
        id: lines
        anchors.top: parent.top
        anchors.bottom: actionBar.top
        width: parent.width
        ctrl: root.ctrl
        tablet: root.tablet
        onKitchenInfoAsked: view => {
            kitchenInfo.view = view;
            kitchenSheet.open();
        }
    }

    CreateOrderActionBar {
        id: actionBar
        anchors.bottom: parent.bottom
        width: parent.width
        ctrl: root.ctrl
        tablet: root.tablet
    }

    // The kitchen detail of the line whose chip was tapped.
    KMTBottomSheet {
        id: kitchenSheet
        objectName: "kitchenInfoSheet"
        title: qsTrId("order_productInfoTitle")
        tablet: root.tablet
        isMiniSize: true

        KitchenProductInfo {
            id: kitchenInfo
            property var view: ({})
            width: kitchenSheet.width - 16
            productName: kitchenInfo.view.productName ?? ""
            unit: kitchenInfo.view.unit ?? ""
            imageUrl: kitchenInfo.view.imageUrl ?? ""
            toppingsText: kitchenInfo.view.toppingsText ?? ""
            amount: kitchenInfo.view.kitchenAmount ?? 0
            processingQuantity: kitchenInfo.view.processingQuantity ?? 0
            processedQuantity: kitchenInfo.view.processedQuantity ?? 0
            deliveredQuantity: kitchenInfo.view.deliveredQuantity ?? 0
        }
    }
}
