import QtQuick
import QtQuick.Controls
import Kmt.Core

// One labelled input of the product editor: a red " *" when required, the message of a failed
// save under it. `edited` hands every change to the controller, which keeps the text; emoji and
// control characters are removed from what was typed, and numeric inputs take digits, "," and "."
// only.
Column {
    id: root

    property string label
    property string hint
    property bool required: false
    property bool numeric: false
    property int maxLength: 32767
    property string text
    property string errorText
    // Not typed into: the base unit of a new product is chosen in a sheet, and a number field with
    // a keypad takes its keys from the keypad.
    property bool readOnly: false
    readonly property alias input: field

    signal edited(string value)
    signal done
    // A tap on the field (also while it is read-only).
    signal tapped

    spacing: 4

    function clean(value: string): string {
        if (root.numeric)
            return value.replace(/[^0-9.,]/g, "");
        // Emoji, control characters and the marks that turn the writing direction.
        return value.replace(/[\u{1F000}-\u{1FAFF}\u{2600}-\u{27BF}\u{FE0F}\u{200D}\u{0000}-\u{001F}\u{007F}-\u{009F}\u{061C}\u{200E}\u{200F}\u{202A}-\u{202E}\u{2066}-\u{2069}]/gu, "");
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
        text: root.text
        maximumLength: root.maxLength
        placeholderText: qsTrId(root.hint !== "" ? root.hint : root.label)
        font: Theme.bodyMedium
        inputMethodHints: root.numeric ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
        readOnly: root.readOnly
        onReleased: root.tapped()
        onTextEdited: {
            const cleaned = root.clean(field.text);
            if (cleaned !== field.text)
                field.text = cleaned;
            root.edited(cleaned);
        }
        onAccepted: root.done()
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
