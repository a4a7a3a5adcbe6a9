import QtQuick
import Kmt.SharedDep
import Kmt.Feat.Voucher

// A number input of a tier card: the shared labelled input with the money rule, so that what it
// shows (grouped thousands, no letters) is the amount the tier holds. It starts with the stored
// value written plainly and stores every change at once; a required input refuses an empty text.
KMTInputWithLabel {
    id: root

    required property VoucherDetailController ctrl
    required property int tier
    // "minValue", "maxValue", "getQuantity", "buyQuantity".
    required property string field
    property string label
    property string hint
    property bool mandatory: false

    Component.onCompleted: amount.text = root.ctrl.tierNumber(root.tier, root.field)

    labelModel: KMTInputLabelModel {
        label: root.label
        isValidate: root.mandatory
    }
    textModel: KMTInputTextModel {
        textController: TextEditingController {
            id: amount
        }
        hintText: root.hint
        // The money rule of the shared inputs.
        inputFormatters: 4
        textInputType: Qt.ImhDigitsOnly
        // No clear button of its own.
        isShowSuffix: false
        changedCallback: text => root.ctrl.setTierNumber(root.tier, root.field, text)
    }
}
