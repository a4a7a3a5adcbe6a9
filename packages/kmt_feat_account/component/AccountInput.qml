import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep

// A labelled input of the account pages: the label with its required mark, the field under the
// input rule of `kind` (FormatterEnum), and the message its controller gives. The text belongs to
// the controller: the field reports each edit through `edited` and shows what comes back.
ColumnLayout {
    id: root

    // Translation keys.
    property string label
    property string hint
    property bool required: false
    property string text
    // A finished text; empty hides it.
    property string errorText
    property int kind: 0
    property bool password: false
    property int inputHints: Qt.ImhNone
    readonly property alias field: field

    signal edited(string text)
    signal submitted

    spacing: 4

    Row {
        spacing: 0
        ThemeText {
            objectName: root.objectName + "Label"
            text: qsTrId(root.label)
            textStyle: Theme.LabelLarge
        }
        ThemeText {
            visible: root.required
            text: " *"
            textStyle: Theme.LabelLarge
            color: AppColors.failure
        }
    }

    RowLayout {
        Layout.fillWidth: true
        TextField {
            id: field
            objectName: root.objectName + "Field"
            Layout.fillWidth: true
            placeholderText: qsTrId(root.hint)
            inputMethodHints: root.inputHints
            echoMode: root.password && !showPassword.checked ? TextInput.Password : TextInput.Normal
            font: Theme.bodyLarge
            Component.onCompleted: field.text = root.text
            onTextEdited: {
                const r = FormatterEnum.format(root.kind, -1, root.text, field.text, field.cursorPosition);
                root.edited(r.text);
                if (field.text !== root.text)
                    field.text = root.text;
                field.cursorPosition = Math.min(r.cursor, field.text.length);
            }
            onAccepted: root.submitted()
        }
        CheckBox {
            id: showPassword
            objectName: root.objectName + "Show"
            visible: root.password
            text: qsTrId("login_showPassword")
            font: Theme.bodySmall
        }
    }

    Connections {
        target: root
        function onTextChanged() {
            if (field.text !== root.text)
                field.text = root.text;
        }
    }

    ThemeText {
        objectName: root.objectName + "Error"
        visible: root.errorText !== ""
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: root.errorText
        textStyle: Theme.BodySmall
        color: AppColors.failure
    }
}
