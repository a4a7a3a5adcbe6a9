import QtQuick
import Kmt.Core
import Kmt.SharedDep

// A price, a stock or a rate of the catalogue's editors: the shared number field, whose text is
// written again as an amount after every change, so it never holds a text that reads as no
// number and what it shows is what the save reads. `keys` is the text the field and its keypad
// share; `errorText` is the editor's message about it, shown under the field.
KMTInputNumber {
    id: root

    required property TextEditingController keys
    // Translation keys.
    property string label
    property string hint
    property bool required: false
    property int decimals: 0
    property string errorText
    // The amount as it shows.
    readonly property string text: root.keys.text

    // After every change the user makes, once the text is written again.
    signal edited

    model: KMTInputNumberModel {
        label: root.label
        hintText: root.hint
        notifier: root.keys
        isValidate: root.required
        lastDecimal: root.decimals
        textModel: KMTInputTextModel {
            validator: () => root.errorText
            changedCallback: () => root.edited()
        }
    }

    // A message the editor gives or takes back (a save, a reset) shows at once.
    onErrorTextChanged: root.validate()
}
