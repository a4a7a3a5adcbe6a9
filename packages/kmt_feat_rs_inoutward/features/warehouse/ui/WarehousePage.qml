pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.RsInOutWard

// The stock documents of a period: the period and its totals, the type chips, the search, the
// documents grouped by day (a day opens when tapped) and the button that starts a goods receipt.
// The phone page, and the left pane on tablets (without its own app bar).
BaseView {
    id: root
    objectName: "warehousePage"
    readonly property WarehouseCtrl ctrl: root.controller as WarehouseCtrl
    property bool tablet: false

    function money(value: real): string {
        return CurrencyUtils.formatCurrencyForeign(value) + " " + qsTrId("wareHouse_vnd");
    }
    function typeColor(): color {
        return root.ctrl.selectedType === 2 ? AppColors.failure : AppColors.success;
    }

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        visible: !root.tablet
        height: root.tablet ? 0 : implicitHeight
        title: qsTrId("wareHouse_warehouse")
    }

    ListSection {
        id: section
        visible: root.ctrl.hasBody
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: addButton.top
        controller: root.ctrl
        name: "warehouse"
        searchHint: "wareHouse_hintSearch"
        // An empty list shows nothing, after a search too.
        noResultText: ""
        spacing: 6

        header: [
            Rectangle {
                objectName: "warehouseSummary"
                width: parent ? parent.width : 0
                height: 130
                radius: 8
                color: AppColors.white

                Column {
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 10

                    KMTContainerBorder {
                        objectName: "warehouseRange"
                        tappable: true
                        width: rangeRow.implicitWidth + 16
                        height: 36
                        onTapped: {
                            if (TapGuard.tryTap("warehouseRange")) {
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
                                objectName: "warehouseRangeLabel"
                                text: qsTrId(root.ctrl.periodLabel)
                                textStyle: Theme.BodyMedium
                            }
                            KMTIcon {
                                name: "expand_more"
                                size: AppDimens.fontMedium
                            }
                        }
                    }
                    Row {
                        width: parent.width
                        spacing: 8
                        Column {
                            visible: root.ctrl.selectedType !== 2
                            width: (parent.width - 8) / 2
                            spacing: 4
                            ThemeText {
                                text: qsTrId(root.ctrl.importLabel).toUpperCase()
                                textStyle: Theme.BodySmall
                            }
                            ThemeText {
                                objectName: "warehouseImportTotal"
                                text: root.money(root.ctrl.inWardAmount)
                                color: AppColors.success
                                font.bold: true
                                textStyle: Theme.TitleMedium
                            }
                        }
                        Column {
                            visible: root.ctrl.selectedType !== 1
                            width: (parent.width - 8) / 2
                            spacing: 4
                            ThemeText {
                                text: qsTrId(root.ctrl.exportLabel).toUpperCase()
                                textStyle: Theme.BodySmall
                            }
                            ThemeText {
                                objectName: "warehouseExportTotal"
                                text: root.money(root.ctrl.outWardAmount)
                                color: AppColors.failure
                                font.bold: true
                                textStyle: Theme.TitleMedium
                            }
                        }
                    }
                }
            },
            Rectangle {
                objectName: "warehouseChips"
                width: parent ? parent.width : 0
                height: 50
                color: AppColors.white
                Row {
                    anchors.fill: parent
                    Repeater {
                        model: root.ctrl.filters
                        delegate: Item {
                            id: chip
                            required property var modelData
                            required property int index
                            readonly property bool selected: chip.modelData.type === root.ctrl.selectedType
                            objectName: "warehouseChip_" + chip.modelData.type
                            width: parent.width / Math.max(1, root.ctrl.filters.length)
                            height: parent.height
                            ThemeText {
                                anchors.fill: parent
                                anchors.bottomMargin: 4
                                text: chip.modelData.name
                                color: chip.selected ? AppColors.primary : AppColors.tabUnselected
                                font.bold: true
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                textStyle: Theme.TitleSmall
                            }
                            Rectangle {
                                visible: chip.selected
                                anchors.bottom: parent.bottom
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 40
                                height: 2
                                color: AppColors.primary
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    KeyBoard.hide();
                                    root.ctrl.selectType(chip.modelData.type);
                                }
                            }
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
            required property real sum
            required property bool isImport
            required property bool expanded
            required property int entryIndex
            required property real entryId
            required property int entryType
            required property string entryTime
            required property string entryNo
            required property int entryProductTypes
            required property real entryTotalAmount
            required property string entryCustomerName
            required property bool entryPicked

            width: ListView.view.width
            height: line.isHeader ? dayHeader.height : entry.height

            Rectangle {
                id: dayHeader
                objectName: line.isHeader ? "warehouseDay_" + line.dayKey : ""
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
                    Rectangle {
                        width: 28
                        height: 28
                        radius: 14
                        color: "transparent"
                        border.color: root.typeColor()
                        KMTIcon {
                            anchors.centerIn: parent
                            name: line.isImport ? "download" : "upload"
                            size: AppDimens.fontMedium
                            color: root.typeColor()
                        }
                    }
                    ThemeText {
                        objectName: line.isHeader ? "warehouseDayLabel_" + line.dayKey : ""
                        width: parent.width - 28 - daySum.width - dayCount.width - arrow.width - 32
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId(line.dayLabel)
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    ThemeText {
                        id: daySum
                        objectName: line.isHeader ? "warehouseDaySum_" + line.dayKey : ""
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.money(line.sum)
                        color: root.typeColor()
                        font.bold: true
                    }
                    ThemeText {
                        id: dayCount
                        objectName: line.isHeader ? "warehouseDayCount_" + line.dayKey : ""
                        anchors.verticalCenter: parent.verticalCenter
                        text: "(" + line.count + ")"
                        font.bold: true
                    }
                    KMTIcon {
                        id: arrow
                        anchors.verticalCenter: parent.verticalCenter
                        name: line.expanded ? "expand_less" : "expand_more"
                        size: AppDimens.fontMedium
                    }
                }
                // The header folds its day or opens it: a second click undid the first.
                GuardedTapArea {
                    tapId: "warehouseDay_" + line.dayKey
                    anchors.fill: parent
                    enabled: line.isHeader
                    onTapped: {
                        KeyBoard.hide();
                        root.ctrl.toggleDay(line.dayKey);
                    }
                }
            }

            Rectangle {
                id: entry
                objectName: line.isHeader ? "" : "warehouseEntry_" + line.entryId
                visible: !line.isHeader
                x: 12
                width: parent.width - 12
                height: line.isHeader ? 0 : entryLines.implicitHeight + 16
                radius: 8
                readonly property bool opened: line.entryPicked && line.entryId === root.ctrl.highlightedDocument
                color: entry.opened ? "transparent" : AppColors.white
                // The opened document's row: the shared blue at a tenth of its strength.
                Rectangle {
                    objectName: line.isHeader ? "" : "warehouseEntryTint_" + line.entryId
                    anchors.fill: parent
                    radius: parent.radius
                    visible: entry.opened
                    color: AppColors.primary
                    opacity: 0.1
                }
                Column {
                    id: entryLines
                    x: 10
                    y: 8
                    width: parent.width - 20
                    spacing: 4
                    Item {
                        width: parent.width
                        height: pill.height
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: line.entryTime
                            textStyle: Theme.BodyMedium
                        }
                        Rectangle {
                            id: pill
                            anchors.right: parent.right
                            width: pillText.implicitWidth + 12
                            height: pillText.implicitHeight + 6
                            radius: 10
                            color: line.entryType === 1 ? AppColors.successLight : AppColors.failureLight
                            ThemeText {
                                id: pillText
                                objectName: line.isHeader ? "" : "warehouseEntryAmount_" + line.entryId
                                anchors.centerIn: parent
                                text: root.money(line.entryTotalAmount)
                                color: line.entryType === 1 ? AppColors.success : AppColors.failure
                                font.bold: true
                                textStyle: Theme.BodySmall
                            }
                        }
                    }
                    // The product count, a thin upright rule, the document number.
                    Row {
                        width: parent.width
                        spacing: 8
                        ThemeText {
                            id: typesText
                            objectName: line.isHeader ? "" : "warehouseEntryTypes_" + line.entryId
                            text: qsTrId("wareHouse_quantity") + ": " + line.entryProductTypes
                            textStyle: Theme.BodySmall
                        }
                        KMTVerticalDivider {
                            objectName: line.isHeader ? "" : "warehouseEntryRule_" + line.entryId
                            anchors.verticalCenter: parent.verticalCenter
                            height: typesText.implicitHeight - 4
                        }
                        ThemeText {
                            objectName: line.isHeader ? "" : "warehouseEntryNo_" + line.entryId
                            width: parent.width - typesText.width - 17
                            text: qsTrId("wareHouse_shipment") + ": " + line.entryNo
                            elide: Text.ElideRight
                            textStyle: Theme.BodySmall
                        }
                    }
                    ThemeText {
                        width: parent.width
                        text: qsTrId(line.entryType === 1 ? "wareHouse_supplierName" : "wareHouse_customer") + ": " + line.entryCustomerName
                        elide: Text.ElideRight
                        textStyle: Theme.BodySmall
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !line.isHeader
                    onClicked: {
                        if (TapGuard.tryTap("warehouseEntry_" + line.entryId)) {
                            KeyBoard.hide();
                            root.ctrl.openDocument(line.entryIndex);
                        }
                    }
                }
            }
        }
    }

    KMTElevatedButton {
        id: addButton
        objectName: "warehouseAdd"
        visible: root.ctrl.hasBody
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        height: root.ctrl.hasBody ? 44 : 0
        title: "rsInoutward_import"
        onPressed: {
            KeyBoard.hide();
            root.ctrl.addImport();
        }
    }
}
