import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep

// The compact quantity box of order and goods-receipt lines: minus, the number, plus. The text is
// the caller's controller; `quantityChanged` runs after each change the arithmetic allows.
Rectangle {
    id: root

    required property TextEditingController controller
    property real step: 1
    // The largest finite double.
    property real maxValue: 1.7976931348623157e308
    property bool defaultSize: false
    // Decimals kept: the current company's quantity rounding scale.
    property int lastDecimal: InputQuantity.quantityScale()
    // A fixed width; 0 sizes the box to its text.
    property real fixedWidth: 0
    property bool isBlockTap: false
    property bool isCanPlus: true

    signal quantityChanged

    function apply(change) {
        root.controller.text = change.text;
        number.field.cursorPosition = number.field.text.length;
        if (change.runOnChange)
            root.quantityChanged();
    }

    function minus() {
        root.apply(InputQuantity.minus(root.controller.text, root.step, root.lastDecimal));
    }

    function plus() {
        root.apply(InputQuantity.plus(root.controller.text, root.step, root.maxValue, root.lastDecimal));
    }

    implicitWidth: root.defaultSize ? (root.parent ? root.parent.width : 300) : root.fixedWidth > 0 ? root.fixedWidth : 100 + 4 * root.controller.text.length
    implicitHeight: 32
    radius: height / 2
    color: AppColors.white

    KMTInputTextModel {
        id: numberModel

        textController: root.controller
        inputFormatters: 6
        textInputType: Qt.ImhFormattedNumbersOnly
        textAlign: Qt.AlignHCenter
        textColor: AppColors.textPrimary
        borderless: true
        isShowSuffix: false
        contentPadding: 0
        padding: 0
        changedCallback: text => root.apply(InputQuantity.typed(text, root.maxValue, root.lastDecimal))
        tapCallback: () => number.field.selectAll()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        RoundButton {
            objectName: root.objectName + "_minus"
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            padding: 6
            focusPolicy: Qt.NoFocus
            enabled: !root.isBlockTap
            icon.source: "../../resources/icons/minus.svg"
            icon.color: AppColors.textSecondary
            background: Rectangle {
                radius: 16
                color: AppColors.lightGrey
            }
            onClicked: root.minus()
        }

        KMTInputText {
            id: number

            objectName: root.objectName + "_number"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            model: numberModel
        }

        RoundButton {
            objectName: root.objectName + "_plus"
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            padding: 6
            focusPolicy: Qt.NoFocus
            enabled: !root.isBlockTap && root.isCanPlus
            icon.source: "../../resources/icons/plus.svg"
            icon.color: AppColors.white
            background: Rectangle {
                radius: 16
                color: AppColors.primary
            }
            onClicked: root.plus()
        }
    }
}
