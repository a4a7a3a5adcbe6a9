import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// A saved promotion on a phone: the app bar with the menu button over the detail's tabs.
BaseView {
    id: root

    readonly property VoucherDetailController ctrl: root.controller as VoucherDetailController
    property bool tablet: false

    objectName: root.tablet ? "voucherDetailPageW" : "voucherDetailPage"

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        visible: !root.tablet
        height: root.tablet ? 0 : implicitHeight
        width: root.width
        title: "promotion_promotionDetail"
        ToolButton {
            objectName: "promotionAppBarMenu"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            contentItem: KMTIcon {
                name: "more_vert"
                color: AppColors.white
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: body.openMenu()
        }
    }

    VoucherDetailBody {
        id: body
        anchors.fill: parent
        ctrl: root.ctrl
        tablet: root.tablet
    }
}
