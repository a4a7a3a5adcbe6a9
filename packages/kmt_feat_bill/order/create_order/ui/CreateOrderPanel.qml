import QtQuick
import Kmt.Feat.Bill

// The order panel: customer, buyer, delivery type, then the order's lines.
ListView {
    id: root
    required property CreateOrderCtrlImp ctrl
    property bool tablet: false

    objectName: "orderPanel"
    clip: true
    model: root.ctrl.cartModel
    spacing: 4
    delegate: OrderLineItem {
        width: ListView.view.width
        ctrl: root.ctrl
    }

    header: panelHeader
    footer: panelFooter

    Component {
        id: panelHeader
        CreateOrderPanelHeader {
            width: root.width
            ctrl: root.ctrl
            tablet: root.tablet
        }
    }
    Component {
        id: panelFooter
        CreateOrderPanelFooter {
            width: root.width
            ctrl: root.ctrl
        }
    }
}
