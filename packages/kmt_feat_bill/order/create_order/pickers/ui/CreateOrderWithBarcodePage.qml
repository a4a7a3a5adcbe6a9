pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// Selling by barcode, a sheet titled "order_sell" over the order page: on desktops the code
// field a hand-held reader types into, elsewhere the scan button of the camera; the lines with
// their quantity boxes and amounts; the continue bar with the count badge and the total. The
// continue bar, the back key, Esc, the sheet's close button and a tap beside it all bring the
// lines into the order; dragging the sheet away drops them and leaves the order as it was.
SheetPage {
    id: root

    required property BaseController controller
    readonly property CreateOrderWithBarcodeCtrImp ctrl: root.controller as CreateOrderWithBarcodeCtrImp
    // Set by a drag that puts the sheet away: its closing leaves without the lines.
    property bool dismissed: false

    objectName: "createOrderWithBarcodePage"
    tablet: false

    sheet.boxName: "barcodeSheetBox"
    sheet.title: "order_sell"
    sheet.maxWidth: root.tablet ? root.sheet.areaWidth / 1.6 : -1
    // The camera's view opens over the page and the sheet steps aside for it. It goes at once:
    // fading out, it still held the window's taps, the camera's cancel button among them, after
    // the view was in front.
    sheet.exit: Transition {
        enabled: root.StackView.status === StackView.Active
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: 150
            easing.type: Easing.OutCubic
        }
    }

    // Leaving by the back key, Esc, the close button or a tap beside the sheet brings the scanned
    // lines into the order too; a drag away leaves without them.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        if (root.dismissed)
            root.backRequested();
        else
            root.ctrl.continues();
        return true;
    }

    Connections {
        target: root.sheet
        function onDraggedAway() {
            root.dismissed = true;
        }
    }

    Item {
        width: parent.width
        height: parent.height

        Column {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: continueBar.visible ? continueBar.top : parent.bottom
            anchors.margins: 8
            spacing: 8

            TextField {
                id: codeField
                objectName: "barcodeField"
                visible: !root.ctrl.usesCamera
                anchors.right: parent.right
                width: Math.max(200, root.width / 4)
                placeholderText: qsTrId("order_scanBarcode")
                focus: visible
                onAccepted: {
                    const code = codeField.text;
                    codeField.text = "";
                    root.ctrl.scanText(code);
                    codeField.forceActiveFocus();
                }
            }

            Item {
                width: parent.width
                height: parent.height - (codeField.visible ? codeField.height + 8 : 0)

                ThemeText {
                    objectName: "barcodeEmpty"
                    visible: lines.count === 0
                    anchors.centerIn: parent
                    text: qsTrId("order_scanProductEmpty")
                    color: AppColors.textSecondary
                }

                ListView {
                    id: lines
                    objectName: "barcodeLines"
                    anchors.fill: parent
                    clip: true
                    model: root.ctrl.scannedModel
                    delegate: Item {
                        id: line
                        required property int index
                        required property string productName
                        required property string imageUrl
                        required property double quantity
                        required property double amount
                        objectName: "barcodeLine" + line.index
                        width: ListView.view.width
                        height: 64
                        KMTImageProduct {
                            id: picture
                            x: 4
                            anchors.verticalCenter: parent.verticalCenter
                            width: 44
                            height: 44
                            imageUrl: line.imageUrl
                        }
                        Column {
                            anchors.left: picture.right
                            anchors.leftMargin: 8
                            anchors.right: amountText.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            ThemeText {
                                width: parent.width
                                elide: Text.ElideRight
                                text: line.productName
                                font.bold: true
                            }
                            OrderQuantityBox {
                                name: "barcodeQuantity" + line.index
                                text: root.ctrl.quantityText(line.quantity)
                                onEdited: text => root.ctrl.setQuantityBarcode(text, line.index)
                            }
                        }
                        ThemeText {
                            id: amountText
                            objectName: "barcodeAmount" + line.index
                            anchors.right: parent.right
                            anchors.rightMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            text: CurrencyUtils.formatCurrency(line.amount) + qsTrId("order_vnd")
                            color: AppColors.receiptOrange
                        }
                        KMTDivider {
                            anchors.bottom: parent.bottom
                            width: parent.width
                        }
                    }
                }
            }
        }

        RoundButton {
            objectName: "barcodeScan"
            visible: root.ctrl.usesCamera
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.bottom: continueBar.visible ? continueBar.top : parent.bottom
            anchors.bottomMargin: 16
            width: 56
            height: 56
            background: Rectangle {
                radius: 28
                color: AppColors.primary
            }
            contentItem: KMTIcon {
                name: "qr_code_scanner"
                color: AppColors.white
            }
            onClicked: root.ctrl.scan()
        }

        Rectangle {
            id: continueBar
            objectName: "barcodeContinue"
            visible: root.ctrl.scannedCount > 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            height: 45
            radius: 8
            color: AppColors.primary
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                Item {
                    width: 32
                    height: 32
                    KMTIcon {
                        anchors.centerIn: parent
                        name: "shopping_cart"
                        color: AppColors.white
                    }
                    Rectangle {
                        anchors.right: parent.right
                        anchors.top: parent.top
                        width: Math.max(18, badge.implicitWidth + 6)
                        height: 18
                        radius: 9
                        color: AppColors.failure
                        ThemeText {
                            id: badge
                            objectName: "barcodeBadge"
                            anchors.centerIn: parent
                            text: root.ctrl.countBadge
                            color: AppColors.white
                            font: Theme.bodySmall
                        }
                    }
                }
                ThemeText {
                    objectName: "barcodeTotal"
                    anchors.verticalCenter: parent.verticalCenter
                    text: CurrencyUtils.formatCurrency(root.ctrl.scannedTotal) + qsTrId("order_vnd")
                    color: AppColors.white
                }
            }
            ThemeText {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("order_configContinue")
                color: AppColors.white
                font.bold: true
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.ctrl.continues()
            }
        }
    }
}
