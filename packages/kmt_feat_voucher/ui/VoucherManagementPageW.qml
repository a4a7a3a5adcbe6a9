pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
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
            width: parent.width / 2
            height: parent.height
            ctrl: root.ctrl
            tablet: true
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
            // One pane per editor, made afresh when the editor changes. A Repeater rather than a
            // Loader: Qt 6.4's Loader refuses a bound inline component.
            Repeater {
                model: root.ctrl.detail !== null ? [root.ctrl.detail] : []
                delegate: Item {
                    id: pane
                    required property CreateVoucherCtrl modelData
                    objectName: "voucherDetailPane"
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0
                    CreateVoucherForm {
                        anchors.fill: parent
                        ctrl: pane.modelData
                        tablet: true
                    }
                }
            }
        }
    }
}
