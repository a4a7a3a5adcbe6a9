import QtQuick
import Kmt.Core
import Kmt.SharedDep

// A line's VAT: its tag on the left, the amount on the right.
Item {
    id: root
    property string vatText
    property real amount: 0
    implicitHeight: tag.implicitHeight + 6
    Rectangle {
        id: tagBox
        width: tag.implicitWidth + 8
        height: tag.implicitHeight + 4
        border.color: AppColors.primary
        radius: 4
        color: AppColors.white
        ThemeText {
            id: tag
            objectName: "vatTag"
            anchors.centerIn: parent
            text: root.vatText
            textStyle: Theme.BodySmall
            color: AppColors.primary
        }
    }
    ThemeText {
        anchors.right: parent.right
        anchors.verticalCenter: tagBox.verticalCenter
        text: "+ " + CurrencyUtils.formatCurrencyForeign(root.amount)
        textStyle: Theme.BodySmall
    }
}
