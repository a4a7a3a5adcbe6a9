pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Customer

// One change of a customer's loyalty account: the picture of the action, the points held (for a
// subtraction or an exchange), the point and money fields the action needs, the note and one
// numeric keypad. A phone's fields take input only from the keypad; a desktop also types.
KMTBottomSheet {
    id: root
    objectName: "bottomSheetAmountPoint"

    // The controller of this opening; the detail makes a new one each time.
    property ChangePointController ctrl: null
    readonly property int type: root.ctrl ? root.ctrl.typeAction : -1
    readonly property bool desktop: Qt.platform.os === "linux" || Qt.platform.os === "windows" || Qt.platform.os === "osx"
    readonly property var pointMax: root.ctrl && root.ctrl.showBalance ? root.ctrl.pointBalance : undefined

    noAppBar: true
    showCloseButton: false

    Connections {
        target: root.ctrl
        function onFormErrorsChanged() {
            pointField.input.input.errorText = root.ctrl.errorOf("point");
            moneyField.input.input.errorText = root.ctrl.errorOf("money");
        }
        function onSaved() {
            root.done(true);
        }
    }

    Item {
        width: parent.width
        height: root.bodyHeight

        RoundButton {
            id: closeButton
            objectName: "amountPointClose"
            anchors.right: parent.right
            anchors.top: parent.top
            width: 36
            height: 36
            flat: true
            contentItem: KMTIcon {
                name: "close"
                size: AppDimens.fontBiggest
            }
            onClicked: root.done(null)
        }

        ColumnLayout {
            id: body
            anchors.fill: parent
            anchors.margins: 12
            anchors.topMargin: closeButton.height
            spacing: 8
            visible: root.ctrl !== null

            Image {
                objectName: "amountPointPicture"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 40
                fillMode: Image.PreserveAspectFit
                source: root.ctrl && root.ctrl.picture !== "" ? "qrc:/Kmt/Assets/resources/icon_figma/" + root.ctrl.picture : ""
            }

            Row {
                objectName: "amountPointBalance"
                Layout.alignment: Qt.AlignHCenter
                visible: root.ctrl !== null && root.ctrl.showBalance
                ThemeText {
                    text: qsTrId("customerDetail_amountNow")
                    textStyle: Theme.BodyLarge
                }
                ThemeText {
                    objectName: "amountPointBalanceValue"
                    text: root.ctrl ? root.ctrl.balanceText : ""
                    color: AppColors.primary
                    textStyle: Theme.TitleMedium
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                KMTInputNumber {
                    id: pointField
                    objectName: "amountPointPoint"
                    Layout.fillWidth: true
                    visible: root.ctrl !== null && root.ctrl.showPointField
                    model: KMTInputNumberModel {
                        label: qsTrId("order_pointExchange")
                        notifier: root.ctrl ? root.ctrl.pointInput : null
                        isValidate: true
                        lastDecimal: 0
                        customMaxValue: root.pointMax
                        textModel: KMTInputTextModel {
                            // The one keypad serves both fields, bound to the last one tapped.
                            readOnly: !root.desktop
                            tapCallback: () => root.ctrl.tapPoint()
                        }
                    }
                }
                KMTInputNumber {
                    id: moneyField
                    objectName: "amountPointMoney"
                    Layout.fillWidth: true
                    visible: root.ctrl !== null && root.ctrl.showMoneyField
                    model: KMTInputNumberModel {
                        label: qsTrId("customerDetail_amount")
                        notifier: root.ctrl ? root.ctrl.moneyInput : null
                        isValidate: true
                        lastDecimal: 0
                        textModel: KMTInputTextModel {
                            // The one keypad serves both fields, bound to the last one tapped.
                            readOnly: !root.desktop
                            tapCallback: () => root.ctrl.tapMoney()
                        }
                    }
                }
            }

            KMTInputWithLabel {
                id: noteField
                objectName: "amountPointNote"
                Layout.fillWidth: true
                labelModel: KMTInputLabelModel {
                    label: "customerDetail_descCustomer"
                }
                textModel: KMTInputTextModel {
                    textController: root.ctrl ? root.ctrl.noteInput : null
                    hintText: "customerDetail_descCustomer"
                }
            }

            // The system keyboard is up for the note: the keypad makes room for a plain button.
            readonly property bool systemKeyboard: !root.desktop && noteField.activeFocus

            // Between two openings the keypad edits a spare text that nothing reads.
            TextEditingController {
                id: spare
            }

            NumericKeyboard {
                objectName: "amountPointKeypad"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                visible: root.ctrl !== null && !body.systemKeyboard
                tablet: root.tablet
                focusItem: root.ctrl && root.ctrl.pointKeypad ? pointField : moneyField
                notifier: root.ctrl ? (root.ctrl.pointKeypad ? root.ctrl.pointInput : root.ctrl.moneyInput) : spare
                typeFormatInput: 0
                lastDecimal: 0
                customMaxValue: root.ctrl && root.ctrl.pointKeypad ? root.pointMax : undefined
                visibilityRecommend: false
                onConfirmed: root.ctrl.confirmBtn()
            }

            KMTElevatedButton {
                objectName: "amountPointContinue"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                visible: body.systemKeyboard
                title: qsTrId("login_continueLogin")
            }
        }
    }
}
