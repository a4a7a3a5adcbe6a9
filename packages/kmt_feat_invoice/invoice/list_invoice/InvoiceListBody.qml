pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Invoice

// The invoice list's column: the search row with the filter button, the invoices grouped by
// arising date (a spinner in their place while a tab or a filter loads) and, in selection mode,
// the selection bar. Phones put the tab bar above it; tablets the status list beside it.
Item {
    id: root

    required property InvoicesCtrl ctrl
    property bool tablet: false
    readonly property ListView listView: section.listView

    ListSection {
        id: section
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: selectionBar.visible ? selectionBar.top : parent.bottom
        controller: root.ctrl
        name: "invoice"
        searchHint: "invoice_searchInvoiceHintKeyword"
        emptyText: root.ctrl.isFilterDate ? "invoice_resultSearch" : "invoice_invoiceYetCreate"
        showAdd: true
        addIcon: "filter_alt"
        spacing: 6
        visible: !root.ctrl.isLoading
        onAddClicked: {
            if (TapGuard.tryTap("invoiceFilter")) {
                KeyBoard.hide();
                root.ctrl.showFilterPage();
            }
        }

        delegate: Item {
            id: line
            required property bool isHeader
            required property string day
            required property int count
            required property real invoiceId
            required property string customerName
            required property string pattern
            required property real totalAmount
            required property bool isCancelled
            required property bool hasError
            required property bool selectable
            required property var chip
            readonly property bool checked: root.ctrl.selectedCount >= 0 && root.ctrl.isSelected(line.invoiceId)

            width: ListView.view.width
            height: line.isHeader ? header.height : card.height

            Row {
                id: header
                objectName: line.isHeader ? "invoiceDay_" + line.day : ""
                visible: line.isHeader
                width: parent.width
                height: line.isHeader ? 36 : 0
                spacing: 6
                KMTIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "calendar_today"
                    size: AppDimens.fontMedium
                    color: AppColors.primary
                }
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - dayCount.width - 40
                    text: qsTrId("invoice_day") + " " + line.day
                    font.bold: true
                    textStyle: Theme.BodyMedium
                }
                ThemeText {
                    id: dayCount
                    objectName: line.isHeader ? "invoiceDayCount_" + line.day : ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: "(" + line.count + ")"
                    textStyle: Theme.BodyMedium
                }
            }

            Row {
                id: card
                visible: !line.isHeader
                width: parent.width
                height: line.isHeader ? 0 : box.height
                spacing: 4

                Item {
                    id: checkArea
                    width: root.ctrl.selectionMode ? 36 : 0
                    height: box.height
                    visible: root.ctrl.selectionMode
                    CheckBox {
                        objectName: line.isHeader ? "" : "invoiceCheck_" + line.invoiceId
                        anchors.centerIn: parent
                        visible: line.selectable
                        checked: line.checked
                        onClicked: root.ctrl.checkInvoice(line.invoiceId)
                    }
                }

                Rectangle {
                    id: box
                    objectName: line.isHeader ? "" : "invoiceCard_" + line.invoiceId
                    width: parent.width - checkArea.width - (checkArea.visible ? 4 : 0)
                    height: cardLines.implicitHeight + 16
                    radius: 8
                    color: AppColors.white
                    border.color: line.invoiceId === root.ctrl.shownId ? AppColors.primary : AppColors.white
                    border.width: 1

                    Column {
                        id: cardLines
                        x: 10
                        y: 8
                        width: parent.width - 20
                        spacing: 6
                        Row {
                            width: parent.width
                            spacing: 4
                            ThemeText {
                                objectName: line.isHeader ? "" : "invoiceName_" + line.invoiceId
                                width: parent.width - statusChip.width - (cancelled.visible ? cancelled.width + 4 : 0) - (errorMark.visible ? errorMark.width + 4 : 0) - 4
                                text: line.customerName
                                font.bold: true
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                                textStyle: Theme.BodyMedium
                            }
                            StatusInvoiceChip {
                                id: statusChip
                                objectName: line.isHeader ? "" : "invoiceStatus_" + line.invoiceId
                                title: line.isHeader ? "" : line.chip.title
                                textColor: line.isHeader ? AppColors.white : line.chip.textColor
                                backgroundColor: line.isHeader ? AppColors.white : line.chip.backgroundColor
                            }
                            StatusInvoiceChip {
                                id: cancelled
                                objectName: line.isHeader ? "" : "invoiceCancelled_" + line.invoiceId
                                visible: line.isCancelled
                                title: qsTrId("invoice_cancelled")
                                textColor: AppColors.white
                                backgroundColor: AppColors.failure
                            }
                            KMTIcon {
                                id: errorMark
                                objectName: line.isHeader ? "" : "invoiceError_" + line.invoiceId
                                visible: line.hasError
                                name: "info"
                                size: AppDimens.fontMedium
                                color: AppColors.failure
                            }
                        }
                        KMTDivider {
                            width: parent.width
                        }
                        Item {
                            width: parent.width
                            height: patternText.implicitHeight
                            ThemeText {
                                id: patternText
                                anchors.left: parent.left
                                text: line.pattern
                                textStyle: Theme.BodySmall
                            }
                            ThemeText {
                                objectName: line.isHeader ? "" : "invoiceTotal_" + line.invoiceId
                                anchors.right: parent.right
                                text: CurrencyUtils.formatCurrency(line.totalAmount)
                                font.bold: true
                                textStyle: Theme.BodySmall
                            }
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        enabled: !line.isHeader
                        onClicked: {
                            if (TapGuard.tryTap("invoiceCard_" + line.invoiceId)) {
                                KeyBoard.hide();
                                root.ctrl.tapInvoice(line.invoiceId);
                            }
                        }
                        onPressAndHold: root.ctrl.longPressInvoice(line.invoiceId)
                    }
                }
            }
        }
    }

    BusyIndicator {
        objectName: "invoiceLoading"
        anchors.centerIn: parent
        visible: root.ctrl.isLoading
        running: visible
    }

    KMTViewMorePage {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 12
        anchors.bottomMargin: root.ctrl.selectionMode ? 70 : 12
        scrollTarget: section.listView
        isShow: root.tablet && root.ctrl.invoiceCount > 0
    }

    Row {
        id: selectionBar
        objectName: "invoiceSelectionBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        height: root.ctrl.selectionMode ? 44 : 0
        visible: root.ctrl.selectionMode
        spacing: 8

        KMTButtonBorder {
            objectName: "invoiceSelectAll"
            width: (parent.width - 8) / 2
            height: parent.height
            title: qsTrId(root.ctrl.isSelectAll ? "productDetail_unSelect" : "invoice_selectAll") + " (" + root.ctrl.selectedCount + ")"
            onPressed: root.ctrl.addAll()
        }
        KMTElevatedButton {
            objectName: "invoiceRelease"
            width: (parent.width - 8) / 2
            height: parent.height
            title: "invoice_release"
            enabled: !("publish" in root.ctrl.busy)
            onPressed: root.ctrl.publishInvoice()
        }
    }
}
