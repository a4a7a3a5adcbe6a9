import QtQuick
import Kmt.Core
import Kmt.Feat.Voucher

// An item input of a tier card (the items given, the items to buy): read only, the chosen
// products or groups; a tap opens the picker for that side.
Column {
    id: root

    required property VoucherDetailController ctrl
    required property int tier
    // VoucherDetailController.GetSide or BuySide.
    required property int side
    property string label
    property string error: ""
    // Redrawn whenever a per-tier list changes.
    property string text: ""

    function refresh() {
        root.text = root.ctrl.itemsText(root.tier, root.side);
    }
    function validate(): bool {
        root.error = root.text === "" ? qsTrId(root.label) + qsTrId("bills_errorEmpty") : "";
        return root.error === "";
    }

    spacing: 4
    Component.onCompleted: root.refresh()

    Connections {
        target: root.ctrl
        function onConditionsChanged() {
            root.refresh();
            if (root.text !== "")
                root.error = "";
        }
    }

    ThemeText {
        width: root.width
        text: qsTrId(root.label) + " *"
        font.bold: true
        color: AppColors.textSecondary
    }
    Rectangle {
        width: root.width
        height: Math.max(40, itemsText.implicitHeight + 16)
        radius: 6
        color: AppColors.white
        border.color: AppColors.divider
        ThemeText {
            id: itemsText
            objectName: root.objectName + "Text"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 8
            text: root.text === "" ? qsTrId("promotion_selectProduct") : root.text
            wrapMode: Text.Wrap
            color: root.text === "" ? AppColors.textSecondary : AppColors.black
        }
        MouseArea {
            objectName: root.objectName
            anchors.fill: parent
            onClicked: root.ctrl.openPicker(root.tier, root.side)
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
