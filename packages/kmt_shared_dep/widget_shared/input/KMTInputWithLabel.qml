import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// A KMTInputText under its label line; a required field shows a red " *". When the text model has
// no validator, the standard one is written into it (the form then sees it too): a required field
// refuses an empty text, and a phone, e-mail, identity-card or tax-code field checks the form.
FocusScope {
    id: root

    required property KMTInputTextModel textModel
    required property KMTInputLabelModel labelModel
    readonly property alias input: input

    function validate(): bool {
        return input.validate();
    }

    implicitWidth: 240
    implicitHeight: column.implicitHeight

    Component.onCompleted: {
        if (typeof root.textModel.validator !== "function")
            root.textModel.validator = text => Validate.labelFieldError(text, root.labelModel.label, root.labelModel.isValidate, root.textModel.inputFormatters);
    }

    Column {
        id: column

        width: root.width
        spacing: 4

        Label {
            objectName: root.objectName + "_label"
            x: root.labelModel.paddingLabel
            width: parent.width - 2 * root.labelModel.paddingLabel
            text: root.labelModel.label === "" ? "" : qsTrId(root.labelModel.label)
            maximumLineCount: 2
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: AppDimens.fontSmallest
            font.family: Theme.bodyMedium.family
            font.pixelSize: AppDimens.fontSmall
            font.bold: true
            color: AppColors.textSecondary
            rightPadding: mark.implicitWidth

            Label {
                id: mark

                objectName: root.objectName + "_required"
                anchors.left: parent.left
                anchors.leftMargin: Math.min(parent.contentWidth, parent.width - mark.implicitWidth)
                text: root.labelModel.isValidate ? " *" : ""
                color: AppColors.failure
                font.pixelSize: AppDimens.fontMedium
            }
        }

        KMTInputText {
            id: input

            objectName: root.objectName + "_input"
            width: parent.width
            focus: true
            model: root.textModel
        }
    }
}
