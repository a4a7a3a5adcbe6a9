pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Kitchen

// One entry of a column: the dish with its toppings and the two buttons, the time line (order
// lines only), the quantity with its unit and, for order lines, the table and the cancellations.
Rectangle {
    id: root

    required property ProcessingCtrl ctrl
    // The entry (a ProcessingModel).
    required property var entry
    readonly property bool orderLine: root.entry.type === 1
    readonly property string tapName: "entry_" + root.entry.status + "_" + root.entry.id

    // The cancellation lines are styled text: names and times from the server stay text.
    function escaped(text: string): string {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }

    objectName: root.tapName
    radius: 8
    color: AppColors.white
    implicitHeight: body.implicitHeight + 16

    Column {
        id: body
        x: 8
        y: 8
        width: parent.width - 16
        spacing: 6

        Item {
            width: parent.width
            height: Math.max(names.implicitHeight, buttons.height)

            Column {
                id: names
                anchors.left: parent.left
                anchors.right: buttons.left
                anchors.rightMargin: 8
                spacing: 2

                Text {
                    objectName: root.tapName + "_name"
                    width: parent.width
                    text: root.entry.productName
                    font.bold: true
                    font.pixelSize: AppDimens.fontMedium
                    color: AppColors.kitchenDish
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: root.tapName + "_toppings"
                    width: parent.width
                    visible: root.entry.toppingsText !== ""
                    text: root.entry.toppingsText
                    font.pixelSize: AppDimens.fontSmallest
                    color: AppColors.failure
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }

            KitchenButtons {
                id: buttons
                anchors.right: parent.right
                anchors.rightMargin: root.entry.isTopping ? 0 : 4
                ctrl: root.ctrl
                entry: root.entry
                status: root.entry.status
                tapName: root.tapName
            }
        }

        Text {
            objectName: root.tapName + "_time"
            width: parent.width
            visible: root.orderLine && !root.entry.isTopping
            text: (root.entry.hasCreateTime ? root.entry.createTimeText : Qt.formatDateTime(new Date(), "dd/MM/yyyy HH:mm:ss")) + qsTrId("processing_byUser").replace("@user", root.entry.creatorName)
            font.pixelSize: AppDimens.fontSmall
            color: AppColors.textSecondary
            wrapMode: Text.Wrap
        }

        Row {
            width: parent.width

            Text {
                objectName: root.tapName + "_quantity"
                width: parent.width / 2
                text: qsTrId("processing_quantity") + ": " + root.entry.quantityText + (root.entry.unitName !== "" ? " (" + root.entry.unitName + ")" : "")
                font.bold: true
                font.pixelSize: AppDimens.fontSmall
                color: AppColors.textPrimary
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }

            Column {
                id: orderColumn
                width: parent.width / 2
                visible: root.orderLine
                spacing: 2

                Text {
                    objectName: root.tapName + "_order"
                    width: parent.width
                    text: qsTrId("processing_order") + ": " + (root.entry.areaUnitName !== "" ? root.entry.areaUnitName : qsTrId("processing_orderType_home"))
                    font.pixelSize: AppDimens.fontSmall
                    color: AppColors.textPrimary
                    wrapMode: Text.Wrap
                }
                Repeater {
                    model: root.entry.cancellations

                    Text {
                        id: cancelled
                        required property var modelData
                        required property int index
                        objectName: root.tapName + "_cancel_" + cancelled.index
                        width: orderColumn.width
                        textFormat: Text.StyledText
                        wrapMode: Text.Wrap
                        font.pixelSize: AppDimens.fontSmallest
                        color: AppColors.textPrimary
                        text: qsTrId("processing_cancel_cancel") + " <b><font color=\"" + AppColors.failure + "\">" + cancelled.modelData.quantity + "</font></b> " + qsTrId("processing_cancel_by") + " <b><font color=\"" + AppColors.tabUnselected + "\">" + root.escaped(cancelled.modelData.creatorName) + "</font></b> " + qsTrId("processing_cancel_in") + " <b><font color=\"" + AppColors.tabUnselected + "\">" + root.escaped(cancelled.modelData.timeText !== "" ? cancelled.modelData.timeText : Qt.formatDateTime(new Date(), "dd/MM/yyyy HH:mm:ss")) + "</font></b>"
                    }
                }
            }
        }
    }
}
