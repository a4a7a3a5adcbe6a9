pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core

// The date-filter sheet: the range with its two date buttons and "Tùy chọn", the past and the
// suggested presets, and "Bỏ lọc" / "Áp dụng". Opened by DateFilterManager.pickTime; the
// controller decides what it returns.
SheetPage {
    id: root

    required property DateFilterController controller

    objectName: "dateFilterPage"
    // The tablet form is DateFilterPageW.qml: the route picks the page per layout.
    tablet: false

    // The shared sheet frame: at the bottom on phones, a centred box at most half the screen wide
    // on tablets and desktops. Closing it any other way than by an action (a tap beside it, the
    // close button, Esc) dismisses the filter without a result.
    sheet.boxName: "dateFilterSheetBox"
    sheet.title: "filterInvoice_filterInvoice"
    sheet.isMiniSize: true
    sheet.miniSizeHeight: column.implicitHeight + actions.implicitHeight + 48
    sheet.paddingBox: 16

    Item {
        objectName: "dateFilterSheet"
        width: parent.width
        height: parent.height

        Flickable {
            anchors.fill: parent
            anchors.bottomMargin: actions.height + 24
            contentHeight: column.implicitHeight
            clip: true

            ColumnLayout {
                id: column

                width: parent.width
                spacing: 16

                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        Layout.fillWidth: true
                        text: qsTrId("filterInvoice_timeText")
                        font.pixelSize: AppDimens.fontMedium
                        font.bold: true
                        color: AppColors.textPrimary
                    }
                    Label {
                        objectName: "dateFilterClear"
                        visible: root.controller.hasAnyDate
                        text: qsTrId("filterInvoice_delete")
                        color: AppColors.primary
                        font.pixelSize: AppDimens.fontSmall
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.controller.clearDate()
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    DateOptionButton {
                        objectName: "dateFilterFromDate"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        caption: "filterInvoice_fromDateText"
                        date: root.controller.fromDate
                        onPressedDate: {
                            picker.target = "from";
                            picker.openAt(root.controller.fromPickerInitial(), root.controller.pickerEarliest(), root.controller.fromPickerLatest());
                        }
                    }
                    DateOptionButton {
                        objectName: "dateFilterToDate"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        caption: "filterInvoice_toDateText"
                        date: root.controller.toDate
                        onPressedDate: {
                            picker.target = "to";
                            picker.openAt(root.controller.toPickerInitial(), root.controller.toPickerEarliest(), new Date(root.controller.pickerEarliest().getUTCFullYear() + 110, 0, 1));
                        }
                    }
                    AbstractButton {
                        id: customizeButton

                        objectName: "dateFilterCustomize"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: 56
                        text: qsTrId("filterInvoice_optional")
                        onClicked: customize.open()
                        contentItem: Label {
                            text: customizeButton.text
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

                ListDate {
                    objectName: "dateFilterPast"
                    Layout.fillWidth: true
                    title: "home_past"
                    models: root.controller.pastTimeFilterModels
                    tablet: root.tablet
                    onPicked: model => root.controller.pickTimeFilterModel(model)
                }

                ListDate {
                    objectName: "dateFilterSuggest"
                    Layout.fillWidth: true
                    title: "filterInvoice_suggestion"
                    models: root.controller.suggestTimeFilterModels
                    tablet: root.tablet
                    onPicked: model => root.controller.pickTimeFilterModel(model)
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

            // The shared guarded buttons: a second tap of one within 2 s is dropped, and the
            // sheet answers once whatever is tapped after its answer.
            OutlinedButton {
                objectName: "dateFilterRemove"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 40
                title: "filterInvoice_removeFilterText"
                textColor: AppColors.primary
                borderColor: AppColors.primary
                onPressed: root.controller.removeFilter()
            }
            FilledButton {
                id: applyButton

                objectName: "dateFilterApply"
                // Grey until both dates are set, yet always pressable.
                readonly property bool ready: root.controller.hasDate

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 40
                title: "filterInvoice_applyText"
                fontSize: AppDimens.fontSmall
                color: applyButton.ready ? AppColors.primary : AppColors.prefixIconColor
                onPressed: root.controller.apply()
            }
        }
    }

    DatePickerPopup {
        id: picker

        property string target

        objectName: "dateFilterPicker"
        onAccepted: picked => {
            if (picker.target === "from")
                root.controller.pickFromDate(picked);
            else
                root.controller.pickToDate(picked);
        }
    }

    // The customise sheet, in the frame's second layout: suggestions, months and quarters; a chip
    // closes it with that preset, closing it without one clears the chips' selection.
    BottomSheetFrame {
        id: customize

        property DateFilterModel chosen: null

        boxName: "dateFilterCustomizeBox"
        title: "filterInvoice_choiceTime"
        tablet: root.tablet
        isSecondDisplay: true
        isMiniSize: true
        miniSizeHeight: customizeColumn.implicitHeight + 16
        paddingBox: 16
        onAboutToShow: customize.chosen = null
        onClosed: root.controller.pickTimeFilterModel(customize.chosen)

        Flickable {
            objectName: "dateFilterCustomizeSheet"
            width: parent.width
            height: parent.height
            contentHeight: customizeColumn.implicitHeight
            clip: true

            ColumnLayout {
                id: customizeColumn

                width: parent.width
                spacing: 16

                Repeater {
                    model: [
                        {
                            title: "filterInvoice_suggestion",
                            models: root.controller.suggestTimeFilterModels
                        },
                        {
                            title: "filterInvoice_month",
                            models: root.controller.monthTimeFilterModels
                        },
                        {
                            title: "filterInvoice_quarter",
                            models: root.controller.quarterTimeFilterModels
                        }
                    ]

                    delegate: ListDate {
                        required property var modelData

                        Layout.fillWidth: true
                        title: modelData.title
                        models: modelData.models
                        tablet: root.tablet
                        onPicked: model => {
                            customize.chosen = model;
                            customize.close();
                        }
                    }
                }
            }
        }
    }
}
