import QtQuick
import QtQuick.Controls
import Kmt.Core

// A labelled password field: hidden text with a show switch, blanks refused as typed.
Column {
    id: root

    property string label
    property string text
    property string error

    signal edited(string text)
    signal accepted
    function focusField() {
        field.forceActiveFocus();
    }

    spacing: 4
    Text {
        text: qsTrId(root.label)
        font: Theme.labelLarge
        color: AppColors.textPrimary
    }
    Row {
        width: parent.width
        TextField {
            id: field
            objectName: root.objectName + "Field"
            width: parent.width - eye.width
            placeholderText: qsTrId(root.label)
            echoMode: eye.checked ? TextInput.Normal : TextInput.Password
            validator: RegularExpressionValidator {
                regularExpression: /\S*/
            }
            text: root.text
            onTextEdited: root.edited(field.text)
            onAccepted: root.accepted()
        }
        CheckBox {
            id: eye
            objectName: root.objectName + "Show"
            text: qsTrId("login_showPassword")
            font: Theme.bodySmall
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
