pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// The discount codes on tablets and desktops: the list on the left half, the open code's editor
// (or the prompt) on the right half, made afresh for every tap.
BaseView {
    id: root

    readonly property VoucherManagementCtrl ctrl: root.controller as VoucherManagementCtrl

    objectName: "voucherManagementPageW"

    background: Rectangle {
        color: AppColors.lightGrey
    }

    Row {
        anchors.fill: parent

        VoucherList {
            id: list
            width: parent.width / 2
            height: parent.height
            ctrl: root.ctrl
            tablet: true
            floating: [seeMore]
        }

        Item {
            width: parent.width / 2
            height: parent.height

            ThemeText {
                objectName: "voucherDetailPrompt"
                visible: root.ctrl.detailTag === ""
                anchors.centerIn: parent
                text: qsTrId("voucher_clickVoucherToSeeDetail")
            }
            // A new form for every code opened; a Repeater, as a Loader cannot make a bound component.
            Repeater {
                objectName: "voucherDetailPane"
                model: root.ctrl.detail !== null ? [root.ctrl.detail] : []
                delegate: CreateVoucherForm {
                    required property CreateVoucherCtrl modelData
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0
                    ctrl: modelData
                    tablet: true
                }
            }
        }
    }

    // Desktops: "Xem thêm" floats in the list's lower right corner and takes it to its end.
    KMTViewMorePage {
        id: seeMore
        objectName: "voucherSeeMore"
        x: list.width - width - 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        scrollTarget: list.listView
        isShow: list.count > 0
    }
}
