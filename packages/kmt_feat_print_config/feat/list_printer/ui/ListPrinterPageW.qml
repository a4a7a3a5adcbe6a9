pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.PrintConfig

// The printer list on tablets and desktops: the list on the left (3 parts of the width) and the
// printer's detail on the right (2 parts), which holds a hint until printers can be edited here.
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
        onBackPressed: root.requestBack()
    }

    Row {
        anchors.fill: parent

        PrinterList {
            objectName: "listPrinterPane"
            width: parent.width * 3 / 5
            height: parent.height
            ctrl: root.ctrl
        }
        Item {
            objectName: "detailPrinterPane"
            width: parent.width * 2 / 5
            height: parent.height

            Text {
                objectName: "detailPrinterHint"
                anchors.centerIn: parent
                width: parent.width - 32
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTrId("printerSetting_detailHint")
                font.family: Theme.bodyMedium.family
                font.pixelSize: AppDimens.fontMedium
                color: AppColors.textSecondary
            }
        }
    }
}
