// No "ComponentBehavior: Bound" here: Qt 6.4's ListView does not create the header or footer of
// a bound component ("Component is not ready"). The parts reach the list through ListView.view.
import QtQuick
import Kmt.Feat.Bill

// The order panel's one list: the header (customer, buyer, delivery type), a row per shown cart
// line, and the footer (figures, date and note) scroll together.
ListView {
    id: root
    required property CreateOrderCtrlImp ctrl
    property bool tablet: false

    // A line's kitchen chip was tapped.
    signal kitchenInfoAsked(var view)

    objectName: "orderLines"
    clip: true
    spacing: 4
    boundsBehavior: Flickable.StopAtBounds
    model: root.ctrl.cartModel
    header: CreateOrderPanelHeader {
        width: ListView.view.width
        ctrl: (ListView.view as OrderPanelList).ctrl
        tablet: (ListView.view as OrderPanelList).tablet
    }
    delegate: OrderLineItem {
        width: ListView.view.width
        ctrl: (ListView.view as OrderPanelList).ctrl
        onKitchenInfoAsked: view => (ListView.view as OrderPanelList).kitchenInfoAsked(view)
    }
    footer: CreateOrderPanelFooter {
        width: ListView.view.width
        ctrl: (ListView.view as OrderPanelList).ctrl
        tablet: (ListView.view as OrderPanelList).tablet
    }
}
