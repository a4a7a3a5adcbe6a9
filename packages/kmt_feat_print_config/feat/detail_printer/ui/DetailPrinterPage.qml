pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.PrintConfig

// "Chi tiết máy in": one printer's name, IP address (LAN printers only), kind and paper size,
// with update and delete. The phone page, and the right pane of the tablet printer list, where it
// holds a hint until a printer is tapped.
BaseView {
    id: root

    readonly property DetailPrinterCtrl ctrl: root.controller as DetailPrinterCtrl
    readonly property bool tablet: root.ctrl ? root.ctrl.tablet : false
    readonly property bool showForm: root.ctrl !== null && (!root.tablet || root.ctrl.hasPrinter)

    objectName: "detailPrinterPage"

    background: Rectangle {
        color: AppColors.background
    }

    // The back key and Esc take the arrow's way, not straight off the stack.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        root.ctrl.close();
        return true;
    }

    header: KMTBackgroundAppBar {
        objectName: "detailPrinterAppBar"
        width: root.width
        title: root.ctrl && root.ctrl.hasPrinter ? "printerSetting_detailPrinter" : ""
        backButton: !root.tablet

        RoundButton {
            objectName: "detailPrinterDelete"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: root.ctrl !== null && root.ctrl.hasPrinter
            enabled: root.ctrl !== null && !root.ctrl.saving
            width: 36
            height: 36
            flat: true
            background: Rectangle {
                radius: 18
                color: AppColors.white
            }
            contentItem: KMTIcon {
                name: "delete"
                color: AppColors.primary
                size: AppDimens.fontBiggest
            }
            onClicked: {
                if (TapGuard.tryTap("detailPrinterDelete"))
                    root.ctrl.deletePrinter();
            }
        }
    }

    Connections {
        target: root.ctrl
        function onFormErrorsChanged() {
            nameField.input.errorText = root.ctrl.errorOf("name");
            if (ipField.visible)
                ipField.input.errorText = root.ctrl.errorOf("ipAddress");
        }
    }

    Text {
        objectName: "detailPrinterHint"
        visible: !root.showForm
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTrId("printerSetting_clickPrinterToSeeDetail")
        font.family: Theme.bodyMedium.family
        font.pixelSize: AppDimens.fontMedium
        color: AppColors.textSecondary
    }

    Item {
        objectName: "detailPrinterForm"
        anchors.fill: parent
        visible: root.showForm

        Flickable {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: buttons.top
            anchors.margins: 12
            contentHeight: card.height
            clip: true

            Rectangle {
                id: card
                width: parent.width
                height: form.implicitHeight + 24
                radius: 8
                color: AppColors.white

                Column {
                    id: form
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 12

                    KMTInputWithLabel {
                        id: nameField
                        objectName: "detailPrinterName"
                        width: parent.width
                        labelModel: KMTInputLabelModel {
                            label: "printerSetting_printerName"
                            isValidate: true
                        }
                        textModel: KMTInputTextModel {
                            textController: root.ctrl ? root.ctrl.nameController : null
                            hintText: "printerSetting_printerNameHint"
                        }
                    }
                    KMTInputWithLabel {
                        id: ipField
                        objectName: "detailPrinterIp"
                        width: parent.width
                        visible: root.ctrl !== null && root.ctrl.printerType === 1
                        labelModel: KMTInputLabelModel {
                            label: "printerSetting_ipAddress"
                            isValidate: true
                        }
                        textModel: KMTInputTextModel {
                            textController: root.ctrl ? root.ctrl.ipAddressController : null
                            hintText: "printerSetting_ipAddressHint"
                            // The controller checks the address when the update is pressed.
                            validator: text => ""
                        }
                    }
                    Text {
                        objectName: "detailPrinterType"
                        width: parent.width
                        text: qsTrId("printerSetting_printerType") + ": " + (root.ctrl ? qsTrId(root.ctrl.printerTypeTitle) : "")
                        font.family: Theme.bodyMedium.family
                        font.pixelSize: AppDimens.fontSmall
                        color: AppColors.textPrimary
                    }
                    Text {
                        width: parent.width
                        text: qsTrId("printerSetting_paperSize")
                        font.family: Theme.bodyMedium.family
                        font.pixelSize: AppDimens.fontSmall
                        font.bold: true
                        color: AppColors.textSecondary
                    }
                    Row {
                        id: detailPrinterPaperSizes
                        // The two sizes share the width: a radio row sized by nothing shows its mark alone.
                        width: parent.width
                        spacing: 8

                        KMTRadioButton {
                            objectName: "detailPrinterK58"
                            width: (detailPrinterPaperSizes.width - detailPrinterPaperSizes.spacing) / 2
                            title: "printerSetting_k58"
                            selected: root.ctrl !== null && root.ctrl.pageSize === 0
                            onTapped: root.ctrl.changePaperSize(0)
                        }
                        KMTRadioButton {
                            objectName: "detailPrinterK80"
                            width: (detailPrinterPaperSizes.width - detailPrinterPaperSizes.spacing) / 2
                            title: "printerSetting_k80"
                            selected: root.ctrl !== null && root.ctrl.pageSize === 1
                            onTapped: root.ctrl.changePaperSize(1)
                        }
                    }
                }
            }
        }

        KMTMultiButton {
            id: buttons
            objectName: "detailPrinterButtons"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            isShowSecond: !root.tablet
            secondTitle: "printerSetting_cancel"
            title: "printerSetting_update"
            enabled: root.ctrl !== null && !root.ctrl.saving
            onSecondPressed: root.ctrl.close()
            onPressed: {
                if (TapGuard.tryTap("detailPrinterUpdate"))
                    root.ctrl.updatePrinter();
            }
        }
    }
}
