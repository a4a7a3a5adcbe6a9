pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core

// The date-filter sheet: the range with its two date buttons and "Tùy chọn", the past and the
// suggested presets, and "Bỏ lọc" / "Áp dụng". Opened by DateFilterManager.pickTime; the
// controller decides what it returns.
Page {
    id: root

    required property DateFilterController controller
    // The tablet form is DateFilterPageW.qml: the route picks the page per layout.
    property bool tablet: false

    signal backRequested

    function requestBack(): bool {
        root.backRequested();
        return true;
    }

    objectName: "dateFilterPage"
    focus: true
    Keys.onBackPressed: event => {
        event.accepted = true;
        root.requestBack();
    }

    background: Rectangle {
        color: AppColors.scrim
    }

    // A tap above the sheet dismisses it without a result.
    MouseArea {
        objectName: "dateFilterDismiss"
        anchors.fill: parent
        onClicked: root.requestBack()
    }

    Rectangle {
        id: sheet

        objectName: "dateFilterSheet"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.min(parent.height * 0.9, column.implicitHeight + actions.implicitHeight + 48)
        color: AppColors.white
        radius: 16

        // Taps on the sheet stay on it.
        MouseArea {
            anchors.fill: parent
        }

        Flickable {
            anchors.fill: parent
            anchors.margins: 16
            anchors.bottomMargin: actions.height + 24
            contentHeight: column.implicitHeight
            clip: true

            ColumnLayout {
                id: column

                width: parent.width
                spacing: 16

                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTrId("filterInvoice_filterInvoice")
                    font.pixelSize: AppDimens.fontBig
                    font.bold: true
                    color: AppColors.textPrimary
                }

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

                    component DateButton: AbstractButton {
                        id: dateButton

                        property string label
                        property string value

                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: 56
                        background: Rectangle {
                            radius: 8
                            border.width: 1
                            border.color: AppColors.divider
                            color: AppColors.white
                        }
                        contentItem: Column {
                            leftPadding: 8
                            topPadding: 6
                            spacing: 2
                            Label {
                                text: dateButton.label
                                font.pixelSize: AppDimens.fontSmallest
                                color: AppColors.textSecondary
                            }
                            Label {
                                text: dateButton.value === "" ? "--/--/----" : dateButton.value
                                font.pixelSize: AppDimens.fontSmall
                                color: AppColors.textPrimary
                            }
                        }
                    }

                    DateButton {
                        objectName: "dateFilterFromDate"
                        label: qsTrId("filterInvoice_fromDateText")
                        value: root.controller.fromDate
                        onClicked: {
                            picker.target = "from";
                            picker.openAt(root.controller.fromPickerInitial(), root.controller.pickerEarliest(), root.controller.fromPickerLatest());
                        }
                    }
                    DateButton {
                        objectName: "dateFilterToDate"
                        label: qsTrId("filterInvoice_toDateText")
                        value: root.controller.toDate
                        onClicked: {
                            picker.target = "to";
                            picker.openAt(root.controller.toPickerInitial(), root.controller.toPickerEarliest(), new Date(root.controller.pickerEarliest().getFullYear() + 110, 0, 1));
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
            anchors.margins: 16
            spacing: 12

            Button {
                objectName: "dateFilterRemove"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTrId("filterInvoice_removeFilterText")
                font.capitalization: Font.MixedCase
                flat: true
                onClicked: root.controller.removeFilter()
                background: Rectangle {
                    radius: 8
                    border.width: 1
                    border.color: AppColors.primary
                    color: AppColors.white
                }
            }
            Button {
                id: applyButton

                objectName: "dateFilterApply"
                // Grey until both dates are set, yet always pressable.
                readonly property bool ready: root.controller.hasDate

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTrId("filterInvoice_applyText")
                font.capitalization: Font.MixedCase
                onClicked: root.controller.apply()
                contentItem: Label {
                    text: applyButton.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: AppDimens.fontSmall
                    color: AppColors.white
                }
                background: Rectangle {
                    radius: 8
                    color: applyButton.ready ? AppColors.primary : AppColors.prefixIconColor
                }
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

    // The customise sheet: suggestions, months and quarters; a chip closes it with that preset,
    // closing it without one clears the chips' selection.
    Popup {
        id: customize

        property DateFilterModel chosen: null

        objectName: "dateFilterCustomizeSheet"
        modal: true
        parent: Overlay.overlay
        x: 0
        y: parent ? parent.height - height : 0
        width: parent ? parent.width : 0
        height: parent ? Math.min(parent.height * 0.9, customizeColumn.implicitHeight + 32) : 0
        padding: 16
        onAboutToShow: customize.chosen = null
        onClosed: root.controller.pickTimeFilterModel(customize.chosen)

        background: Rectangle {
            color: AppColors.white
            radius: 16
        }

        Flickable {
            anchors.fill: parent
            contentHeight: customizeColumn.implicitHeight
            clip: true

            ColumnLayout {
                id: customizeColumn

                width: parent.width
                spacing: 16

                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTrId("filterInvoice_choiceTime")
                    font.pixelSize: AppDimens.fontBig
                    font.bold: true
                    color: AppColors.textPrimary
                }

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
