pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.PrintConfig

// The template editor of one print type: each row with its print check box, name, content and
// font size (the order time also with "In giờ"); a tap opens the row's sheet. "Lưu và xem mẫu"
// saves and shows the example ticket. Both layouts.
BaseView {
    id: root

    readonly property AdjustModelCtrl ctrl: root.controller as AdjustModelCtrl

    objectName: "adjustModelPage"

    background: Rectangle {
        color: AppColors.white
    }

    header: KMTBackgroundAppBar {
        objectName: "adjustModelAppBar"
        width: root.width
        title: root.ctrl.title
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl

        ListView {
            id: list

            objectName: "adjustModelList"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: saveButton.top
            clip: true
            model: root.ctrl.rows

            delegate: Item {
                id: entry

                required property int index
                required property string heading
                required property string name
                required property string content
                required property int fontSize
                required property bool isPrint
                required property bool isInvTime

                objectName: "adjustRow" + entry.index
                width: list.width
                height: column.implicitHeight + 16

                MouseArea {
                    anchors.fill: parent
                    onClicked: root.ctrl.openRow(entry.index)
                }

                Column {
                    id: column

                    x: 16
                    y: 8
                    width: parent.width - 32
                    spacing: 4

                    Text {
                        objectName: "adjustRowHeading"
                        visible: entry.heading !== ""
                        width: parent.width
                        text: entry.heading === "" ? "" : qsTrId(entry.heading).toUpperCase()
                        font.pixelSize: AppDimens.fontMedium
                        font.bold: true
                        color: AppColors.textPrimary
                    }
                    Row {
                        width: parent.width
                        spacing: 8

                        CheckBox {
                            objectName: "adjustRowPrint"
                            anchors.verticalCenter: parent.verticalCenter
                            checked: entry.isPrint
                            onToggled: root.ctrl.setRowPrint(entry.index, checked)
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 56
                            spacing: 2

                            Text {
                                objectName: "adjustRowName"
                                visible: entry.name.trim() !== ""
                                width: parent.width
                                wrapMode: Text.Wrap
                                text: entry.name
                                font.pixelSize: AppDimens.fontMedium
                                color: AppColors.textPrimary
                            }
                            Text {
                                objectName: "adjustRowContent"
                                visible: entry.content !== ""
                                width: parent.width
                                wrapMode: Text.Wrap
                                maximumLineCount: 5
                                elide: Text.ElideRight
                                text: entry.content
                                font.pixelSize: AppDimens.fontSmall
                                color: AppColors.textSecondary
                            }
                            KMTItemSwitch {
                                objectName: "adjustPrintHour"
                                visible: entry.isInvTime
                                width: parent.width
                                height: 40
                                label: "configPrint_printHour"
                                value: root.ctrl.isPrintHour
                                onToggled: value => root.ctrl.isPrintHour = value
                            }
                            Text {
                                objectName: "adjustRowFontSize"
                                width: parent.width
                                text: qsTrId("configPrint_fontSize") + ": " + entry.fontSize
                                font.pixelSize: AppDimens.fontSmall
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }
                KMTDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }
        }

        KMTElevatedButton {
            id: saveButton

            objectName: "adjustModelSave"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            height: 48
            title: "configPrint_previewAndSave"
            enabled: !root.ctrl.saving
            onPressed: {
                if (TapGuard.tryTap("adjustModelSave"))
                    root.ctrl.savePrintSetting();
            }
        }
    }

    PrintConfigBottomSheet {
        ctrl: root.ctrl
        tablet: root.width > 600
    }
}
