import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.Feat.Voucher

// A number input of a tier card: its label (with the required mark), the field that starts
// with the stored value and stores every change at once, and the form's message under it.
Column {
    id: root

    required property VoucherDetailController ctrl
    required property int tier
    // "minValue", "maxValue", "getQuantity", "buyQuantity".
    required property string field
    property string label
    property string hint
    property bool mandatory: false
    readonly property alias input: input
    property string error: ""

    // The card's check before a new tier: a required input may not be empty.
    function validate(): bool {
        root.error = root.mandatory && input.text === "" ? qsTrId(root.label) + qsTrId("bills_errorEmpty") : "";
        return root.error === "";
    }

    spacing: 4

    ThemeText {
        width: root.width
        text: qsTrId(root.label) + (root.mandatory ? " *" : "")
        font.bold: true
        color: AppColors.textSecondary
    }
    TextField {
        id: input
        objectName: root.objectName + "Input"
        width: root.width
        placeholderText: qsTrId(root.hint)
        inputMethodHints: Qt.ImhDigitsOnly
        Component.onCompleted: input.text = root.ctrl.tierNumber(root.tier, root.field)
        onTextEdited: {
            root.ctrl.setTierNumber(root.tier, root.field, input.text);
            root.error = "";
        }
    }
    ThemeText {
        objectName: root.objectName + "Error"
        width: root.width
        visible: root.error !== ""
        text: root.error
        color: AppColors.failure
        font.pixelSize: AppDimens.fontSize10
    }
}
