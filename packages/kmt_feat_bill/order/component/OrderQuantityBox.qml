import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// A quantity box with a minus and a plus: each change (typed or stepped) hands the new text on;
// the owner decides and the box shows what the line then holds (a refused typed text until the
// box is left).
Row {
    id: root
    property string text: "0"
    // Products with toppings change their quantity through the topping picker only.
    property bool blocked: false
    property string name: "quantity"
    signal edited(string text)

    spacing: 2

    // Shows `text` again after the owner refused or changed what was typed: a typed text stays in
    // the field until the owner's text changes, and a refusal may leave it unchanged.
    function refresh() {
        field.text = Qt.binding(() => root.text);
    }

    function step(delta: real) {
        const value = CurrencyUtils.formatNumberCurrency(root.text) + delta;
        root.edited(CurrencyUtils.formatCurrencyForeign(Math.max(0, value)));
    }

    KMTIcon {
        objectName: root.name + "Minus"
        name: "remove_circle_outline"
        size: AppDimens.fontBiggest
        color: AppColors.primary
        anchors.verticalCenter: parent.verticalCenter
        MouseArea {
            anchors.fill: parent
            enabled: !root.blocked
            onClicked: root.step(-1)
        }
    }
    TextField {
        id: field
        objectName: root.name + "Field"
        width: 56
        text: root.text
        readOnly: root.blocked
        horizontalAlignment: TextInput.AlignHCenter
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        font: Theme.bodySmall
        onTextEdited: root.edited(text)
        // Leaving the box ends the typing: it shows what the owner holds, so a text the owner
        // refused (letters, a quantity over the stock) does not stay beside the line's real one.
        onEditingFinished: root.refresh()
    }
    KMTIcon {
        objectName: root.name + "Plus"
        name: "add_circle_outline"
        size: AppDimens.fontBiggest
        color: AppColors.primary
        anchors.verticalCenter: parent.verticalCenter
        MouseArea {
            anchors.fill: parent
            enabled: !root.blocked
            onClicked: root.step(1)
        }
    }
}
