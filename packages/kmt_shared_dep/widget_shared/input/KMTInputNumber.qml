import QtQuick
import Kmt.Core
import Kmt.SharedDep

// A labelled number field. On phones and tablets the screen binds a NumericKeyboard to it
// (focusItem: this field, notifier: model.notifier), which edits and formats the text; while one is
// bound the field is read-only for the system keyboard. A field no keypad is bound to (a screen
// binds its keypads on phones only) stays typable there, or its amount could not be entered at
// all. On a desktop the physical keyboard types into it, and each change is re-formatted as money
// or as a decimal number, the caret after it. Reached by the keyboard's focus (the Tab key, the
// previous field's Next) the amount is selected, so the first key replaces it; a tap always puts
// the caret at the end of the amount.
FocusScope {
    id: root

    required property KMTInputNumberModel model
    // A desktop operating system: the physical keyboard types, no keypad opens.
    property bool desktop: Qt.platform.os === "linux" || Qt.platform.os === "windows" || Qt.platform.os === "osx"
    // The keypad bound to this field; the NumericKeyboard sets it and takes it back.
    property Item keypad: null
    readonly property alias input: labelled
    // Set by a tap until the events it brings are through: the field takes the focus on the
    // release, after the tap was seen.
    property bool tapping: false

    function validate(): bool {
        return labelled.validate();
    }

    function selectAmount() {
        const text = root.model.notifier;
        if (text)
            text.setSelection(0, text.text.length);
    }

    onActiveFocusChanged: {
        if (!root.activeFocus || textModel.readOnly)
            return;
        if (root.tapping)
            UtilWidget.pointerAfterText(root.model.notifier);
        else
            root.selectAmount();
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
        readOnly: (!root.desktop && root.keypad !== null) || (textModel.given !== null && textModel.given.readOnly)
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
            root.tapping = true;
            Qt.callLater(() => root.tapping = false);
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
