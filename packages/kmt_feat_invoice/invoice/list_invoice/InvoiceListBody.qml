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
        floating: [seeMore]
        searchHint: "invoice_searchInvoiceHintKeyword"
        // While a tab or a filter loads only the list gives way to the spinner: the search row
        // stays, and no "no invoice" text shows under the spinner.
        emptyText: root.ctrl.isLoading ? "" : root.ctrl.isFilterDate ? "invoice_resultSearch" : "invoice_invoiceYetCreate"
        // The invoice list says the same with or without a typed search: only the dates decide.
        noResultText: emptyText
        showAdd: true
        addIcon: "filter_alt"
        spacing: 6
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

            DayHeader {
                id: header
                objectName: line.isHeader ? "invoiceDay_" + line.day : ""
                countName: line.isHeader ? "invoiceDayCount_" + line.day : ""
                visible: line.isHeader
                width: parent.width
                height: line.isHeader ? 36 : 0
                day: line.day
                count: line.count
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

    // The day's header: the calendar, "Ngày" and the date, the group's count at the right.
    component DayHeader: Row {
        id: dayHeader
        property string day
        property int count
        property string countName
        spacing: 6
        KMTIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "calendar_today"
            size: AppDimens.fontMedium
            color: AppColors.primary
        }
        ThemeText {
            objectName: dayHeader.objectName === "" ? "" : dayHeader.objectName + "Label"
            anchors.verticalCenter: parent.verticalCenter
            width: dayHeader.width - dayCount.width - 40
            text: qsTrId("invoice_day") + " " + dayHeader.day
            font.bold: true
            textStyle: Theme.BodyMedium
        }
        ThemeText {
            id: dayCount
            objectName: dayHeader.countName
            anchors.verticalCenter: parent.verticalCenter
            text: "(" + dayHeader.count + ")"
            textStyle: Theme.BodyMedium
        }
    }

    // The header of the day at the top of the list stays pinned while its group scrolls; the
    // next day's header pushes it up and takes its place.
    Rectangle {
        id: pinned
        objectName: "invoicePinnedDay"
        parent: section.listView
        width: section.listView.width
        height: 36
        z: 2
        color: AppColors.background
        visible: false
        property string day
        property int count

        DayHeader {
            objectName: "invoicePinnedDayHeader"
            countName: "invoicePinnedDayCount"
            anchors.fill: parent
            day: pinned.day
            count: pinned.count
        }

        // The row at `y` of the list's content: its item and its record (day, isHeader).
        function rowAt(y: real): var {
            const view = section.listView;
            const index = view.indexAt(20, y);
            return index < 0 ? null : {
                item: view.itemAt(20, y),
                row: root.ctrl.listItem.get(index)
            };
        }

        function follow(): void {
            const view = section.listView;
            const top = pinned.rowAt(view.contentY + 1);
            if (root.ctrl.isLoading || top === null || top.row.day === "" || view.contentY <= view.originY
                    || (top.row.isHeader && top.item.y >= view.contentY)) {
                pinned.visible = false;
                return;
            }
            pinned.day = top.row.day;
            pinned.count = root.ctrl.dayCount(top.row.day);
            const next = pinned.rowAt(view.contentY + pinned.height);
            const pushed = next !== null && next.row.isHeader && next.row.day !== top.row.day;
            pinned.y = pushed ? Math.min(0, next.item.y - view.contentY - pinned.height) : 0;
            pinned.visible = true;
        }

        Connections {
            target: section.listView
            function onContentYChanged() {
                pinned.follow();
            }
            function onCountChanged() {
                pinned.follow();
            }
        }
    }

    // Phones: a swipe across the list moves to the neighbouring tab. The handler belongs to the
    // whole column, so it follows a drag that starts on a card; taps and vertical flicks still go
    // to the cards and the list.
    DragHandler {
        id: swipe
        objectName: "invoiceTabSwipe"
        // How far the finger went across, while dragging.
        property real dx: 0
        enabled: !root.tablet
        target: null
        yAxis.enabled: false
        onTranslationChanged: {
            if (swipe.active)
                swipe.dx = swipe.translation.x;
        }
        onActiveChanged: {
            if (swipe.active) {
                swipe.dx = 0;
                return;
            }
            if (Math.abs(swipe.dx) < root.width / 5)
                return;
            const next = root.ctrl.tabIndex + (swipe.dx < 0 ? 1 : -1);
            if (next >= 0 && next < root.ctrl.tabs.length)
                root.ctrl.selectTab(next);
        }
    }

    Binding {
        target: section.listView
        property: "visible"
        value: false
        when: root.ctrl.isLoading
        restoreMode: Binding.RestoreBindingOrValue
    }

    BusyIndicator {
        objectName: "invoiceLoading"
        anchors.centerIn: parent
        visible: root.ctrl.isLoading
        running: visible
    }

    KMTViewMorePage {
        id: seeMore
        objectName: "invoiceSeeMore"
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
