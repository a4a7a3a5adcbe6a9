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
        color: AppColors.white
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
                            objectName: "orderTopButtonTitle"
                            text: qsTrId(root.ctrl.hasArguments ? "order_back" : "order_home")
                            color: AppColors.primary
                            font.bold: true
                            font.pixelSize: AppDimens.fontBig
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
                // The header card: the title, the search field twice as wide as the title, and
                // the barcode button.
                Rectangle {
                    id: centreHeader
                    objectName: "orderHeaderCard"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: 8
                    height: searchFieldW.implicitHeight
                    radius: 8
                    color: AppColors.white
                    Row {
                        id: headerRow
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        spacing: 8
                        readonly property real third: (width - barcodeW.width - 2 * spacing) / 3
                        Row {
                            objectName: "orderHeaderTitle"
                            width: headerRow.third
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            clip: true
                            KMTIcon {
                                id: chartIcon
                                name: "bar_chart"
                                color: AppColors.primary
                            }
                            ThemeText {
                                objectName: "orderHeaderTitleText"
                                width: parent.width - chartIcon.width - parent.spacing
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTrId("order_sell").toUpperCase()
                                font.bold: true
                                elide: Text.ElideRight
                            }
                        }
                        KMTBuildSearch {
                            id: searchFieldW
                            objectName: "orderSearchW"
                            width: 2 * headerRow.third
                            anchors.verticalCenter: parent.verticalCenter
                            hintText: "order_hintSearch"
                            borderColor: AppColors.divider
                            isOnline: !root.ctrl.isOffline
                            held: root.ctrl.searchText
                            onSearch: root.ctrl.search(searchFieldW.text)
                        }
                        KMTIcon {
                            id: barcodeW
                            objectName: "orderBarcodeW"
                            anchors.verticalCenter: parent.verticalCenter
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
                    }
                }
                CreateOrderProductStep {
                    anchors.top: centreHeader.bottom
                    anchors.topMargin: 8
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    ctrl: root.ctrl
                    tablet: true
                }
            }

            Rectangle {
                // A light grey card holding the order panel on white, rounded like the card.
                objectName: "orderRightColumn"
                width: parent.unit * 2
                height: parent.height
                radius: 8
                color: AppColors.lightGrey
                Rectangle {
                    objectName: "orderPanelCard"
                    anchors.fill: parent
                    anchors.margins: 4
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

    // While a save, its payment or its prints own the order, nothing on the page is taken: a
    // tap meanwhile would change an order already on its way.
    BuildLoadingOverlay {
        objectName: "orderSavingOverlay"
        anchors.fill: parent
        controller: root.ctrl
        shown: root.ctrl.isSaving
        phoneLayout: false
    }
}
