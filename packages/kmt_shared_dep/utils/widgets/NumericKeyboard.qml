pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep

// The on-screen keypad of money, price, quantity, discount and VAT fields. It shows while its bound
// field (`focusItem`) has the focus, above the system keyboard's inset, and edits the bound
// TextEditingController; NumericKeypad decides what each key does.
Rectangle {
    id: root

    required property Item focusItem
    required property TextEditingController notifier
    // 0: whole money amounts; anything else: decimal numbers.
    property var typeFormatInput: undefined
    property var lastDecimal: undefined
    property bool isPercent: false
    property bool visibilityRecommend: true
    property var customMaxValue: undefined
    property bool isReadOnly: false
    // A bar of the screen's own buttons above the keys: the screen declares its items here (an
    // item, not a component, so a bound component never has to leave its file for our Loader).
    property alias buttonBar: bar.data
    property int buttonBarHeight: 68
    readonly property bool hasButtonBar: bar.children.length > 0
    // The page passes its layout (its route picked the page per layout).
    property bool tablet: false
    // Its taps type into the bound field: the shell's tap-away rule leaves that field its focus.
    readonly property bool keepsFieldFocus: true

    // After every key, with the controller's text.
    signal changed(string text)
    // After the done key.
    signal confirmed

    function take(result) {
        if (result.text !== root.notifier.text)
            root.notifier.text = result.text;
        root.notifier.setSelection(result.cursor, result.cursor);
        if (result.callOnChange)
            root.changed(root.notifier.text);
    }

    function press(key: string) {
        root.take(keypad.pressText(root.notifier.text, root.notifier.selectionStart, root.notifier.selectionEnd, key));
    }

    // A number field knows whether a keypad is bound to it: only then is it closed to the system
    // keyboard. The field the keypad was bound to before is let go.
    function bindField() {
        const before = bound.field as KMTInputNumber;
        if (before !== null && before.keypad === root)
            before.keypad = null;
        bound.field = root.focusItem;
        const now = root.focusItem as KMTInputNumber;
        if (now !== null)
            now.keypad = root;
    }

    onFocusItemChanged: root.bindField()
    Component.onCompleted: root.bindField()
    Component.onDestruction: {
        const field = bound.field as KMTInputNumber;
        if (field !== null && field.keypad === root)
            field.keypad = null;
    }

    objectName: "numericKeyboard"
    visible: root.focusItem !== null && root.focusItem.activeFocus
    implicitHeight: root.hasButtonBar ? 300 + root.buttonBarHeight + 4 : 300
    anchors.bottomMargin: keypad.systemInset
    color: AppColors.white

    QtObject {
        id: bound

        property Item field: null
    }

    NumericKeypad {
        id: keypad

        typeFormatInput: root.typeFormatInput
        lastDecimal: root.lastDecimal
        customMaxValue: root.customMaxValue
        isReadOnly: root.isReadOnly
    }

    // Taps on the panel's background go nowhere.
    MouseArea {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 4
        spacing: 4

        Item {
            id: bar

            objectName: "numericKeyboardBar"
            Layout.fillWidth: true
            Layout.preferredHeight: root.buttonBarHeight
            visible: root.hasButtonBar
        }

        ListView {
            id: amounts

            objectName: "numericKeyboardAmounts"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            visible: root.visibilityRecommend
            orientation: ListView.Horizontal
            spacing: 8
            model: keypad.quickAmounts(root.notifier.text)

            delegate: AbstractButton {
                id: pill

                required property string modelData
                required property int index

                objectName: "quickAmount_" + pill.index
                focusPolicy: Qt.NoFocus
                width: root.tablet ? root.width / 6 : root.width / 3 - 8
                height: 36
                onClicked: root.take(keypad.pickAmount(root.notifier.text, root.notifier.selectionStart, root.notifier.selectionEnd, pill.modelData))
                background: Rectangle {
                    radius: 8
                    color: AppColors.lightColor
                    border.color: AppColors.borderLightPrimaryColor
                }
                contentItem: Label {
                    text: pill.modelData
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: AppDimens.fontSmall
                    color: AppColors.textPrimary
                }
            }
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            columns: 4
            rowSpacing: 2
            columnSpacing: 2

            component Key: AbstractButton {
                id: key

                property string name: key.text
                property color fill: AppColors.lightColor
                property color ink: AppColors.black
                property bool hasIcon: false

                objectName: "key_" + key.name
                focusPolicy: Qt.NoFocus
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 1
                icon.width: 22
                icon.height: 22
                icon.color: AppColors.white
                background: Rectangle {
                    radius: 5
                    color: key.down ? AppColors.borderLightPrimaryColor : key.fill
                }
                contentItem: Item {
                    Label {
                        anchors.centerIn: parent
                        visible: !key.hasIcon
                        text: key.text
                        font.pixelSize: AppDimens.fontBiggest
                        font.weight: Font.Light
                        fontSizeMode: Text.Fit
                        minimumPixelSize: AppDimens.fontSmallest
                        color: key.ink
                    }
                    Image {
                        anchors.centerIn: parent
                        visible: key.hasIcon
                        source: key.icon.source
                        sourceSize.width: 22
                        sourceSize.height: 22
                    }
                }
            }

            Key {
                text: "1"
                onClicked: root.press("1")
            }
            Key {
                text: "2"
                onClicked: root.press("2")
            }
            Key {
                text: "3"
                onClicked: root.press("3")
            }
            Key {
                name: root.isPercent ? "." : "blank1"
                text: root.isPercent ? "." : ""
                onClicked: root.press(root.isPercent ? "." : "")
            }
            Key {
                text: "4"
                onClicked: root.press("4")
            }
            Key {
                text: "5"
                onClicked: root.press("5")
            }
            Key {
                text: "6"
                onClicked: root.press("6")
            }
            Key {
                name: "blank2"
                text: ""
                onClicked: root.press("")
            }
            Key {
                text: "7"
                onClicked: root.press("7")
            }
            Key {
                text: "8"
                onClicked: root.press("8")
            }
            Key {
                text: "9"
                onClicked: root.press("9")
            }
            Key {
                name: "backspace"
                fill: AppColors.primary
                hasIcon: true
                icon.source: "../../resources/icons/backspace.svg"
                onClicked: root.take(keypad.backspace(root.notifier.text, root.notifier.selectionStart, root.notifier.selectionEnd))
            }
            Key {
                text: "000"
                onClicked: root.press("000")
            }
            Key {
                text: "0"
                onClicked: root.press("0")
            }
            Key {
                name: "CE"
                text: "CE"
                fill: AppColors.primary
                ink: AppColors.white
                onClicked: root.take(keypad.clear(root.notifier.text, root.notifier.selectionStart, root.notifier.selectionEnd))
            }
            Key {
                name: "done"
                fill: AppColors.primary
                hasIcon: true
                icon.source: "../../resources/icons/check.svg"
                onClicked: {
                    root.focusItem.focus = false;
                    root.confirmed();
                }
            }
        }
    }
}
