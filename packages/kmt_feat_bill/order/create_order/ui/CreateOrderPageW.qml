pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The order page on tablets and desktops: groups, the product grid and the order panel side by
// side (1 : 3 : 2).
BaseView {
    id: root
    objectName: "createOrderPageW"
    readonly property CreateOrderCtrlImp ctrl: root.controller as CreateOrderCtrlImp

    background: Rectangle {
        color: AppColors.background
    }

    // The back key and Esc take the top button's way: a question before a chosen cart is dropped,
    // and nothing while a save or its prints run.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        root.ctrl.checkBackButton();
        return true;
    }

    BaseShimmerLoading {
        anchors.fill: parent
        controller: root.ctrl

        Row {
            anchors.fill: parent
            anchors.margins: 8
            spacing: 8
            readonly property real unit: (width - 16) / 6

            Column {
                width: parent.unit
                height: parent.height
                spacing: 8
                Rectangle {
                    objectName: "orderTopButton"
                    width: parent.width
                    height: 48
                    radius: 8
                    color: AppColors.white
                    Row {
                        anchors.centerIn: parent
                        spacing: 6
                        KMTIcon {
                            name: root.ctrl.hasArguments ? "arrow_back" : "store"
                            color: AppColors.primary
                        }
                        ThemeText {
                            text: qsTrId(root.ctrl.hasArguments ? "order_back" : "order_home")
                            color: AppColors.primary
                            font.bold: true
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.ctrl.checkBackButton()
                    }
                }
                CategoryStrip {
                    width: parent.width
                    height: parent.height - 56
                    ctrl: root.ctrl
                    tablet: true
                }
            }

            Rectangle {
                width: parent.unit * 3
                height: parent.height
                radius: 8
                color: AppColors.lightGrey
                Column {
                    id: centreHeader
                    width: parent.width
                    padding: 8
                    Row {
                        spacing: 8
                        KMTIcon {
                            name: "bar_chart"
                            color: AppColors.primary
                        }
                        ThemeText {
                            text: qsTrId("order_sell").toUpperCase()
                            font.bold: true
                        }
                        KMTIcon {
                            objectName: "orderBarcodeW"
                            name: "qr_code_scanner"
                            color: AppColors.primary
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    if (TapGuard.tryTap("orderBarcode"))
                                        root.ctrl.createOrderWithBarcode();
                                }
                            }
                        }
                        KMTBuildSearch {
                            id: searchFieldW
                            objectName: "orderSearchW"
                            width: 240
                            hintText: "order_hintSearch"
                            onSearch: root.ctrl.search(searchFieldW.text)
                        }
                    }
                }
                CreateOrderProductStep {
                    anchors.top: centreHeader.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    ctrl: root.ctrl
                    tablet: true
                }
            }

            Rectangle {
                width: parent.unit * 2
                height: parent.height
                radius: 8
                color: AppColors.white
                CreateOrderPanel {
                    anchors.fill: parent
                    ctrl: root.ctrl
                    tablet: true
                }
            }
        }
    }
}
