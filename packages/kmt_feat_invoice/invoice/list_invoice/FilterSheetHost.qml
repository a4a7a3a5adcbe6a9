import QtQuick
import Kmt.Feat.Invoice

// Shows the filter sheet while the list holds its controller.
Loader {
    id: root

    required property InvoicesCtrl ctrl
    property bool tablet: false

    function update() {
        if (root.ctrl.filterCtrl !== null)
            root.setSource("../filter_invoice/FilterPage.qml", {
                ctrl: root.ctrl.filterCtrl,
                tablet: root.tablet
            });
        else
            root.source = "";
    }

    Component.onCompleted: root.update()

    Connections {
        target: root.ctrl
        function onFilterCtrlChanged() {
            root.update();
        }
    }
}
