pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.PrintConfig

// The printer list on tablets and desktops: the list on the left (3 parts of the width) and the
// tapped printer's form on the right (2 parts), a hint until a printer is tapped.
BaseView {
    id: root

    readonly property ListPrinterCtrl ctrl: root.controller as ListPrinterCtrl

    objectName: "listPrinterPageW"

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        objectName: "listPrinterAppBar"
        width: root.width
        title: "printerSetting_listPrinter"
    }

    Row {
        anchors.fill: parent

        PrinterList {
            objectName: "listPrinterPane"
            width: parent.width * 3 / 5
            height: parent.height
            ctrl: root.ctrl
        }
        DetailPrinterPage {
            objectName: "detailPrinterPane"
            width: parent.width * 2 / 5
            height: parent.height
            controller: root.ctrl.detailPrinterCtrl
        }
    }
}
