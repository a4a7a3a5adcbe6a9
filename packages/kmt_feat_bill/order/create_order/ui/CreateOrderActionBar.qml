pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The action bar under the order panel: back or save, pay or notify the kitchen, and the more
// menu.
Item {
    id: root
    required property CreateOrderCtrlImp ctrl
    property bool tablet: false
    // Re-read whenever what decides the buttons changes.
    readonly property var buttons: {
        root.ctrl.isKitchen;
        root.ctrl.isUpdate;
        root.ctrl.isChangeOrder;
        root.ctrl.orderInfo;
        return root.ctrl.actionButtons();
    }
    readonly property bool busy: ("save" in root.ctrl.busy) || ("print" in root.ctrl.busy)

    implicitHeight: actionBar.height

    KMTMultiButton {
        id: actionBar
        objectName: "orderActionBar"
        anchors.left: parent.left
        anchors.right: moreButton.visible ? moreButton.left : parent.right
        anchors.bottom: parent.bottom
        tablet: root.tablet
        isShowSecond: true
        secondTitle: root.buttons.secondaryLabel
        secondFlex: root.buttons.secondaryFlex
        title: root.buttons.mainLabel
        mainColor: root.buttons.mainEnabled && !root.busy ? AppColors.primary : AppColors.borderLightPrimaryColor
        onSecondPressed: {
            KeyBoard.hide();
            if (!root.busy)
                root.ctrl.runAction(root.buttons.secondaryAction);
        }
        onPressed: {
            KeyBoard.hide();
            // An unchanged edit has nothing to save; a save in flight owns the order.
            if (root.buttons.mainEnabled && !root.busy)
                root.ctrl.runAction(root.buttons.mainSave ? "save" : "pay");
        }
    }

    // The more button and its menu: the entries depend on the order, so the sheet is the
    // bar's own.
    Rectangle {
        id: moreButton
        objectName: "orderMoreButton"
        visible: root.buttons.showMore
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        width: 70
        height: 40
        radius: 8
        color: AppColors.lightGrey
        KMTIcon {
            anchors.centerIn: parent
            name: "more_horiz"
            color: AppColors.textPrimary
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (TapGuard.tryTap("orderMoreButton"))
                    moreSheet.open();
            }
        }
    }

    KMTBottomSheet {
        id: moreSheet
        objectName: "orderMoreSheet"
        title: "label_menu"
        tablet: root.tablet
        isMiniSize: true

        Column {
            width: parent.width
            Repeater {
                model: root.buttons.menu
                Column {
                    id: menuEntry
                    required property string modelData
                    required property int index
                    width: moreSheet.width
                    // A divider between the entries ("order_cancelOrder" and "order_doneOrder").
                    KMTDivider {
                        objectName: "orderMenuDivider_" + menuEntry.modelData
                        visible: menuEntry.index > 0
                        width: parent.width
                    }
                    KMTItemBottomSheet {
                        objectName: "orderMenu_" + menuEntry.modelData
                        width: parent.width
                        title: menuEntry.modelData
                        sheet: moreSheet
                        badgeColor: menuEntry.modelData === "order_cancelOrder" ? AppColors.failure
                                                                                : AppColors.success
                        onTapped: root.ctrl.runAction(menuEntry.modelData)
                    }
                }
            }
        }
    }
}
