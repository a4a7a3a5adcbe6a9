pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.Feat.PrintConfig

// The printer wizard on tablets and desktops: the same body in a bottom sheet titled "Thêm mới
// máy in" over the printer list. Closing the sheet leaves the wizard.
SheetPage {
    id: root

    required property BaseController controller
    readonly property CreatePrinterCtrl ctrl: root.controller as CreatePrinterCtrl

    objectName: "createPrinterSheet"
    tablet: true

    sheet.boxName: "createPrinterSheetBox"
    sheet.title: "printerSetting_addNewPrinter"
    sheet.maxWidth: root.sheet.areaWidth / 2

    CreatePrinterPage {
        width: parent.width
        height: root.sheet.areaHeight / 1.5
        controller: root.ctrl
        tablet: true
    }
}
