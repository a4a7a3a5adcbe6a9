pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.PrintConfig

// One template row's sheet, titled with the row's name: its content (editable rows; "#" breaks
// the line of the store's name), its font size, and for header and footer rows bold and the
// alignment. "Xác nhận" writes them into the row; the bold switch writes at once.
BottomSheetFrame {
    id: sheet

    required property AdjustModelCtrl ctrl

    boxName: "printConfigSheetBox"
    title: sheet.ctrl.sheetTitle
    maxWidth: sheet.tablet ? sheet.areaWidth / 3 : -1
    isFitContent: true

    onClosed: sheet.ctrl.dismissSheet()

    Connections {
        target: sheet.ctrl
        function onSheetChanged() {
            if (sheet.ctrl.editingRow >= 0)
                sheet.open();
            else
                sheet.close();
        }
    }

    Column {
        objectName: "printConfigSheet"
        width: parent.width
        padding: 16
        spacing: 12

        KMTInputWithLabel {
            objectName: "printConfigContent"
            width: parent.width - 32
            visible: sheet.ctrl.sheetEditable
            labelModel: KMTInputLabelModel {
                label: "configPrint_content"
            }
            textModel: KMTInputTextModel {
                textController: sheet.ctrl.contentController
            }
        }
        Text {
            objectName: "printConfigRecommend"
            visible: sheet.ctrl.sheetEditable && sheet.ctrl.sheetStoreName
            text: qsTrId("configPrint_recommendUse")
            font.pixelSize: AppDimens.fontSmall
            font.italic: true
            color: AppColors.failure
        }
        KMTInputWithLabel {
            objectName: "printConfigFontSize"
            width: parent.width - 32
            labelModel: KMTInputLabelModel {
                label: "configPrint_fontSize"
            }
            textModel: KMTInputTextModel {
                textController: sheet.ctrl.fontSizeController
                hintText: "configPrint_hintInputSizeText"
                inputFormatters: 1
                textInputType: Qt.ImhDigitsOnly
            }
        }
        KMTItemSwitch {
            objectName: "printConfigBold"
            width: parent.width - 32
            visible: !sheet.ctrl.sheetIsBody
            label: "configPrint_bold"
            value: sheet.ctrl.sheetBold
            onToggled: value => sheet.ctrl.setSheetBold(value)
        }
        Row {
            visible: !sheet.ctrl.sheetIsBody
            spacing: 8

            Repeater {
                model: ["configPrint_alignLeft", "configPrint_alignCenter", "configPrint_alignRight"]

                Rectangle {
                    id: chip

                    required property int index
                    required property string modelData

                    objectName: "printConfigAlign" + chip.index
                    width: chipText.implicitWidth + 24
                    height: 36
                    radius: 18
                    color: sheet.ctrl.sheetAlign === chip.index ? AppColors.primary : AppColors.white
                    border.width: 1
                    border.color: AppColors.primary

                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: qsTrId(chip.modelData)
                        font.pixelSize: AppDimens.fontSmall
                        color: sheet.ctrl.sheetAlign === chip.index ? AppColors.white : AppColors.primary
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: sheet.ctrl.setSheetAlign(chip.index)
                    }
                }
            }
        }
        KMTElevatedButton {
            objectName: "printConfigConfirm"
            width: parent.width - 32
            height: 44
            title: "configPrint_confirm"
            onPressed: sheet.ctrl.confirmSheet()
        }
    }
}
