import QtQuick
import Kmt.Core

// One line of the phone profit list (3, 2, 3, 3 parts): the name (and its unit in grey), the
// quantity as the server sent it, the revenue and the profit without a currency word.
Item {
    id: root

    property var row: ({})

    implicitHeight: Math.max(nameColumn.implicitHeight, quantityText.implicitHeight) + 24

    readonly property real part: (root.width - 20) / 11

    Column {
        id: nameColumn
        x: 10
        y: 12
        width: root.part * 3
        Text {
            objectName: root.objectName + "Name"
            width: parent.width
            text: root.row.name ?? ""
            font.pixelSize: AppDimens.fontSmall
            color: AppColors.textPrimary
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
        Text {
            visible: text.length > 0
            width: parent.width
            text: root.row.unit ?? ""
            font.pixelSize: AppDimens.fontSmall
            color: AppColors.textSecondary
            elide: Text.ElideRight
        }
    }
    Text {
        id: quantityText
        objectName: root.objectName + "Quantity"
        x: 10 + root.part * 3
        y: 12
        width: root.part * 2
        horizontalAlignment: Text.AlignHCenter
        text: root.row.quantity ?? ""
        font.pixelSize: AppDimens.fontSmall
        color: AppColors.textPrimary
    }
    Text {
        objectName: root.objectName + "Revenue"
        x: 10 + root.part * 5
        y: 12
        width: root.part * 3
        horizontalAlignment: Text.AlignRight
        text: root.row.revenue ?? ""
        font.pixelSize: AppDimens.fontSmall
        color: AppColors.textPrimary
        wrapMode: Text.Wrap
    }
    Text {
        objectName: root.objectName + "Profit"
        x: 10 + root.part * 8
        y: 12
        width: root.part * 3
        horizontalAlignment: Text.AlignRight
        text: root.row.profit ?? ""
        font.pixelSize: AppDimens.fontSmall
        color: AppColors.textPrimary
        wrapMode: Text.Wrap
    }
}
