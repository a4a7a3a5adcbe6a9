pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The order page on phones, in two steps: the product grid, then the order panel.
BaseView {
    id: root
    objectName: "createOrderPage"
    readonly property CreateOrderCtrlImp ctrl: root.controller as CreateOrderCtrlImp

    background: Rectangle {
        color: AppColors.white
    }

    // The back key and Esc take the arrow's way: back to the products, or a question first, and
    // nothing while a save or its prints run.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        root.ctrl.checkBackButton();
        return true;
    }

    header: KMTBackgroundAppBar {
        title: root.ctrl.isSelectProduct ? root.ctrl.productStepTitle()
                                         : root.ctrl.isUpdate ? "order_updateOrderSell" : "order_createOrderSell"
        backButton: root.ctrl.isSelectProduct || !root.ctrl.isUpdate
        Row {
            visible: root.ctrl.isSelectProduct
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            ToolButton {
                objectName: "orderSearchToggle"
                contentItem: KMTIcon {
                    name: root.ctrl.isShowSearch ? "clear" : "search"
                    color: AppColors.white
                }
                onClicked: {
                    if (TapGuard.tryTap("orderSearchToggle"))
                        root.ctrl.visibleSearch();
                }
            }
            ToolButton {
                objectName: "orderBarcode"
                contentItem: KMTIcon {
                    name: "qr_code_scanner"
                    color: AppColors.white
                }
                onClicked: {
                    if (TapGuard.tryTap("orderBarcode"))
                        root.ctrl.createOrderWithBarcode();
                }
            }
        }
    }

    // The two steps take turns in place, with no sheet or page to hold the window's presses: a
    // double click's second click would land on the step just brought under the finger.
    Connections {
        target: root.ctrl
        function onIsSelectProductChanged() {
            TapGuard.holdPresses();
        }
    }

    BaseShimmerLoading {
        anchors.fill: parent
        controller: root.ctrl

        CreateOrderProductStep {
            anchors.fill: parent
            visible: root.ctrl.isSelectProduct
            ctrl: root.ctrl
            tablet: false
        }
        CreateOrderPanel {
            anchors.fill: parent
            visible: !root.ctrl.isSelectProduct
            ctrl: root.ctrl
            tablet: false
        }
    }

    // While a save, its payment or its prints own the order, nothing on the page is taken: a
    // tap meanwhile would change an order already on its way.
    BuildLoadingOverlay {
        objectName: "orderSavingOverlay"
        anchors.fill: parent
        controller: root.ctrl
        shown: root.ctrl.isSaving
        phoneLayout: true
    }
}
