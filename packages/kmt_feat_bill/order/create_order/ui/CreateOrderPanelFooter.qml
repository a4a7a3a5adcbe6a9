import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The order panel's footer: the order's total.
Item {
    id: root
    required property CreateOrderCtrlImp ctrl
    readonly property var orderInfo: root.ctrl.orderInfo

    height: totals.implicitHeight + 16
    Row {
        id: totals
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        ThemeText {
            text: qsTrId("order_total")
        }
        ThemeText {
            objectName: "orderTotalAmount"
            text: CurrencyUtils.formatCurrencyForeign(root.orderInfo.totalAmount ?? 0) + qsTrId("order_vnd")
            font.bold: true
            color: AppColors.failure
        }
    }
}
