pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Feat.Bill

// The order panel: customer, buyer, delivery type, then the order's lines and its total.
Item {
    id: root
    required property CreateOrderCtrlImp ctrl
    property bool tablet: false

    objectName: "orderPanel"
    clip: true

    CreateOrderPanelHeader {
        id: panelHeader
        width: parent.width
        ctrl: root.ctrl
        tablet: root.tablet
    }

    ListView {
        id: lines
        objectName: "orderLines"
        anchors.top: panelHeader.bottom
        anchors.bottom: panelFooter.top
        width: parent.width
        clip: true
        spacing: 4
        model: root.ctrl.cartModel
        delegate: OrderLineItem {
            width: lines.width
            ctrl: root.ctrl
        }
    }

    CreateOrderPanelFooter {
        id: panelFooter
        anchors.bottom: parent.bottom
        width: parent.width
        ctrl: root.ctrl
    }
}
