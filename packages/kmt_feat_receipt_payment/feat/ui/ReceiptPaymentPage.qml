pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.ReceiptPayment

// The cash book: the range's receipts, payments and balance, tabs by voucher type, search, the
// entries grouped by day (each day's totals and count; a day opens when tapped) and the buttons
// that start a receipt or a payment. The phone page, and the left pane on tablets.
BaseView {
    id: root
    objectName: "receiptPaymentPage"
    readonly property ReceiptPaymentCtrl ctrl: root.controller as ReceiptPaymentCtrl
    property bool tablet: false

    function money(value: real): string {
        return CurrencyUtils.formatCurrencyForeign(value) + qsTrId("receiptPayment_vnd");
    }

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: root.ctrl.title
    }

    ListSection {
        id: section
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: buttons.top
        controller: root.ctrl
        name: "receiptPayment"
        floating: [seeMore]
        searchHint: "receiptPayment_searchReceiptPayment"
        // An empty list shows nothing, after a search too.
        noResultText: ""
        spacing: 6

        header: [
            Rectangle {
                objectName: "receiptPaymentSummary"
                width: parent ? parent.width : 0
                height: summary.implicitHeight + 24
                radius: 8
                color: AppColors.white

                Column {
                    id: summary
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 10

                    Item {
                        width: parent.width
                        height: rangeButton.height
                        ThemeText {
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("receiptPayment_receiptPayment")
                            textStyle: Theme.TitleSmall
                        }
                        KMTContainerBorder {
                            id: rangeButton
                            objectName: "receiptPaymentRange"
                            tappable: true
                            anchors.right: parent.right
                            width: rangeRow.implicitWidth + 16
                            height: 36
                            onTapped: {
                                if (TapGuard.tryTap("receiptPaymentRange")) {
                                    KeyBoard.hide();
                                    root.ctrl.showFilterPage();
                                }
                            }
                            Row {
                                id: rangeRow
                                anchors.centerIn: parent
                                spacing: 4
                                KMTIcon {
                                    name: "calendar_today"
                                    size: AppDimens.fontMedium
                                    color: AppColors.primary
                                }
                                ThemeText {
                                    objectName: "receiptPaymentRangeLabel"
                                    text: qsTrId(root.ctrl.dateFilterLabel)
                                    textStyle: Theme.BodyMedium
                                }
                                KMTIcon {
                                    name: "expand_more"
                                    size: AppDimens.fontMedium
                                }
                            }
                        }
                    }
                    ThemeText {
                        objectName: "receiptPaymentBalance"
                        width: parent.width
                        text: qsTrId("receiptPayment_remain") + root.money(root.ctrl.balance)
                        color: AppColors.balanceGreen
                        font.bold: true
                        textStyle: Theme.TitleMedium
                    }
                    Row {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: [
                                {
                                    name: "receiptPaymentTotalReceive",
                                    icon: "south_west",
                                    label: "receiptPayment_totalReceive",
                                    payment: false
                                },
                                {
                                    name: "receiptPaymentTotalPayment",
                                    icon: "north_east",
                                    label: "receiptPayment_totalPayment",
                                    payment: true
                                }
                            ]
                            delegate: Rectangle {
                                id: box
                                required property var modelData
                                width: (parent.width - 8) / 2
                                height: boxLines.implicitHeight + 16
                                radius: 8
                                color: AppColors.background
                                Column {
                                    id: boxLines
                                    x: 8
                                    y: 8
                                    width: parent.width - 16
                                    spacing: 4
                                    KMTIconBeforeText {
                                        width: parent.width
                                        icon: box.modelData.icon
                                        iconColor: box.modelData.payment ? AppColors.primary : AppColors.receiptOrange
                                        text: qsTrId(box.modelData.label)
                                        elide: Text.ElideRight
                                    }
                                    ThemeText {
                                        objectName: box.modelData.name
                                        width: parent.width
                                        text: root.money(box.modelData.payment ? root.ctrl.paymentAmount : root.ctrl.receiptAmount)
                                        color: box.modelData.payment ? AppColors.primary : AppColors.receiptOrange
                                        font.bold: true
                                        elide: Text.ElideRight
                                        textStyle: Theme.BodyMedium
                                    }
                                }
                            }
                        }
                    }
                }
            },
            Row {
                objectName: "receiptPaymentTabs"
                width: parent ? parent.width : 0
                height: 48
                Repeater {
                    model: root.ctrl.filterModes
                    delegate: Item {
                        id: tab
                        required property var modelData
                        required property int index
                        readonly property bool selected: tab.modelData.type === root.ctrl.selectedType
                        objectName: "receiptPaymentTab_" + tab.index
                        width: parent.width / Math.max(1, root.ctrl.filterModes.length)
                        height: parent.height
                        ThemeText {
                            anchors.fill: parent
                            anchors.bottomMargin: 4
                            text: tab.modelData.name
                            color: tab.selected ? AppColors.primary : AppColors.tabInactive
                            font.bold: true
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            textStyle: Theme.TitleSmall
                        }
                        Rectangle {
                            visible: tab.selected
                            anchors.bottom: parent.bottom
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: parent.width / 3
                            height: 3
                            radius: 2
                            color: AppColors.primary
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.ctrl.getFilter(tab.modelData.type)
                        }
                    }
                }
            }
        ]

        delegate: Item {
            id: line
            required property bool isHeader
            required property string dayKey
            required property string dayLabel
            required property int count
            required property real receiptTotal
            required property real paymentTotal
            required property int entryIndex
            required property real entryId
            required property int entryType
            required property real entryAmount
            required property string entryDate
            required property string entryNote
            required property string entryBusinessTypeName
            readonly property bool allTab: root.ctrl.selectedType === undefined

            width: ListView.view.width
            height: line.isHeader ? dayHeader.height : entry.height

            Rectangle {
                id: dayHeader
                objectName: "receiptPaymentDay_" + line.dayKey
                visible: line.isHeader
                width: parent.width
                height: 48
                radius: 8
                color: AppColors.white
                Row {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 10
                    spacing: 8
                    KMTIconBeforeText {
                        objectName: "receiptPaymentDayLabel_" + line.dayKey
                        width: parent.width - payments.width - receipts.width - dayCount.width - 24
                        icon: "event"
                        text: qsTrId(line.dayLabel)
                        bold: true
                        elide: Text.ElideRight
                    }
                    ThemeText {
                        id: payments
                        objectName: "receiptPaymentDayPayment_" + line.dayKey
                        visible: line.paymentTotal !== 0 || line.allTab
                        text: line.paymentTotal !== 0 ? CurrencyUtils.formatCurrencyForeign(line.paymentTotal) + " " + qsTrId("receiptPayment_vnd") : ""
                        color: AppColors.primary
                        textStyle: Theme.BodyMedium
                    }
                    ThemeText {
                        id: receipts
                        objectName: "receiptPaymentDayReceipt_" + line.dayKey
                        visible: line.receiptTotal !== 0 || line.allTab
                        text: line.receiptTotal !== 0 ? CurrencyUtils.formatCurrencyForeign(line.receiptTotal) + " " + qsTrId("receiptPayment_vnd") : ""
                        color: AppColors.receiptOrange
                        textStyle: Theme.BodyMedium
                    }
                    ThemeText {
                        id: dayCount
                        objectName: "receiptPaymentDayCount_" + line.dayKey
                        text: "(" + line.count + ")"
                        textStyle: Theme.BodyMedium
                    }
                }
                GuardedTapArea {
                    tapId: "receiptPaymentDay_" + line.dayKey
                    anchors.fill: parent
                    onTapped: root.ctrl.toggleDay(line.dayKey)
                }
            }

            Rectangle {
                id: entry
                objectName: line.isHeader ? "" : "receiptPaymentEntry_" + line.entryId
                visible: !line.isHeader
                x: 12
                width: parent.width - 12
                height: line.isHeader ? 0 : entryLines.implicitHeight + 16
                radius: 8
                color: AppColors.white
                Column {
                    id: entryLines
                    x: 10
                    y: 8
                    width: parent.width - 20
                    spacing: 4
                    Row {
                        width: parent.width
                        spacing: 8
                        ThemeText {
                            width: parent.width - tag.width - 8
                            text: line.isHeader ? "" : qsTrId(line.entryBusinessTypeName)
                            font.bold: true
                            elide: Text.ElideRight
                            textStyle: Theme.BodyMedium
                        }
                        Rectangle {
                            id: tag
                            readonly property color tint: !line.isHeader && line.entryType === 1 ? AppColors.primary : AppColors.receiptOrange
                            width: tagText.implicitWidth + 12
                            height: tagText.implicitHeight + 6
                            radius: 10
                            color: "transparent"
                            // The entry's own colour at a tenth of its strength behind its amount.
                            Rectangle {
                                objectName: line.isHeader ? "" : "receiptPaymentEntryTag_" + line.entryId
                                anchors.fill: parent
                                radius: parent.radius
                                color: tag.tint
                                opacity: 0.1
                            }
                            ThemeText {
                                id: tagText
                                objectName: line.isHeader ? "" : "receiptPaymentEntryAmount_" + line.entryId
                                anchors.centerIn: parent
                                text: line.isHeader ? "" : qsTrId(line.entryType === 1 ? "receiptPayment_totalPayment" : "receiptPayment_totalReceive") + ": " + CurrencyUtils.formatCurrencyForeign(line.entryAmount) + qsTrId("bills_vnd")
                                color: tag.tint
                                textStyle: Theme.BodySmall
                            }
                        }
                    }
                    KMTDivider {
                        width: parent.width
                    }
                    ThemeText {
                        width: parent.width
                        text: line.isHeader ? "" : qsTrId("receiptPayment_transactionTime") + ": " + DateUtils.changeDateString(line.entryDate, "dd/MM/yyyy HH:mm")
                        textStyle: Theme.BodySmall
                    }
                    ThemeText {
                        width: parent.width
                        text: line.isHeader ? "" : qsTrId("receiptPayment_description") + ": " + line.entryNote
                        elide: Text.ElideRight
                        textStyle: Theme.BodySmall
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !line.isHeader
                    onClicked: {
                        KeyBoard.hide();
                        root.ctrl.openEntry(line.entryIndex);
                    }
                }
            }
        }
    }

    KMTViewMorePage {
        id: seeMore
        objectName: "receiptPaymentSeeMore"
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: 12
        scrollTarget: section.listView
        isShow: root.tablet && root.ctrl.itemCount > 0
    }

    KMTMultiButton {
        id: buttons
        objectName: "receiptPaymentButtons"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        tablet: root.tablet
        isShowSecond: true
        secondTitle: "receiptPayment_createReceive"
        title: "receiptPayment_createPayment"
        onSecondPressed: {
            KeyBoard.hide();
            root.ctrl.createReceiptPayment(0);
        }
        onPressed: {
            KeyBoard.hide();
            root.ctrl.createReceiptPayment(1);
        }
    }
}
