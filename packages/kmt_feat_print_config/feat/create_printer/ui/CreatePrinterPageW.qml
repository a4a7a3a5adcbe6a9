pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.Feat.PrintConfig

// The printer wizard on tablets and desktops: the same body in a bottom sheet titled "Thêm mới
// máy in" over the printer list. Closing the sheet leaves the wizard.
BaseView {
    id: root

    readonly property CreatePrinterCtrl ctrl: root.controller as CreatePrinterCtrl

    objectName: "createPrinterSheet"

    background: null
    readonly property bool carriesASheet: true
    StackView.onActivated: {
        if (!sheet.opened)
            sheet.open();
    }

    BottomSheetFrame {
        id: sheet

        boxName: "createPrinterSheetBox"
        title: "printerSetting_addNewPrinter"
        tablet: true
        maxWidth: sheet.areaWidth / 2
        onClosed: {
            if (root.StackView.status === StackView.Active)
                root.requestBack();
        }

        CreatePrinterPage {
            width: parent.width
            height: sheet.areaHeight / 1.5
            controller: root.ctrl
            tablet: true
        }
    }
}
