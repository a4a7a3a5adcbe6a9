import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// One labelled input of the product editor: a red " *" when required, the message of a failed
// save under it. `edited` hands every change to the controller, which keeps the text; control
// characters are removed from what was typed (emoji too where `withoutEmoji` says so). Amounts
// take ProductAmountField.
Column {
    id: root

    property string label
    property string hint
    property bool required: false
    property int maxLength: 32767
    property string text
    property string errorText
    // Not typed into: the base unit of a new product is chosen in a sheet.
    property bool readOnly: false
    // A clear button while the input holds text (the editor's text inputs).
    property bool clearable: false
    // Emoji are taken out as they are typed (the name and the code).
    property bool withoutEmoji: false
    // The key the system keyboard shows for Enter: Next on the inputs that lead to another.
    property int enterKey: Qt.EnterKeyDefault
    readonly property alias input: field

    signal edited(string value)
    signal done
    // A tap on the field (also while it is read-only).
    signal tapped

    spacing: 4

    function clean(value: string): string {
        // Control characters and the marks that turn the writing direction have no place in a
        // one-line input; emoji go through the one filter the other forms use.
        const plain = value.replace(/[\u0000-\u001F\u007F-\u009F\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/g, "");
        return root.withoutEmoji ? EmojiFilter.without(plain) : plain;
    }

    ThemeText {
        width: parent.width
        textFormat: Text.StyledText
        text: qsTrId(root.label) + (root.required ? "<font color=\"" + AppColors.failure + "\"> *</font>" : "")
        textStyle: Theme.TitleSmall
    }
    TextField {
        id: field
        objectName: root.objectName + "Input"
        width: parent.width
        maximumLength: root.maxLength
        placeholderText: qsTrId(root.hint !== "" ? root.hint : root.label)
        font: Theme.bodyMedium
        readOnly: root.readOnly
        EnterKey.type: root.enterKey
        onReleased: root.tapped()
        rightPadding: clearButton.visible ? clearButton.width + 4 : leftPadding
        // What was taken out stays out also when the form's text did not change (a symbol typed
        // after the text it holds); a recent name chosen later shows too.
        HeldText {
            held: root.text
            onEdited: text => root.edited(root.clean(text))
        }
        onAccepted: root.done()

        ToolButton {
            id: clearButton
            objectName: root.objectName + "Clear"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            visible: root.clearable && !root.readOnly && field.text !== ""
            focusPolicy: Qt.NoFocus
            contentItem: KMTIcon {
                name: "close"
                size: AppDimens.fontBig
                color: AppColors.prefixIconColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: root.edited("")
        }
    }
    ThemeText {
        objectName: root.objectName + "Error"
        width: parent.width
        visible: root.errorText !== ""
        text: root.errorText
        textStyle: Theme.BodySmall
        color: AppColors.failure
    }
}
