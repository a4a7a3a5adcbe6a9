import QtQuick
import Kmt.Core
import Kmt.SharedDep

// One ranked product: the rank (from 1), its picture (or the placeholder), its name and subtitle,
// and at the right its amount (short money text) above "Số lượng: quantity".
Item {
    id: root

    property int index: 0
    property string imageUrl
    property string name
    property string subtitle
    property string amount
    property string quantity

    implicitHeight: Math.max(36, texts.implicitHeight) + 40

    Text {
        id: rank
        objectName: root.objectName + "Rank"
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        text: String(root.index + 1)
        font.pixelSize: AppDimens.fontSmall
        color: AppColors.textPrimary
    }
    Rectangle {
        id: picture
        anchors.left: rank.right
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: 4
        color: AppColors.lightGrey
        clip: true
        KMTImageNetwork {
            objectName: root.objectName + "Image"
            anchors.fill: parent
            visible: root.imageUrl.length > 0
            url: root.imageUrl
        }
        KMTIcon {
            objectName: root.objectName + "Placeholder"
            anchors.centerIn: parent
            visible: root.imageUrl.length === 0
            name: "inventory_2"
            size: 28
            color: AppColors.prefixIconColor
        }
    }
    Column {
        id: texts
        anchors.left: picture.right
        anchors.leftMargin: 20
        anchors.right: figures.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            objectName: root.objectName + "Name"
            width: parent.width
            text: root.name
            font.pixelSize: AppDimens.fontMedium
            font.bold: true
            color: AppColors.textPrimary
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
        Text {
            objectName: root.objectName + "Subtitle"
            width: parent.width
            text: root.subtitle
            font.pixelSize: AppDimens.fontSmall
            color: AppColors.textSecondary
            elide: Text.ElideRight
        }
    }
    Column {
        id: figures
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5
        Text {
            objectName: root.objectName + "Amount"
            anchors.right: parent.right
            text: root.amount
            font.pixelSize: AppDimens.fontMedium
            font.bold: true
            color: AppColors.textPrimary
        }
        Text {
            anchors.right: parent.right
            text: qsTrId("home_quantity") + ": " + root.quantity
            font.pixelSize: AppDimens.fontSmall
            color: AppColors.textSecondary
        }
    }
}
