pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Setting

// The device-name sheet "Thông tin thiết bị" over the page that opened it, at full size: the name
// to register, the registration the company holds, "Đăng ký" or "Cập nhật". Every way out of the
// sheet (a tap beside it, its drag, its close button, "Thoát", the back key and Esc) goes back
// without a result.
SheetPage {
    id: root

    required property BaseController controller
    readonly property DeviceNameCtrl ctrl: root.controller as DeviceNameCtrl
    readonly property bool registered: root.ctrl.companyDeviceCode.length > 0

    objectName: "deviceNamePage"

    sheet.title: "device_deviceInfo"
    sheet.boxName: "deviceNameSheet"

    Item {
        width: parent.width
        height: parent.height

        Flickable {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: actions.top
            anchors.margins: 16
            contentHeight: body.implicitHeight
            clip: true

            ColumnLayout {
                id: body

                width: parent.width
                spacing: 16

                KMTInputWithLabel {
                    id: nameInput
                    objectName: "deviceNameInput"
                    Layout.fillWidth: true
                    labelModel: KMTInputLabelModel {
                        label: "device_inputDeviceName"
                        isValidate: true
                    }
                    textModel: KMTInputTextModel {
                        textController: root.ctrl.deviceNameController
                        autoFocus: true
                        iconNextInputAction: KMTInputTextModel.Done
                        // Outlined below instead of the shared underline.
                        borderless: true
                        contentPadding: 12
                        // Only a blank field is refused, and only by sending nothing.
                        validator: () => ""
                        nextCallback: () => root.ctrl.getDeviceInfo()
                    }

                    // The name field's outline, rounded 12.
                    Rectangle {
                        objectName: "deviceNameOutline"
                        parent: nameInput.input.field
                        anchors.fill: parent
                        radius: 12
                        color: "transparent"
                        border.width: 1
                        border.color: nameInput.input.field.activeFocus ? AppColors.primary : AppColors.divider
                    }
                }

                Label {
                    objectName: "deviceNameHelp"
                    Layout.fillWidth: true
                    visible: !root.registered
                    wrapMode: Text.Wrap
                    text: qsTrId("device_deviceHelp")
                    font.pixelSize: AppDimens.fontSmall
                    color: AppColors.textSecondary
                }

                KMTCardBase {
                    objectName: "deviceNameCard"
                    Layout.fillWidth: true
                    Layout.preferredHeight: cardColumn.implicitHeight + 24
                    visible: root.registered

                    ColumnLayout {
                        id: cardColumn

                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 8

                        Label {
                            text: qsTrId("device_deviceNameInfo")
                            font.pixelSize: AppDimens.fontMedium
                            font.bold: true
                            color: AppColors.textPrimary
                        }

                        Repeater {
                            model: [
                                {
                                    name: "deviceNameTaxCode",
                                    label: "order_taxCodeCustomerOrder",
                                    value: root.ctrl.companyTaxCode
                                },
                                {
                                    name: "deviceNameName",
                                    label: "device_deviceName",
                                    value: root.ctrl.companyDeviceName
                                },
                                {
                                    name: "deviceNameCode",
                                    label: "config_deviceCode",
                                    value: root.ctrl.companyDeviceCode
                                }
                            ]

                            delegate: ColumnLayout {
                                id: line

                                required property var modelData
                                required property int index

                                Layout.fillWidth: true
                                spacing: 8

                                KMTDivider {
                                    Layout.fillWidth: true
                                    visible: line.index > 0
                                }

                                RowLayout {
                                    Layout.fillWidth: true
                                    Label {
                                        Layout.preferredWidth: cardColumn.width / 3
                                        text: qsTrId(line.modelData.label)
                                        font.pixelSize: AppDimens.fontSmall
                                        color: AppColors.textSecondary
                                    }
                                    Label {
                                        objectName: line.modelData.name
                                        Layout.fillWidth: true
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        text: line.modelData.value
                                        font.pixelSize: AppDimens.fontSmall
                                        color: AppColors.textPrimary
                                    }
                                }
                            }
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
            anchors.margins: 16
            spacing: 12

            KMTElevatedButton {
                objectName: "deviceNameEsc"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                visible: root.registered
                title: "label_esc"
                isOutline: true
                color: AppColors.white
                textColor: AppColors.primary
                onPressed: root.requestBack()
            }

            KMTElevatedButton {
                objectName: "deviceNameSubmit"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                title: root.registered ? "label_update" : "label_registerTitle"
                isLoading: root.ctrl.isSaving
                onPressed: root.ctrl.getDeviceInfo()
            }
        }

        BuildLoadingOverlay {
            anchors.fill: parent
            controller: root.ctrl
        }
    }
}
