import QtQuick
import Kmt.Core
import Kmt.SharedDep

// A labelled number field. On phones and tablets it is read-only for the system keyboard: the
// screen binds a NumericKeyboard to it (focusItem: this field, notifier: model.notifier), which
// edits and formats the text. On a desktop the physical keyboard types into it, and each change is
// re-formatted as money or as a decimal number.
FocusScope {
    id: root

    required property KMTInputNumberModel model
    // A desktop operating system: the physical keyboard types, no keypad opens.
    property bool desktop: Qt.platform.os === "linux" || Qt.platform.os === "windows" || Qt.platform.os === "osx"
    readonly property alias input: labelled

    function validate(): bool {
        return labelled.validate();
    }

    implicitWidth: 240
    implicitHeight: labelled.implicitHeight

    KMTInputLabelModel {
        id: labelModel

        label: root.model.label
        isValidate: root.model.isValidate
    }

    KMTInputTextModel {
        id: textModel

        readonly property KMTInputTextModel given: root.model.textModel

        hintText: root.model.hintText
        textController: root.model.notifier
        isPassword: false
        iconNextInputAction: KMTInputTextModel.Next
        inputFormatters: root.model.lastDecimal === 0 ? 1 : 6
        readOnly: !root.desktop || (textModel.given !== null && textModel.given.readOnly)
        autoFocus: root.model.autoFocus
        fillColor: textModel.given ? textModel.given.fillColor : "transparent"
        textColor: textModel.given ? textModel.given.textColor : AppColors.black
        hintColor: AppColors.prefixIconColor
        maxLines: 1
        enable: true
        showCursor: true
        isShowSuffix: true
        validator: textModel.given && typeof textModel.given.validator === "function" ? textModel.given.validator : (text => Validate.numberFieldError(text, root.model.label, root.model.isValidate))
        changedCallback: typed => {
            UtilWidget.inputDefault(root.model.notifier, typed, root.model.customMaxValue, root.model.lastDecimal);
            if (textModel.given && typeof textModel.given.changedCallback === "function")
                textModel.given.changedCallback(typed);
        }
        tapCallback: () => {
            if (textModel.given && typeof textModel.given.tapCallback === "function")
                textModel.given.tapCallback();
            UtilWidget.pointerAfterText(root.model.notifier);
        }
    }

    KMTInputWithLabel {
        id: labelled

        objectName: root.objectName + "_labelled"
        width: root.width
        focus: true
        textModel: textModel
        labelModel: labelModel
    }
}
