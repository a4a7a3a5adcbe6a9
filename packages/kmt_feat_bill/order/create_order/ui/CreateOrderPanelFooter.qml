pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The order panel's footer: the order's figures as the display configuration names them, then
// the action bar (save, pay or notify the kitchen, back, and the more menu).
Item {
    id: root
    required property CreateOrderCtrlImp ctrl
    property bool tablet: false
    readonly property var orderInfo: root.ctrl.orderInfo
    // Re-read whenever what decides the buttons changes.
    readonly property var buttons: {
        root.ctrl.isKitchen;
        root.ctrl.isUpdate;
        root.ctrl.isChangeOrder;
        root.ctrl.orderInfo;
        return root.ctrl.actionButtons();
    }
    readonly property bool busy: ("save" in root.ctrl.busy) || ("print" in root.ctrl.busy)

    height: figures.height + actionBar.height + 8

    Column {
        id: figures
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 8
        spacing: 4

        Row {
            objectName: "orderPreTaxLine"
            visible: root.ctrl.displayActive("TT/BH")
            anchors.right: parent.right
            spacing: 8
            ThemeText {
                text: root.ctrl.displayName("TT/BH")
            }
            ThemeText {
                text: CurrencyUtils.formatCurrencyForeign(root.orderInfo.totalPreTax ?? 0)
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            ThemeText {
                text: root.ctrl.displayActive("TP/BH") ? root.ctrl.displayName("TP/BH") : qsTrId("order_total")
            }
            ThemeText {
                objectName: "orderTotalAmount"
                text: CurrencyUtils.formatCurrencyForeign(root.orderInfo.totalAmount ?? 0) + qsTrId("order_vnd")
                font.bold: true
                color: AppColors.failure
            }
        }
    }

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
    // footer's own.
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
                KMTItemBottomSheet {
                    required property string modelData
                    objectName: "orderMenu_" + modelData
                    width: moreSheet.width
                    title: modelData
                    sheet: moreSheet
                    badgeColor: modelData === "order_cancelOrder" ? AppColors.failure : AppColors.success
                    onTapped: root.ctrl.runAction(modelData)
                }
            }
        }
    }
}
