pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// The one single-line text field. Its options come from a KMTInputTextModel; the text lives in the
// model's TextEditingController. Every edit goes through the model's input rule (FormatterEnum) and
// the validator runs once the user has typed.
//
// A field bound to a controller's value rather than to a text controller (a money or a quantity
// figure the controller keeps as text) sets `holdsValue`: it shows `held`, hands each edit, once
// through the input rule, to `edited`, and right after shows `held` again, so a key the rule
// refuses never reaches the controller and a key the controller refuses or caps never stays on
// screen:
//   KMTInputText { holdsValue: true; held: root.ctrl.moneyText; onEdited: text => root.ctrl.setDebit(text)
//                  model: KMTInputTextModel { inputFormatters: 6 } }
// The caret keeps its distance from the end, as HeldText's does.
FocusScope {
    id: root

    required property KMTInputTextModel model
    // The inner field, for wrappers that work on it (select all, caret).
    readonly property alias field: field
    property bool holdsValue: false
    // With holdsValue: the controller's value, which the field shows.
    property string held
    // Inside `edited`: the held text shows once the handler returned.
    property bool inEdit: false
    // With holdsValue: an edit, through the input rule, for the controller.
    signal edited(string text)
    // Whether the clear button may show: set when the controller receives a text, or by typing.
    property bool hasText: false
    property bool hiddenText: root.model.isPassword
    // The validator's message after the user's last edit, "" when it passes.
    property string errorText: ""
    // The comma rule before the kind's rules: a comma typed at the end becomes a point.
    property bool commaFormatter: false

    // Runs the validator now (as a form's save does) and shows its message; true when it passes.
    function validate(): bool {
        root.errorText = root.runValidator(field.text);
        return root.errorText === "";
    }

    function runValidator(text: string): string {
        const validator = root.model.validator;
        if (typeof validator !== "function")
            return "";
        const message = validator(text);
        return message ? String(message) : "";
    }

    function call(callback, text: string) {
        if (typeof callback === "function")
            callback(text);
    }

    // Shows `held`, the caret `fromEnd` characters before the end.
    function showHeld(fromEnd: int) {
        const text = root.held;
        if (field.text !== text)
            field.text = text;
        field.cursorPosition = Math.max(0, text.length - fromEnd);
        field.previousText = text;
        root.hasText = text !== "";
    }

    // An edit of a field that holds a value. A key the rule refused never reaches the controller;
    // one that leaves the text as shown asks it nothing. An emptied field stays empty while it is being typed in, whatever the
    // controller keeps (a line keeps its quantity until a new one is typed); leaving it shows the
    // held value again. No function of this file runs once `edited` returned: the edit may have
    // taken the field's row away (a quantity typed to 0), and a row's functions cannot run then.
    function takeEdit(r) {
        const fromEnd = r.text.length - r.cursor;
        if (r.text !== field.previousText) {
            root.inEdit = true;
            root.edited(r.text);
            root.inEdit = false;
        }
        const text = r.text === "" && field.activeFocus ? "" : root.held;
        if (field.text !== text)
            field.text = text;
        field.cursorPosition = Math.max(0, text.length - fromEnd);
        field.previousText = text;
        root.hasText = text !== "";
        const validator = root.model ? root.model.validator : null;
        const message = typeof validator === "function" ? validator(text) : "";
        root.errorText = message ? String(message) : "";
    }

    // With holdsValue, the model's maxLength counts the text as shown, separators included, as a
    // plain field's own limit does: a key past it is refused, a paste is cut. A figure held longer
    // (read from the server) still takes a deletion.
    function limited(c) {
        const max = root.model.maxLength;
        if (max <= 0 || c.text.length <= max || c.text.length < field.previousText.length)
            return c;
        return FormatterEnum.format(0, max, field.previousText, c.text, c.cursor);
    }

    onHeldChanged: {
        if (root.holdsValue && !root.inEdit)
            root.showHeld(0);
    }

    readonly property real sidePadding: root.model.padding < 0 ? 8 : root.model.padding

    implicitWidth: 200
    implicitHeight: column.implicitHeight

    Connections {
        target: root.model.textController
        function onTextChanged() {
            const text = root.model.textController.text;
            if (field.text !== text) {
                field.text = text;
                // A text the form puts in (the next entry, another record) is not the user's
                // edit: the message about the previous text goes with it.
                root.errorText = "";
            }
            field.previousText = text;
            if (text !== "")
                root.hasText = true;
        }
        // A caret the form places (after a rewritten amount, at the end on a tap) shows in the field.
        function onSelectionChanged() {
            const c = root.model.textController;
            if (field.selectionStart !== c.selectionStart || field.selectionEnd !== c.selectionEnd)
                field.select(c.selectionStart, c.selectionEnd);
        }
    }

    Column {
        id: column

        x: root.sidePadding
        width: root.width - 2 * root.sidePadding
        spacing: 2

        TextField {
            id: field

            property string previousText: ""

            objectName: root.objectName + "_field"
            width: parent.width
            focus: true
            text: root.holdsValue ? root.held : root.model.textController ? root.model.textController.text : ""
            readOnly: root.model.readOnly
            enabled: root.model.enable
            inputMethodHints: root.model.textInputType
            horizontalAlignment: root.model.textAlign
            echoMode: root.hiddenText ? TextInput.Password : TextInput.Normal
            cursorVisible: root.model.showCursor && field.activeFocus
            font.family: Theme.bodyLarge.family
            font.pixelSize: root.model.fontSize > 0 ? root.model.fontSize : AppDimens.fontSmall
            color: root.model.textColor
            placeholderText: root.model.hintText === "" ? "" : qsTrId(root.model.hintText)
            placeholderTextColor: root.model.hintColor
            leftPadding: (root.model.contentPadding < 0 ? 4 : root.model.contentPadding) + (prefix.visible ? prefix.width + 6 : 0)
            rightPadding: (root.model.contentPadding < 0 ? 4 : root.model.contentPadding) + (suffix.visible ? suffix.width + 4 : 0)
            topPadding: root.model.contentPadding < 0 ? 8 : root.model.contentPadding
            bottomPadding: root.model.contentPadding < 0 ? 8 : root.model.contentPadding
            Component.onCompleted: {
                field.previousText = field.text;
                if (root.model.autoFocus)
                    field.forceActiveFocus();
            }

            background: Rectangle {
                color: root.model.fillColor
                Rectangle {
                    visible: !root.model.borderless
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: field.activeFocus || root.errorText !== "" ? 2 : 1
                    color: root.errorText !== "" ? AppColors.failure : field.activeFocus ? AppColors.primary : AppColors.divider
                }
            }

            onTextEdited: {
                const c = root.commaFormatter ? FormatterEnum.comma(field.previousText, field.text, field.cursorPosition) : {
                    text: field.text,
                    cursor: field.cursorPosition
                };
                if (root.holdsValue) {
                    const l = root.limited(c);
                    root.takeEdit(FormatterEnum.format(root.model.inputFormatters, root.model.maxLength, field.previousText, l.text, l.cursor));
                    return;
                }
                const r = FormatterEnum.format(root.model.inputFormatters, root.model.maxLength, field.previousText, c.text, c.cursor);
                if (r.text !== field.text)
                    field.text = r.text;
                field.cursorPosition = r.cursor;
                field.previousText = r.text;
                if (root.model.textController)
                    root.model.textController.text = r.text;
                root.hasText = r.text !== "";
                root.call(root.model.changedCallback, r.text);
                root.errorText = root.runValidator(r.text);
            }
            onEditingFinished: {
                if (root.holdsValue && field.text !== root.held)
                    root.showHeld(0);
            }
            onCursorPositionChanged: {
                if (root.model.textController)
                    root.model.textController.setSelection(field.selectionStart, field.selectionEnd);
            }
            onAccepted: {
                if (root.model.iconNextInputAction === KMTInputTextModel.Next) {
                    if (root.model.nextNode)
                        root.model.nextNode.forceActiveFocus();
                    root.call(root.model.nextCallback, field.text);
                } else {
                    root.call(root.model.submitFunc, field.text);
                }
            }

            TapHandler {
                onTapped: root.call(root.model.tapCallback, field.text)
            }

            ShiftRightFixer {
                target: field
            }

            Item {
                id: prefix

                // The picture's file, or the glyph's name.
                readonly property url source: root.model.icon
                readonly property string glyph: root.model.iconName

                objectName: root.objectName + "_icon"
                visible: String(root.model.icon) !== "" || root.model.iconName !== ""
                width: 20
                height: 20
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter

                Image {
                    visible: String(root.model.icon) !== ""
                    anchors.fill: parent
                    source: root.model.icon
                    sourceSize.width: 20
                    sourceSize.height: 20
                }
                KMTIcon {
                    objectName: root.objectName + "_glyph"
                    visible: String(root.model.icon) === "" && root.model.iconName !== ""
                    anchors.centerIn: parent
                    name: root.model.iconName
                    size: 20
                    color: root.model.iconColor
                }
            }

            Item {
                id: suffix

                readonly property bool ownButtons: !root.model.trailing && root.hasText && !root.model.readOnly

                visible: root.model.isShowSuffix && (root.model.trailing !== null || suffix.ownButtons)
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: root.model.trailing ? trailingHolder.implicitWidth : buttons.implicitWidth
                height: parent.height

                // The caller's view, made by the component itself: Qt 6.4's Loader refuses a
                // component bound to the caller's file ("Cannot instantiate bound component outside
                // its creation context"), and a caller's trailing view reads the caller's state.
                Item {
                    id: trailingHolder

                    readonly property Component source: root.model.trailing
                    property Item view: null

                    function make() {
                        if (trailingHolder.view)
                            trailingHolder.view.destroy();
                        trailingHolder.view = trailingHolder.source ? trailingHolder.source.createObject(trailingHolder) as Item : null;
                    }

                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    implicitWidth: trailingHolder.view ? trailingHolder.view.width : 0
                    implicitHeight: trailingHolder.view ? trailingHolder.view.height : 0
                    onSourceChanged: trailingHolder.make()
                    Component.onCompleted: trailingHolder.make()
                }

                Row {
                    id: buttons

                    visible: suffix.ownButtons
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    ToolButton {
                        objectName: root.objectName + "_eye"
                        visible: root.model.isPassword
                        focusPolicy: Qt.NoFocus
                        icon.source: root.hiddenText ? "../../resources/icons/eye_off.svg" : "../../resources/icons/eye.svg"
                        icon.color: root.model.iconColor
                        implicitWidth: 32
                        implicitHeight: 32
                        onClicked: root.hiddenText = !root.hiddenText
                    }
                    ToolButton {
                        objectName: root.objectName + "_clear"
                        focusPolicy: Qt.NoFocus
                        icon.source: "../../resources/icons/clear.svg"
                        icon.color: root.model.iconColor
                        implicitWidth: 32
                        implicitHeight: 32
                        onClicked: {
                            if (root.holdsValue) {
                                root.takeEdit({
                                    text: "",
                                    cursor: 0
                                });
                                return;
                            }
                            if (root.model.textController)
                                root.model.textController.clear();
                            field.text = "";
                            field.previousText = "";
                            root.call(root.model.changedCallback, "");
                            root.hasText = false;
                        }
                    }
                }
            }
        }

        Label {
            objectName: root.objectName + "_error"
            visible: root.errorText !== ""
            width: parent.width
            text: root.errorText
            wrapMode: Text.Wrap
            color: AppColors.failure
            font.pixelSize: AppDimens.fontSmallest
        }
    }
}
