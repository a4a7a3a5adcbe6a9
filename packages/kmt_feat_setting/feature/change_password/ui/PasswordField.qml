import QtQuick
import Kmt.Core
import Kmt.SharedDep

// A labelled password field on the shared input: a key icon, hidden text with the eye, blanks
// refused as typed.
Column {
    id: root

    property string label
    property string text
    property string error

    signal edited(string text)
    signal accepted
    function focusField() {
        field.field.forceActiveFocus();
    }

    spacing: 4
    Text {
        text: qsTrId(root.label)
        font: Theme.labelLarge
        color: AppColors.textPrimary
    }
    TextEditingController {
        id: fieldText
        Component.onCompleted: fieldText.text = root.text
    }
    Connections {
        target: root
        function onTextChanged() {
            if (fieldText.text !== root.text)
                fieldText.text = root.text;
        }
    }
    KMTInputText {
        id: field
        objectName: root.objectName + "Field"
        width: parent.width
        model: KMTInputTextModel {
            iconName: "key"
            hintText: root.label
            textController: fieldText
            isPassword: true
            // The password kind: blanks are refused as they are typed.
            inputFormatters: 10
            padding: 0
            changedCallback: text => root.edited(text)
            nextCallback: () => root.accepted()
            submitFunc: () => root.accepted()
        }
    }
    Text {
        objectName: root.objectName + "Error"
        visible: root.error !== ""
        text: qsTrId(root.error)
        font: Theme.bodySmall
        color: AppColors.failure
    }
}
