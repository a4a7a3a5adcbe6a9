pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.RsInOutWard

// The body of the goods receipt's discount sheet (DiscountPage.qml): an amount or a percent on
// the keypad, the mode switch at the bottom (a switch starts again from 0) and, when offered, a
// VAT choice. The keypad's confirm key closes the sheet with what was typed.
Rectangle {
    id: root
    required property DiscountCtrl controller
    property bool tablet: false
    // The field the keypad types into, for the sheet to give it the focus as it opens.
    readonly property Item inputField: field

    objectName: "discountBody"
    color: AppColors.white
    implicitHeight: top.implicitHeight + bottom.implicitHeight + 36

    TextEditingController {
        id: input
        text: root.controller.inputText
        Component.onCompleted: UtilWidget.pointerAfterText(input)
    }
    Connections {
        target: root.controller
        // The text the controller wrote (a mode switch back at "0", the typed amount within its
        // limit), with the caret after it: the next key goes to the end.
        function onInputTextChanged() {
            input.text = root.controller.inputText;
            UtilWidget.pointerAfterText(input);
        }
    }

    Column {
        id: top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 12

        Row {
            width: parent.width
            spacing: 12
            Column {
                width: root.controller.hasTaxChoice ? parent.width * 0.6 : parent.width
                spacing: 4
                ThemeText {
                    text: qsTrId("order_inputLabel") + " " + qsTrId(root.controller.isPercent ? "order_percentLabel" : "order_valueLabel").toLowerCase()
                    textStyle: Theme.BodySmall
                }
                TextInput {
                    id: field
                    objectName: "discountInput"
                    width: parent.width
                    text: root.controller.inputText
                    horizontalAlignment: TextInput.AlignHCenter
                    font.pixelSize: AppDimens.fontBiggest
                    readOnly: true
                    focus: true
                    // A hardware keyboard types as the keypad does, within the same limit: the
                    // digits, the backspace, and Enter as the confirm key.
                    Keys.onPressed: event => {
                        if (event.text.length === 1 && event.text >= "0" && event.text <= "9") {
                            keyboard.press(event.text);
                            event.accepted = true;
                        } else if (event.key === Qt.Key_Backspace) {
                            root.controller.typeText(input.text.slice(0, -1));
                            event.accepted = true;
                        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                            field.focus = false;
                            root.controller.confirmDiscount();
                            event.accepted = true;
                        }
                    }
                }
            }
            Column {
                visible: root.controller.hasTaxChoice && root.controller.isShowVat
                width: parent.width * 0.4 - 12
                spacing: 4
                ThemeText {
                    text: qsTrId("order_taxDiscount")
                    textStyle: Theme.BodySmall
                }
                Item {
                    objectName: "discountVat"
                    width: parent.width
                    height: vatRow.implicitHeight
                    Row {
                        id: vatRow
                        spacing: 4
                        ThemeText {
                            text: qsTrId("order_selectVAT")
                            color: AppColors.primary
                        }
                        ThemeText {
                            objectName: "discountVatLabel"
                            text: root.controller.taxLabel
                            color: AppColors.primary
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            KeyBoard.hide();
                            vatSheet.vatRate = root.controller.taxSelected;
                            vatSheet.open();
                        }
                    }
                }
            }
        }
    }

    Column {
        id: bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 8

        Rectangle {
            objectName: "discountModes"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 32
            radius: 8
            color: AppColors.switchGrey
            Row {
                anchors.centerIn: parent
                spacing: 8
                Repeater {
                    model: [
                        { percent: false, label: "order_value" },
                        { percent: true, label: "%" }
                    ]
                    delegate: Rectangle {
                        id: modeChip
                        required property var modelData
                        objectName: modeChip.modelData.percent ? "discountModePercent" : "discountModeValue"
                        width: 48
                        height: 26
                        radius: 6
                        color: root.controller.isPercent === modeChip.modelData.percent ? AppColors.white : AppColors.switchGrey
                        ThemeText {
                            anchors.centerIn: parent
                            text: qsTrId(modeChip.modelData.label)
                            textStyle: Theme.BodySmall
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.controller.setMode(modeChip.modelData.percent)
                        }
                    }
                }
            }
        }
        NumericKeyboard {
            id: keyboard
            objectName: "discountKeyboard"
            width: parent.width
            focusItem: field
            notifier: input
            typeFormatInput: 1
            lastDecimal: root.controller.decimals
            customMaxValue: root.controller.maxValueText
            visibilityRecommend: !root.controller.isPercent
            tablet: root.tablet
            onChanged: text => root.controller.typeText(text)
            onConfirmed: root.controller.confirmDiscount()
        }
    }

    KMTBottomSheetVAT {
        id: vatSheet
        objectName: "discountVatSheet"
        tablet: root.tablet
        onSelected: rate => root.controller.selectTax(rate)
    }
}
