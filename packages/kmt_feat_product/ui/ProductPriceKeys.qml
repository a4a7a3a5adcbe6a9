import QtQuick
import Kmt.SharedDep

// The text a numeric keypad edits, kept in step with a text of the controller: `value` comes in,
// every key goes out through `edited`.
TextEditingController {
    id: root

    required property string value

    signal edited(string text)

    onValueChanged: {
        if (root.text !== root.value)
            root.text = root.value;
    }
    onTextChanged: {
        if (root.text !== root.value)
            root.edited(root.text);
    }
    Component.onCompleted: root.text = root.value
}
