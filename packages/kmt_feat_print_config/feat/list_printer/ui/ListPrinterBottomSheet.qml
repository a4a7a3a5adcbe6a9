pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.PrintConfig

// The printer picker "Kết nối máy in", a sheet over the preview: a tap on a printer closes it with
// that printer's connection; without printers, "Chưa có máy in nào" and "Thêm mới máy in".
// Closing it any other way picks nothing.
SheetPage {
    id: root

    required property BaseController controller
    readonly property ListPrinterCtrl ctrl: root.controller as ListPrinterCtrl
    readonly property bool hasPrinters: root.ctrl.listItem.count > 0

    objectName: "listPrinterSheet"
    // The tablet form is ListPrinterBottomSheetW.qml: a centred box.
    tablet: false

    sheet.boxName: "listPrinterSheetBox"
    sheet.title: "printer_printer"
    sheet.isMiniSize: !root.tablet
    sheet.miniSizeHeight: root.sheet.areaHeight / 1.8
    sheet.maxWidth: root.tablet ? root.sheet.areaWidth / 3 : -1

    Item {
        width: parent.width
        height: parent.height

        PrinterList {
            anchors.fill: parent
            visible: root.hasPrinters
            ctrl: root.ctrl
            showSearch: false
            showAdd: false
            showSeeMore: false
        }

        ColumnLayout {
            objectName: "listPrinterSheetEmpty"
            visible: !root.hasPrinters
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 16

            Text {
                objectName: "listPrinterSheetEmptyText"
                Layout.alignment: Qt.AlignHCenter
                text: qsTrId("printerSetting_printerEmpty")
                font.family: Theme.bodyMedium.family
                font.pixelSize: AppDimens.fontMedium
                color: AppColors.textPrimary
            }
            KMTElevatedButton {
                objectName: "listPrinterSheetAdd"
                Layout.fillWidth: true
                title: "printerSetting_addNewPrinter"
                onPressed: root.ctrl.addPrinter()
            }
        }
    }
}
