pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The voucher block of the order panel ("KM/BH"): the applied vouchers as a chip (or the choose
// text, or the voucher error), whose tap opens the voucher page for the order, and the order's
// voucher amount. Shown while the order has lines and the store applies vouchers.
Column {
    id: root
    required property CreateOrderCtrlImp ctrl
    // Re-read whenever the order, its lines or its vouchers change.
    readonly property var info: {
        root.ctrl.orderInfo;
        root.ctrl.cartLineCount;
        root.ctrl.invoiceType;
        return root.ctrl.voucherInfo();
    }

    objectName: "orderVoucherBlock"
    visible: root.info.visible

    Item {
        objectName: "orderVoucherLine"
        width: root.width
        height: 36
        ThemeText {
            id: voucherTitle
            objectName: "orderVoucherTitle"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: root.info.title
            color: AppColors.success
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            // A green coupon: small notches a third of its width from the right.
            Item {
                id: chip
                objectName: "orderVoucherChip"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.info.state === "chip"
                // As wide as its names, within the room the title and the edit icon leave.
                width: Math.max(0, Math.min(chipText.implicitWidth + 16,
                                            root.width - voucherTitle.implicitWidth - 48))
                height: 26
                Shape {
                    anchors.fill: parent
                    ShapePath {
                        fillColor: AppColors.balanceGreen
                        strokeColor: "transparent"
                        PathSvg {
                            path: Clippers.cupon(chip.width, chip.height, 4, chip.width / 3)
                        }
                    }
                }
                ThemeText {
                    id: chipText
                    anchors.centerIn: parent
                    width: parent.width - 16
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: root.info.names
                    color: AppColors.white
                }
            }
            ThemeText {
                objectName: "orderVoucherText"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.info.state !== "chip"
                text: qsTrId(root.info.state === "error" ? "order_voucherError" : "order_selectPromo")
                color: AppColors.success
            }
            KMTIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "edit"
                color: AppColors.success
            }
        }
        MouseArea {
            objectName: "orderVoucherTap"
            anchors.fill: parent
            onClicked: {
                if (TapGuard.tryTap("orderVoucher"))
                    root.ctrl.openVoucherPage();
            }
        }
    }
    KMTMultiInforLine {
        objectName: "orderVoucherAmount"
        width: root.width
        visible: root.info.showAmount
        padding: 4
        title: qsTrId("order_totalAmountVoucher")
        subTitle: root.info.amountDetail
        value: root.info.amount
        isMoney: true
    }
}
