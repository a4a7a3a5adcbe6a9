pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// One tier of one voucher on the voucher page, on a white card: the voucher's name and its mark,
// the tier's description, its discount and the voucher's expiry; for a gift programme the gifts
// chosen for it and the gift link. A greyed tier cannot be chosen.
Rectangle {
    id: card
    required property int index
    required property int voucherIndex
    required property string name
    required property string desc
    required property bool disabled
    required property bool ticked
    required property bool radio
    required property bool showDiscount
    required property string discountText
    required property string expiryText
    required property bool isGift
    required property bool giftActive
    required property string giftsText
    required property var gifts
    required property VoucherCtrlImp ctrl

    readonly property color mutedColor: AppColors.textSecondary

    objectName: "voucherRow" + card.index
    implicitHeight: body.implicitHeight + 16
    color: "transparent"

    // A white coupon: a notch in the top and the bottom edge.
    Shape {
        objectName: "voucherRowCoupon" + card.index
        anchors.fill: parent
        ShapePath {
            fillColor: AppColors.white
            strokeColor: AppColors.divider
            PathSvg {
                path: Clippers.cupon(card.width, card.height, 16)
            }
        }
    }

    Column {
        id: body
        x: 8
        y: 8
        width: parent.width - 16
        spacing: 4

        Item {
            width: parent.width
            height: Math.max(nameText.implicitHeight, 28)
            ThemeText {
                id: nameText
                objectName: "voucherName" + card.index
                anchors.left: parent.left
                anchors.right: mark.left
                anchors.verticalCenter: parent.verticalCenter
                text: card.name
                font.bold: true
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: card.disabled ? card.mutedColor : AppColors.failure
            }
            KMTIcon {
                id: mark
                objectName: "voucherMark" + card.index
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: card.radio ? (card.ticked ? "radio_button_checked" : "radio_button_unchecked") : (card.ticked ? "check_box" : "check_box_outline_blank")
                color: card.ticked ? AppColors.primary : card.disabled ? card.mutedColor : AppColors.textPrimary
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    enabled: !card.disabled
                    onClicked: card.ctrl.selectVoucherAt(card.voucherIndex)
                }
            }
        }
        ThemeText {
            objectName: "voucherDesc" + card.index
            width: parent.width
            text: card.desc
            maximumLineCount: 3
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: card.disabled ? card.mutedColor : AppColors.textPrimary
        }
        Item {
            width: parent.width
            height: 22
            ThemeText {
                objectName: "voucherDiscount" + card.index
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                visible: card.showDiscount
                text: card.discountText
                font.bold: true
                color: card.disabled ? card.mutedColor : AppColors.textPrimary
            }
            ThemeText {
                objectName: "voucherExpiry" + card.index
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: card.expiryText !== ""
                text: card.expiryText
                font.pixelSize: AppDimens.fontSmall
                color: card.disabled ? card.mutedColor : AppColors.textPrimary
            }
        }
        // The gifts chosen for this programme, as the order panel lists a line's gifts.
        GiftList {
            objectName: "voucherGifts" + card.index
            namePrefix: "voucherGift" + card.index + "_"
            width: parent.width
            visible: card.isGift && card.giftActive && card.gifts.length > 0
            rows: card.gifts
        }
        ThemeText {
            objectName: "voucherSelectProduct" + card.index
            anchors.right: parent.right
            visible: card.isGift
            text: qsTrId("order_selectProd")
            color: card.giftActive ? AppColors.primary : card.mutedColor
            MouseArea {
                anchors.fill: parent
                enabled: card.giftActive
                onClicked: card.ctrl.selectProduct(card.voucherIndex)
            }
        }
    }
}
