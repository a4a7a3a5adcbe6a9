pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The cancel-dish dialog, a small sheet over the order page (or the line editor) titled
// "order_confirmCancel": the dish, how much of what the kitchen was told is cancelled, and the back
// and confirm buttons. It closes with the changed line, or without a result by every other way out
// of the sheet, as by its back button.
SheetPage {
    id: root
    required property CancelKitchenCtrlImp controller

    objectName: "cancelKitchen"

    sheet.title: "order_confirmCancel"
    sheet.boxName: "cancelKitchenSheetBox"
    sheet.isMiniSize: true

    // Every way out but the confirm button (a tap beside the sheet, its drag, its close button, the
    // back key and Esc) closes the dialog as its back button does: no dish is cancelled.
    function requestBack(): bool {
        root.controller.dismiss();
        return true;
    }

    // The question is styled text; a dish's name goes in as written, never as markup.
    function escaped(text: string): string {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
    }

    Item {
        width: parent.width
        height: parent.height

        Rectangle {
            id: box
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 12
            height: content.height + 24
            radius: 8
            color: AppColors.white
            border.color: AppColors.divider

            Column {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 12
                spacing: 12

                KMTImageProduct {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 80
                    height: 80
                    imageUrl: root.controller.imageUrl
                }
                ThemeText {
                    objectName: "cancelKitchenQuestion"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.StyledText
                    text: {
                        root.controller.quantityCancel;
                        return qsTrId("order_areYouSureToCancel") + " " + root.controller.questionQuantity() + "<b>" + root.controller.notifiedText() + " " + root.escaped(root.controller.productName) + "</b>";
                    }
                }
                Item {
                    width: parent.width
                    height: quantity.height
                    ThemeText {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("order_quantityToCancel")
                    }
                    KMTInputQuantity {
                        id: quantity
                        objectName: "cancelKitchenQuantity"
                        anchors.right: parent.right
                        controller: root.controller.quantityController
                        fixedWidth: 140
                        isCanPlus: root.controller.quantityCancel < root.controller.notifiedQuantity
                        onQuantityChanged: root.controller.calculateQuantity()
                    }
                }
            }
        }

        Row {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            spacing: 12

            KMTElevatedButton {
                objectName: "cancelKitchenBack"
                width: (parent.width - 12) / 2
                height: 44
                title: "order_back"
                isOutline: true
                color: AppColors.white
                textColor: AppColors.primary
                onPressed: root.controller.dismiss()
            }
            KMTElevatedButton {
                objectName: "cancelKitchenSubmit"
                width: (parent.width - 12) / 2
                height: 44
                title: "order_sure"
                onPressed: root.controller.submit()
            }
        }
    }
}
