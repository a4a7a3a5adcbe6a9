pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The bill filter sheet: the from and to dates (a picker each), the presets in a second sheet,
// and "Bỏ lọc" / "Áp dụng", which close it with the removal or the new query.
SheetPage {
    id: root

    required property BaseController controller
    readonly property FilterBillCtrl ctrl: root.controller as FilterBillCtrl
    // The preset ranges of the moment "Tùy chọn" was tapped: a sheet left open across midnight
    // offers the new day's ranges.
    property var allPresets: []

    objectName: "filterBillPage"
    tablet: false

    sheet.boxName: "filterBillSheetBox"
    sheet.title: "bills_filterInvoice"
    sheet.isMiniSize: true
    sheet.miniSizeHeight: column.implicitHeight + actions.implicitHeight + 48
    sheet.paddingBox: 16

    component DateBox: AbstractButton {
        id: box
        property string caption
        property string value
        implicitHeight: 56
        contentItem: Column {
            spacing: 4
            Label {
                width: box.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId(box.caption)
                font.pixelSize: AppDimens.fontSmall
                color: AppColors.textSecondary
            }
            Label {
                objectName: "value"
                width: box.width
                horizontalAlignment: Text.AlignHCenter
                // No date (an empty or a null text): the dashes.
                text: box.value && box.value !== "null" ? box.value : "--/--/----"
                font.pixelSize: AppDimens.fontMedium
                color: AppColors.textPrimary
            }
        }
    }

    Item {
        width: parent.width
        height: parent.height

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: qsTrId("bills_timeText")
                    font.pixelSize: AppDimens.fontMedium
                    font.bold: true
                    color: AppColors.textPrimary
                }
                Label {
                    objectName: "filterBillClear"
                    visible: root.ctrl.fromDateText !== "" || root.ctrl.toDateText !== ""
                    text: qsTrId("bills_delete")
                    color: AppColors.primary
                    font.pixelSize: AppDimens.fontSmall
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.ctrl.clearDates()
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 60
                radius: 8
                border.width: 1
                border.color: AppColors.divider
                color: AppColors.white

                RowLayout {
                    anchors.fill: parent
                    spacing: 0
                    DateBox {
                        objectName: "filterBillFromDate"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        caption: "bills_fromDateText"
                        value: root.ctrl.fromDateText
                        onClicked: {
                            const p = root.ctrl.fromPicker();
                            picker.target = "from";
                            picker.openAt(p.initial, p.minimum, p.maximum);
                        }
                    }
                    KMTVerticalDivider {
                        Layout.fillHeight: true
                    }
                    DateBox {
                        objectName: "filterBillToDate"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        caption: "bills_toDateText"
                        value: root.ctrl.toDateText
                        onClicked: {
                            const p = root.ctrl.toPicker();
                            picker.target = "to";
                            picker.openAt(p.initial, p.minimum, new Date(p.minimum.getFullYear() + 110, 0, 1));
                        }
                    }
                    KMTVerticalDivider {
                        Layout.fillHeight: true
                    }
                    AbstractButton {
                        id: optional
                        objectName: "filterBillOptional"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: 56
                        text: qsTrId("bills_optional")
                        onClicked: {
                            root.allPresets = root.ctrl.presets();
                            presets.open();
                        }
                        contentItem: Label {
                            text: optional.text
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: AppDimens.fontSmall
                            color: AppColors.primary
                        }
                    }
                }
            }
        }

        RowLayout {
            id: actions
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            spacing: 12

            KMTButtonBorder {
                objectName: "filterBillRemove"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                title: "bills_removeFilterText"
                onPressed: Navigator.back(root.ctrl.removeResult())
            }
            KMTElevatedButton {
                objectName: "filterBillApply"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 40
                title: "bills_applyText"
                // Grey until both dates are set, yet always pressable.
                color: root.ctrl.fromDateText !== "" && root.ctrl.toDateText !== "" ? AppColors.primary : AppColors.prefixIconColor
                onPressed: Navigator.back(root.ctrl.applyResult())
            }
        }
    }

    DatePickerPopup {
        id: picker
        property string target
        objectName: "filterBillPicker"
        onAccepted: picked => {
            if (picker.target === "from")
                root.ctrl.pickFromDate(picked);
            else
                root.ctrl.pickToDate(picked);
        }
    }

    BottomSheetFrame {
        id: presets

        boxName: "filterBillPresetBox"
        title: "bills_choiceTime"
        tablet: root.tablet
        isSecondDisplay: true
        isMiniSize: true
        miniSizeHeight: presetColumn.implicitHeight + 16
        paddingBox: 16

        Flickable {
            width: parent.width
            height: parent.height
            contentHeight: presetColumn.implicitHeight
            clip: true

            Column {
                id: presetColumn
                width: parent.width
                spacing: 12

                Repeater {
                    model: ["bills_suggestion", "bills_month", "bills_quarter"]
                    delegate: Column {
                        id: group
                        required property string modelData
                        width: presetColumn.width
                        spacing: 8
                        Label {
                            text: qsTrId(group.modelData)
                            font.bold: true
                            color: AppColors.textPrimary
                        }
                        Flow {
                            width: parent.width
                            spacing: 8
                            Repeater {
                                model: root.allPresets.filter(p => p.group === group.modelData)
                                delegate: KMTButtonBorder {
                                    id: chip
                                    required property var modelData
                                    objectName: "preset_" + chip.modelData.label
                                    height: 32
                                    title: chip.modelData.label
                                    onPressed: {
                                        root.ctrl.choosePreset(chip.modelData.from, chip.modelData.to);
                                        presets.close();
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
