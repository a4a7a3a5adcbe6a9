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
BaseView {
    id: root

    readonly property ListPrinterCtrl ctrl: root.controller as ListPrinterCtrl
    // The tablet form is ListPrinterBottomSheetW.qml: a centred box.
    property bool tablet: false
    readonly property bool hasPrinters: root.ctrl.listItem.count > 0

    objectName: "listPrinterSheet"

    background: null
    readonly property bool carriesASheet: true
    StackView.onActivated: {
        if (!sheet.opened)
            sheet.open();
    }

    BottomSheetFrame {
        id: sheet

        boxName: "listPrinterSheetBox"
        title: "printer_printer"
        tablet: root.tablet
        isMiniSize: !root.tablet
        miniSizeHeight: sheet.areaHeight / 1.8
        maxWidth: root.tablet ? sheet.areaWidth / 3 : -1
        onClosed: {
            if (root.StackView.status === StackView.Active)
                root.requestBack();
        }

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
}
