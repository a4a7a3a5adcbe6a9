import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// A quantity box with a minus and a plus: each change (typed or stepped) hands the new text on;
// the owner decides and the box shows what the line then holds. The number is the shared field
// bound to the line's quantity, so a letter never reaches the line and never stays beside it.
Row {
    id: root
    property string text: "0"
    // Products with toppings change their quantity through the topping picker only.
    property bool blocked: false
    property string name: "quantity"
    signal edited(string text)

    spacing: 2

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
    KMTInputText {
        objectName: root.name + "Field"
        width: 56
        anchors.verticalCenter: parent.verticalCenter
        holdsValue: true
        held: root.text
        onEdited: text => root.edited(text)
        model: KMTInputTextModel {
            inputFormatters: 6
            textInputType: Qt.ImhFormattedNumbersOnly
            textAlign: Qt.AlignHCenter
            fontSize: Theme.bodySmall.pixelSize
            readOnly: root.blocked
            isShowSuffix: false
            padding: 0
        }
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
