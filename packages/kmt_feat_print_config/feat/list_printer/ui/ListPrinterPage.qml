pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.PrintConfig

// "Danh sách máy in" on phones: the search with the add button, then the store's printers; a
// card opens the printer's detail.
BaseView {
    id: root

    readonly property ListPrinterCtrl ctrl: root.controller as ListPrinterCtrl

    objectName: "listPrinterPage"

    background: Rectangle {
        color: AppColors.white
    }

    header: KMTBackgroundAppBar {
        objectName: "listPrinterAppBar"
        width: root.width
        title: "printerSetting_listPrinter"
    }

    PrinterList {
        anchors.fill: parent
        ctrl: root.ctrl
    }
}
