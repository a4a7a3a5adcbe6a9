pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Invoice

// One invoice: the publish error, its state (status chips, pattern, number, tax-authority code,
// tax error), the buyer and bill, the lines and the totals, with the actions of its state at the
// bottom. A page of its own on phones (with its app bar), the list's pane on tablets (without).
BaseView {
    id: root
    objectName: "invoiceDetailPage"
    readonly property InvoicesDetailCtrl ctrl: root.controller as InvoicesDetailCtrl
    readonly property bool isMobile: !root.ctrl.tablet
    readonly property var invoice: root.ctrl.invoice

    function money(value: real): string {
        return CurrencyUtils.formatCurrencyForeign(value) + qsTrId("bills_vnd");
    }

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        visible: root.isMobile
        // Tablets show the page in the list's pane, without a bar.
        height: root.isMobile ? 56 : 0
        title: qsTrId("invoice_billDetailTitleInv")
    }

    BaseShowLoading {
        anchors.fill: parent
        controller: root.ctrl

        ThemeText {
            objectName: "invoiceDetailEmpty"
            anchors.centerIn: parent
            width: parent.width - 24
            visible: !root.ctrl.hasInvoice && root.ctrl.emptyReason !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId(root.ctrl.emptyReason)
            textStyle: Theme.BodyLarge
        }

        BuildLoadingOverlay {
            anchors.fill: parent
            controller: root.ctrl
            phoneLayout: root.isMobile
            visible: root.ctrl.hasInvoice

            Flickable {
                id: body
                objectName: "invoiceDetailBody"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: actionBar.top
                contentHeight: cards.implicitHeight + 80
                clip: true

                Column {
                    id: cards
                    x: 12
                    y: 12
                    width: body.width - 24
                    spacing: 16

                    ThemeText {
                        objectName: "invoiceDetailError"
                        width: parent.width
                        visible: root.invoice.errorPublish !== ""
                        text: root.invoice.errorPublish
                        color: AppColors.failure
                        maximumLineCount: 3
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        textStyle: Theme.BodyMedium
                    }

                    Rectangle {
                        objectName: "invoiceDetailState"
                        width: parent.width
                        height: stateLines.implicitHeight + 20
                        radius: 8
                        color: AppColors.white
                        Column {
                            id: stateLines
                            x: 10
                            y: 10
                            width: parent.width - 20
                            spacing: 8
                            Row {
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 5
                                StatusInvoiceChip {
                                    objectName: "invoiceDetailStatus"
                                    title: root.ctrl.statusChip.title
                                    textColor: root.ctrl.statusChip.textColor
                                    backgroundColor: root.ctrl.statusChip.backgroundColor
                                }
                                StatusInvoiceChip {
                                    objectName: "invoiceDetailCancelled"
                                    visible: root.invoice.isCancelled
                                    title: qsTrId("invoice_cancelled")
                                    textColor: AppColors.white
                                    backgroundColor: AppColors.failure
                                }
                            }
                            KMTDivider {
                                width: parent.width
                            }
                            Row {
                                width: parent.width
                                spacing: 12
                                DetailItem {
                                    width: root.invoice.no !== undefined ? (parent.width - 12) / 2 : parent.width
                                    label: "invoice_pattern"
                                    value: root.invoice.pattern
                                }
                                DetailItem {
                                    objectName: "invoiceDetailNo"
                                    width: (parent.width - 12) / 2
                                    visible: root.invoice.no !== undefined
                                    label: "invoice_filterNoInvoiceEmpty"
                                    value: root.invoice.no === undefined ? "" : String(root.invoice.no)
                                }
                            }
                            DetailItem {
                                width: parent.width
                                label: "invoice_previewTaxAuthorityCode"
                                value: root.invoice.taxAuthorityCode
                            }
                            DetailItem {
                                objectName: "invoiceDetailTaxError"
                                width: parent.width
                                visible: root.invoice.taxErrorMessage !== ""
                                label: "invoice_reasonError"
                                value: root.invoice.taxErrorMessage
                            }
                        }
                    }

                    Rectangle {
                        objectName: "invoiceDetailBuyer"
                        width: parent.width
                        height: buyerLines.implicitHeight + 20
                        radius: 8
                        color: AppColors.white
                        Column {
                            id: buyerLines
                            x: 10
                            y: 10
                            width: parent.width - 20
                            spacing: 8
                            Item {
                                width: parent.width
                                height: Math.max(buyer.implicitHeight, method.implicitHeight)
                                KMTIconBeforeText {
                                    id: buyer
                                    objectName: "invoiceDetailCustomer"
                                    width: parent.width / 2 - 4
                                    icon: "person"
                                    text: root.invoice.customerName
                                    textStyle: Theme.BodySmall
                                    wrapMode: Text.Wrap
                                }
                                KMTIconBeforeText {
                                    id: method
                                    anchors.right: parent.right
                                    width: parent.width / 2 - 4
                                    icon: "payments"
                                    text: root.invoice.paymentMethod
                                    textStyle: Theme.BodySmall
                                    wrapMode: Text.Wrap
                                }
                            }
                            KMTDivider {
                                width: parent.width
                            }
                            Item {
                                width: parent.width
                                height: Math.max(bill.implicitHeight, arising.implicitHeight)
                                KMTIconBeforeText {
                                    id: bill
                                    width: parent.width / 2 - 4
                                    icon: "receipt"
                                    text: root.invoice.billCode
                                    textStyle: Theme.BodySmall
                                }
                                KMTIconBeforeText {
                                    id: arising
                                    anchors.right: parent.right
                                    width: parent.width / 2 - 4
                                    icon: "calendar_today"
                                    text: root.invoice.arisingDate
                                    textStyle: Theme.BodySmall
                                }
                            }
                        }
                    }

                    Rectangle {
                        objectName: "invoiceDetailLines"
                        width: parent.width
                        height: lineColumn.implicitHeight + 20
                        radius: 8
                        color: AppColors.white
                        Column {
                            id: lineColumn
                            x: 10
                            y: 10
                            width: parent.width - 20
                            spacing: 6
                            Repeater {
                                model: root.ctrl.lines
                                delegate: Column {
                                    id: lineItem
                                    required property var modelData
                                    required property int index
                                    width: lineColumn.width
                                    spacing: 4
                                    KMTDivider {
                                        width: parent.width
                                        visible: lineItem.index > 0
                                    }
                                    ThemeText {
                                        objectName: "invoiceLine_" + lineItem.index
                                        width: parent.width
                                        text: lineItem.modelData.name
                                        font.bold: true
                                        maximumLineCount: 2
                                        wrapMode: Text.Wrap
                                        elide: Text.ElideRight
                                        textStyle: Theme.BodyMedium
                                    }
                                    Item {
                                        width: parent.width
                                        height: quantity.implicitHeight
                                        visible: lineItem.modelData.feature !== 4
                                        ThemeText {
                                            id: quantity
                                            objectName: "invoiceLineQuantity_" + lineItem.index
                                            text: qsTrId("report_product_profit_stats_title_quantity") + ": " + CurrencyUtils.formatCurrencyForeign(lineItem.modelData.quantity) + (lineItem.modelData.unit !== "" ? " (" + lineItem.modelData.unit + ")" : "")
                                            textStyle: Theme.BodySmall
                                        }
                                        ThemeText {
                                            anchors.right: parent.right
                                            text: CurrencyUtils.formatCurrency(lineItem.modelData.totalAmount)
                                            textStyle: Theme.BodySmall
                                        }
                                    }
                                }
                            }
                        }
                    }

                    Rectangle {
                        objectName: "invoiceDetailTotals"
                        width: parent.width
                        height: totals.implicitHeight + 20
                        radius: 8
                        color: AppColors.white
                        Column {
                            id: totals
                            x: 10
                            y: 10
                            width: parent.width - 20
                            KMTMultiInforLine {
                                objectName: "invoiceDetailAmount"
                                width: parent.width
                                title: qsTrId("invoice_totalBill") + " (" + root.ctrl.lineCount + ")"
                                value: root.money(root.invoice.amount)
                                textMoneyColor: AppColors.tabUnselected
                            }
                            KMTDivider {
                                width: parent.width
                            }
                            KMTMultiInforLine {
                                objectName: "invoiceDetailDiscount"
                                width: parent.width
                                title: qsTrId("invoice_saleBillLabel")
                                value: root.ctrl.discountText + qsTrId("bills_vnd")
                                textMoneyColor: AppColors.failure
                            }
                            KMTDivider {
                                width: parent.width
                            }
                            KMTMultiInforLine {
                                width: parent.width
                                title: qsTrId("invoiceEdit_totalPreTax")
                                value: root.money(root.invoice.totalPreTax)
                                textMoneyColor: AppColors.tabUnselected
                            }
                            KMTDivider {
                                width: parent.width
                            }
                            KMTMultiInforLine {
                                objectName: "invoiceDetailVat"
                                width: parent.width
                                title: qsTrId("invoice_vatBillLabel")
                                value: root.ctrl.vatText + qsTrId("bills_vnd")
                                textMoneyColor: AppColors.failure
                            }
                            KMTDivider {
                                width: parent.width
                            }
                            KMTMultiInforLine {
                                objectName: "invoiceDetailTotal"
                                width: parent.width
                                title: qsTrId("invoice_finalMoney")
                                value: root.money(root.invoice.totalAmount)
                                textMoneyColor: AppColors.primary
                            }
                        }
                    }
                }
            }

            Rectangle {
                id: actionBar
                objectName: "invoiceDetailActions"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 68
                color: AppColors.background

                Row {
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 8
                    visible: root.ctrl.isUnpublished
                    KMTButtonBorder {
                        objectName: "invoiceEdit"
                        visible: root.ctrl.canEdit
                        width: (parent.width - 8) / 2
                        height: parent.height
                        title: "invoice_edit"
                        onPressed: root.ctrl.editInvoice()
                    }
                    KMTElevatedButton {
                        objectName: "invoiceReleaseOne"
                        width: root.ctrl.canEdit ? (parent.width - 8) / 2 : parent.width
                        height: parent.height
                        title: "invoice_releaseTitle"
                        enabled: !("publish" in root.ctrl.busy)
                        onPressed: releaseSheet.open()
                    }
                }
                Row {
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 8
                    visible: !root.ctrl.isUnpublished
                    KMTButtonBorder {
                        objectName: "invoiceSendEmail"
                        width: (parent.width - 8) / 2
                        height: parent.height
                        title: "invoice_sendEmail"
                        onPressed: root.ctrl.sendEmail()
                    }
                    KMTElevatedButton {
                        objectName: "invoiceView"
                        width: (parent.width - 8) / 2
                        height: parent.height
                        title: "invoice_viewInvoice"
                        enabled: !("view" in root.ctrl.busy)
                        onPressed: root.ctrl.viewInvoice()
                    }
                }
            }
        }
    }

    KMTBottomSheet {
        id: releaseSheet
        objectName: "invoiceReleaseSheet"
        title: "label_notification"
        tablet: root.ctrl.tablet
        isMiniSize: true
        isFitContent: true

        Column {
            width: parent.width
            padding: 12
            spacing: 12
            ThemeText {
                width: parent.width - 24
                text: qsTrId("invoice_messageConfirmPublishAInvoice")
                font.bold: true
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                textStyle: Theme.BodyMedium
            }
            Row {
                width: parent.width - 24
                spacing: 8
                KMTButtonBorder {
                    objectName: "invoiceReleaseBack"
                    width: (parent.width - 8) / 2
                    height: 44
                    title: "order_back"
                    onPressed: releaseSheet.close()
                }
                KMTElevatedButton {
                    objectName: "invoiceReleaseConfirm"
                    width: (parent.width - 8) / 2
                    height: 44
                    title: "invoice_release"
                    onPressed: {
                        releaseSheet.close();
                        root.ctrl.publishInvoice();
                    }
                }
            }
        }
    }

    // The e-mail sheet while the controller holds it open.
    Loader {
        id: emailLoader
    }

    Connections {
        target: root.ctrl
        function onShowEmailSheetChanged() {
            if (root.ctrl.showEmailSheet && root.ctrl.emails !== null)
                emailLoader.setSource("SendEmailSheet.qml", {
                    ctrl: root.ctrl,
                    emails: root.ctrl.emails
                });
            else
                emailLoader.source = "";
        }
    }
}
