import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep

// A labelled input of the account pages: the label with its required mark, the shared input
// (its icon, the input rule of `kind` (FormatterEnum), a password's eye), and the message its
// controller gives. The text belongs to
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
    // The icon-font glyph in front of the text.
    property string icon
    readonly property alias field: input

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

    // The text under the input rule, with its icon and, for a password, the shared eye.
    TextEditingController {
        id: fieldText
        Component.onCompleted: fieldText.text = root.text
    }
    KMTInputText {
        id: input
        objectName: root.objectName + "Field"
        Layout.fillWidth: true
        model: KMTInputTextModel {
            iconName: root.icon
            hintText: root.hint
            textController: fieldText
            isPassword: root.password
            inputFormatters: root.kind
            textInputType: root.inputHints
            padding: 0
            changedCallback: text => {
                root.edited(text);
                // The controller has the last word: what it keeps is what shows.
                if (fieldText.text !== root.text)
                    fieldText.text = root.text;
            }
            submitFunc: () => root.submitted()
            nextCallback: () => root.submitted()
        }
    }

    Connections {
        target: root
        function onTextChanged() {
            if (fieldText.text !== root.text)
                fieldText.text = root.text;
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
