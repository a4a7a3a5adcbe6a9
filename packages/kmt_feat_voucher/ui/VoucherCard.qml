pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Kmt.Core

// One discount code as a white coupon: the kind in red and the code on the left, the name, the
// discount and the end date on the right. The notch sits `notchFromRight` from the right edge.
Item {
    id: root

    required property var modelData
    required property int index
    property real notchFromRight: width / 3

    signal tapped

    implicitHeight: 96

    Shape {
        anchors.fill: parent
        anchors.margins: 4
        ShapePath {
            fillColor: AppColors.white
            strokeColor: AppColors.divider
            PathSvg {
                path: Clippers.cupon(root.width - 8, root.height - 8, 12, root.notchFromRight)
            }
        }
    }

    Row {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Column {
            width: (parent.width - 12) / 3
            anchors.verticalCenter: parent.verticalCenter
            ThemeText {
                width: parent.width
                text: root.modelData.applyType
                color: AppColors.failure
                font.bold: true
                elide: Text.ElideRight
            }
            ThemeText {
                width: parent.width
                objectName: "voucherCardCode" + root.index
                text: root.modelData.code
                color: AppColors.textSecondary
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
        }
        Column {
            width: (parent.width - 12) * 2 / 3
            anchors.verticalCenter: parent.verticalCenter
            ThemeText {
                width: parent.width
                objectName: "voucherCardName" + root.index
                text: root.modelData.name
                color: AppColors.black
                elide: Text.ElideRight
            }
            ThemeText {
                width: parent.width
                objectName: "voucherCardDiscount" + root.index
                text: qsTrId("order_discount") + " " + root.modelData.discountText
                font.bold: true
                color: AppColors.black
            }
            ThemeText {
                width: parent.width
                objectName: "voucherCardExpiry" + root.index
                text: qsTrId("order_expiry") + ": " + root.modelData.expiryText
                color: AppColors.textSecondary
                font.pixelSize: AppDimens.fontSize10
            }
        }
    }

    MouseArea {
        objectName: "voucherCard" + root.index
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
