pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The voucher page, a sheet over the order page titled with the promotion code: the search field,
// one card per tier of each voucher offered for the bill (its mark, name, description, discount,
// expiry and, for a gift programme, its gift link), and the footer with the discount content, the
// voucher line's VAT and the apply button. Closing it any other way changes nothing.
SheetPage {
    id: root

    required property BaseController controller
    readonly property VoucherCtrlImp ctrl: root.controller as VoucherCtrlImp

    objectName: "voucherPage"
    // The tablet form is VoucherPageW.qml: a centred box.
    tablet: false

    sheet.boxName: "voucherBox"
    sheet.title: "order_promoCode"
    sheet.backgroundColor: AppColors.lightGrey
    sheet.maxWidth: root.tablet ? root.sheet.areaWidth / 1.6 : -1

    Item {
        width: parent.width
        height: parent.height

        ListSection {
            id: list
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: footer.top
            controller: root.ctrl
            name: "voucher"
            searchHint: "order_hintSearch"
            showOffline: false
            spacing: 8
            // The page's own row below says there is no voucher, after a search too.
            emptyText: ""
            noResultText: ""
            delegate: VoucherRowCard {
                ctrl: root.ctrl
                width: ListView.view.width
            }
        }

        // No voucher: the discount icon and the empty text, centred.
        Row {
            objectName: "voucherEmpty"
            anchors.centerIn: list
            spacing: 8
            visible: root.ctrl.voucherCount === 0 && !root.ctrl.isRefreshing && !root.ctrl.isLoading
            KMTIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "local_offer"
                color: AppColors.textSecondary
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("order_voucherEmpty")
                color: AppColors.textSecondary
            }
        }

        Rectangle {
            id: footer
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: footerColumn.implicitHeight + 16
            color: AppColors.white

            Column {
                id: footerColumn
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 6

                // The discount content and, below it, the voucher line's VAT.
                Column {
                    objectName: "voucherContentBlock"
                    width: parent.width
                    visible: root.ctrl.showContent
                    spacing: 4
                    ThemeText {
                        text: qsTrId("order_discountContent")
                        color: AppColors.textSecondary
                    }
                    Item {
                        objectName: "voucherContentRow"
                        width: parent.width
                        height: Math.max(contentText.implicitHeight, 24)
                        ThemeText {
                            id: contentText
                            objectName: "voucherContentText"
                            anchors.left: parent.left
                            anchors.right: editIcon.left
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.ctrl.discountContent
                            color: AppColors.primary
                            elide: Text.ElideRight
                        }
                        KMTIcon {
                            id: editIcon
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            name: "edit"
                            color: AppColors.primary
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: contentSheet.open()
                        }
                    }
                    KMTMultiInforLine {
                        objectName: "voucherVatLine"
                        width: parent.width
                        visible: root.ctrl.isSelectVat
                        padding: 4
                        title: qsTrId("order_selectVAT")
                        subTitle: root.ctrl.vatDetail
                        value: root.ctrl.vatValue
                        isMoney: true
                        isShowIcon: true
                        onPressed: {
                            KeyBoard.hide();
                            vatSheet.vatRate = root.ctrl.vatRateVoucher;
                            vatSheet.open();
                        }
                    }
                }

                // The codes applied and the apply button, while vouchers are listed.
                Column {
                    objectName: "voucherButtonBlock"
                    width: parent.width
                    visible: root.ctrl.voucherCount > 0
                    spacing: 6
                    ThemeText {
                        objectName: "voucherAppliedCodes"
                        width: parent.width
                        visible: root.ctrl.appliedCodes !== ""
                        text: root.ctrl.appliedCodes
                        color: AppColors.failure
                        wrapMode: Text.Wrap
                    }
                    KMTElevatedButton {
                        objectName: "voucherApply"
                        width: parent.width
                        height: 44
                        borderRadius: 20
                        title: root.ctrl.applyText
                        onPressed: root.ctrl.applyToOrder()
                    }
                }
            }
        }
    }

    // The discount content typed by hand: the field is the controller's text, so what was typed
    // stays however the sheet closes (its button, a tap outside, Esc, the close control).
    TextEditingController {
        id: contentEditor
        text: root.ctrl.discountContent
        onTextChanged: root.ctrl.discountContent = contentEditor.text
    }
    Connections {
        target: root.ctrl
        function onDiscountContentChanged() {
            contentEditor.text = root.ctrl.discountContent;
        }
    }

    BottomSheetFrame {
        id: contentSheet

        boxName: "voucherContentBox"
        title: "order_discountContent"
        tablet: root.tablet
        isMiniSize: true
        isSecondDisplay: true
        miniSizeHeight: 150
        paddingTop: root.tablet ? contentSheet.areaHeight / 2 + 70 : 0

        Column {
            width: parent.width
            spacing: 8
            KMTInputWithLabel {
                objectName: "voucherContent"
                width: parent.width
                labelModel: KMTInputLabelModel {
                    label: "order_discountContent"
                }
                textModel: KMTInputTextModel {
                    textController: contentEditor
                    hintText: "voucher_hintNameVoucher"
                    iconNextInputAction: KMTInputTextModel.Done
                    validator: text => ""
                    submitFunc: text => contentSheet.close()
                }
            }
            KMTElevatedButton {
                objectName: "voucherContentConfirm"
                width: parent.width
                height: 40
                title: qsTrId("order_confirmOrder")
                onPressed: contentSheet.close()
            }
        }
    }

    KMTBottomSheetVAT {
        id: vatSheet
        objectName: "voucherVatSheet"
        tablet: root.tablet
        onSelected: rate => root.ctrl.setVatRate(rate)
    }
}
