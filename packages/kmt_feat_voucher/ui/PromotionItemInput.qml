import QtQuick
import Kmt.SharedDep
import Kmt.Feat.Voucher

// An item input of a tier card (the items given, the items to buy): the shared labelled input,
// required and read only, showing the chosen products or groups; a tap opens the picker for that
// side. The form's check refuses it while nothing is chosen.
KMTInputWithLabel {
    id: root

    required property VoucherDetailController ctrl
    required property int tier
    // VoucherDetailController.GetSide or BuySide.
    required property int side
    property string label

    function refresh() {
        items.text = root.ctrl.itemsText(root.tier, root.side);
    }

    Component.onCompleted: root.refresh()

    // Redrawn whenever a per-tier list changes; a choice made takes the message away.
    Connections {
        target: root.ctrl
        function onConditionsChanged() {
            root.refresh();
        }
    }

    labelModel: KMTInputLabelModel {
        label: root.label
        isValidate: true
    }
    textModel: KMTInputTextModel {
        textController: TextEditingController {
            id: items
        }
        hintText: "promotion_selectProduct"
        readOnly: true
        tapCallback: () => root.ctrl.openPicker(root.tier, root.side)
    }
}
