pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.PrintConfig

// The printer wizard: the step indicator, the three steps side by side (only the buttons move
// between them), and "Huỷ bỏ"/"Quay lại" with "Tiếp tục"/"Hoàn tất". A page of its own on phones;
// the tablet form (CreatePrinterPageW.qml) puts the same body in a bottom sheet.
BaseView {
    id: root

    readonly property CreatePrinterCtrl ctrl: root.controller as CreatePrinterCtrl
    property bool tablet: false

    objectName: "createPrinterPage"

    background: Rectangle {
        color: AppColors.white
    }

    component StepTitle: Text {
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
        font.family: Theme.titleMedium.family
        font.pixelSize: AppDimens.fontBig
        font.bold: true
        color: AppColors.textPrimary
    }

    component TypeCard: Rectangle {
        id: card

        property string icon
        property string title
        property bool current: false
        property bool recommended: false

        signal tapped

        width: parent ? parent.width : 0
        height: 64
        radius: 8
        color: AppColors.white
        border.width: card.current ? 2 : 1
        border.color: card.current ? AppColors.primary : AppColors.lightGrey

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12

            KMTIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: card.icon
                color: AppColors.primary
                size: AppDimens.fontBiggest
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId(card.title)
                font.family: Theme.bodyMedium.family
                font.pixelSize: AppDimens.fontMedium
                color: AppColors.textPrimary
            }
            Rectangle {
                objectName: "createPrinterRecommend"
                anchors.verticalCenter: parent.verticalCenter
                visible: card.recommended
                width: badge.implicitWidth + 12
                height: badge.implicitHeight + 6
                radius: 4
                color: AppColors.primary

                Text {
                    id: badge
                    anchors.centerIn: parent
                    text: qsTrId("printerSetting_recommend")
                    font.pixelSize: AppDimens.fontSmallest
                    color: AppColors.white
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: card.tapped()
        }
    }

    Item {
        id: body

        anchors.fill: parent

        // The step indicator: circles 1, 2, 3 on a line; the current and earlier steps highlighted.
        Item {
            id: indicator

            objectName: "createPrinterIndicator"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            height: 32

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                width: parent.width - 32
                height: 2
                color: AppColors.lightGrey
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                width: (parent.width - 32) * root.ctrl.currentStep / 2
                height: 2
                color: AppColors.primary
            }
            Repeater {
                model: 3

                Rectangle {
                    id: circle

                    required property int index

                    objectName: "createPrinterStep" + (circle.index + 1)
                    x: circle.index * (indicator.width - 32) / 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    radius: 16
                    color: circle.index <= root.ctrl.currentStep ? AppColors.primary : AppColors.lightGrey

                    Text {
                        anchors.centerIn: parent
                        text: String(circle.index + 1)
                        font.pixelSize: AppDimens.fontSmall
                        font.bold: true
                        color: AppColors.white
                    }
                }
            }
        }

        Item {
            id: pages

            objectName: "createPrinterPages"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: indicator.bottom
            anchors.bottom: buttons.top
            anchors.topMargin: 8
            clip: true

            Row {
                x: -root.ctrl.currentStep * pages.width
                height: pages.height

                Behavior on x {
                    NumberAnimation {
                        duration: 300
                        easing.type: Easing.InOutQuad
                    }
                }

                // Step 1: the connection kind.
                Column {
                    objectName: "createPrinterStep1Page"
                    width: pages.width
                    padding: 16
                    spacing: 16

                    StepTitle {
                        width: pages.width - 32
                        text: qsTrId("printerSetting_selectPrinterType")
                    }
                    TypeCard {
                        objectName: "createPrinterLan"
                        width: pages.width - 32
                        icon: "wifi"
                        title: "printerSetting_lan"
                        recommended: root.ctrl.bluetoothOffered
                        current: root.ctrl.printerType === 1
                        onTapped: root.ctrl.selectPrinterType(1)
                    }
                    KMTDivider {
                        width: pages.width - 32
                        visible: root.ctrl.bluetoothOffered
                    }
                    TypeCard {
                        objectName: "createPrinterBluetooth"
                        width: pages.width - 32
                        visible: root.ctrl.bluetoothOffered
                        icon: "bluetooth"
                        title: "printerSetting_bluetooth"
                        current: root.ctrl.printerType === 0
                        onTapped: root.ctrl.selectPrinterType(0)
                    }
                }

                // Step 2: the IP address, or the Bluetooth scan.
                Item {
                    width: pages.width
                    height: pages.height

                    Column {
                        objectName: "createPrinterStep2Lan"
                        visible: root.ctrl.printerType === 1
                        width: parent.width
                        padding: 16
                        spacing: 16

                        StepTitle {
                            width: pages.width - 32
                            text: qsTrId("printerSetting_enter_printer_ip_address")
                        }
                        KMTInputText {
                            objectName: "createPrinterIp"
                            width: pages.width - 32
                            // A comma typed at the end becomes a point: the keypad's decimal key.
                            commaFormatter: true
                            model: KMTInputTextModel {
                                textController: root.ctrl.ipAddressController
                                hintText: "printerSetting_ipAddressHint"
                                textInputType: Qt.ImhFormattedNumbersOnly
                            }
                        }
                        Rectangle {
                            objectName: "createPrinterGuide"
                            width: pages.width - 32
                            height: guide.implicitHeight + 24
                            radius: 8
                            color: AppColors.background

                            Column {
                                id: guide
                                x: 12
                                y: 12
                                width: parent.width - 24
                                spacing: 6

                                Text {
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    text: qsTrId("printerSetting_connectionGuideTitle")
                                    font.pixelSize: AppDimens.fontSmall
                                    font.bold: true
                                    color: AppColors.textPrimary
                                }
                                Repeater {
                                    model: ["printerSetting_connectionGuide1", "printerSetting_connectionGuide2", "printerSetting_connectionGuide3"]

                                    Text {
                                        id: guideLine

                                        required property string modelData

                                        width: guide.width
                                        wrapMode: Text.Wrap
                                        text: "• " + qsTrId(guideLine.modelData)
                                        font.pixelSize: AppDimens.fontSmall
                                        color: AppColors.textSecondary
                                    }
                                }
                            }
                        }
                    }

                    StepBluetoothWidget {
                        anchors.fill: parent
                        visible: root.ctrl.printerType === 0 && root.ctrl.scanCtrl !== null
                        ctrl: root.ctrl.scanCtrl
                    }
                }

                // Step 3: the name and the paper size.
                Column {
                    objectName: "createPrinterStep3Page"
                    width: pages.width
                    padding: 16
                    spacing: 16

                    StepTitle {
                        width: pages.width - 32
                        text: qsTrId("printerSetting_config_printer")
                    }
                    KMTInputWithLabel {
                        id: nameField
                        objectName: "createPrinterName"
                        width: pages.width - 32
                        labelModel: KMTInputLabelModel {
                            label: "printerSetting_printerName"
                            isValidate: true
                        }
                        textModel: KMTInputTextModel {
                            textController: root.ctrl.nameController
                            hintText: "printerSetting_printerNameHint"
                        }
                        Connections {
                            target: root.ctrl
                            function onNameErrorChanged() {
                                nameField.input.errorText = root.ctrl.nameError;
                            }
                        }
                    }
                    Text {
                        text: qsTrId("printerSetting_paperSize")
                        font.pixelSize: AppDimens.fontSmall
                        font.bold: true
                        color: AppColors.textSecondary
                    }
                    Row {
                        id: createPrinterPaperSizes
                        // The two sizes share the width: a radio row sized by nothing shows its mark alone.
                        width: pages.width - 32
                        spacing: 8

                        KMTRadioButton {
                            objectName: "createPrinterK58"
                            width: (createPrinterPaperSizes.width - createPrinterPaperSizes.spacing) / 2
                            title: "printerSetting_k58"
                            selected: root.ctrl.pageSize === 0
                            onTapped: root.ctrl.changePaperSize(0)
                        }
                        KMTRadioButton {
                            objectName: "createPrinterK80"
                            width: (createPrinterPaperSizes.width - createPrinterPaperSizes.spacing) / 2
                            title: "printerSetting_k80"
                            selected: root.ctrl.pageSize === 1
                            onTapped: root.ctrl.changePaperSize(1)
                        }
                    }
                }
            }
        }

        KMTMultiButton {
            id: buttons

            objectName: "createPrinterButtons"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            isShowSecond: true
            secondTitle: root.ctrl.isFirstStep ? "printerSetting_cancel" : "printerSetting_back"
            // On the first step "Huỷ bỏ" leaves the wizard: the page's way out, it has no bar.
            secondName: root.ctrl.isFirstStep ? "createPrinterCancel" : "multiSecondButton"
            title: root.ctrl.isLastStep ? "printerSetting_complete" : "printerSetting_continue"
            // Both stay usable while a create is on its way: "Huỷ bỏ"/"Quay lại" answers as ever,
            // and "Hoàn tất" sends no second create (the controller holds it back).
            onSecondPressed: root.ctrl.previousStep()
            onPressed: {
                if (TapGuard.tryTap("createPrinterNext"))
                    root.ctrl.nextStep();
            }
        }
    }
}
