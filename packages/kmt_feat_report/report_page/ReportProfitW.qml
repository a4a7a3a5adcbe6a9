import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Report

// The profit of each product on tablets: the range (presets, from and to boxes, search) above the
// table sorted by its headers, with the totals band.
BaseView {
    id: root
    objectName: "reportProfitPage"
    readonly property ProductProfitStatsController ctrl: root.controller as ProductProfitStatsController

    background: Rectangle {
        color: AppColors.promotionActiveBackground
    }

    header: KMTBackgroundAppBar {
        title: qsTrId("report_product_profit_stats_sale_profit").toUpperCase()
    }

    Row {
        id: filters
        x: 20
        y: 20
        width: root.width - 40
        height: fromBox.implicitHeight
        spacing: 0
        readonly property real part: filters.width / 4

        Item {
            width: filters.part
            height: parent.height
            Text {
                id: periodLabel
                objectName: "profitPeriodLabel"
                text: qsTrId("report_product_profit_stats_time")
                font.pixelSize: AppDimens.fontSmall
                font.bold: true
                color: AppColors.textSecondary
            }
            // The outlined choice: 200 wide, 42 high.
            Rectangle {
                objectName: "profitPeriodBox"
                anchors.bottom: parent.bottom
                width: Math.min(200, parent.width - 20)
                height: 42
                radius: 8
                color: AppColors.white
                border.width: 1
                border.color: AppColors.prefixIconColor
                DropdownButtonCustom {
                    objectName: "profitPeriodChoice"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 4
                    implicitHeight: 42
                    hint: "report_product_profit_stats_time_option"
                    value: root.ctrl.chosenPreset
                    items: {
                        const out = [];
                        const names = root.ctrl.presetNames;
                        for (let i = 0; i < names.length; ++i)
                            out.push({
                                value: i,
                                text: names[i]
                            });
                        return out;
                    }
                    onPicked: value => root.ctrl.choosePreset(value)
                }
            }
        }
        ReportFilterItem {
            id: fromBox
            objectName: "profitFrom"
            width: filters.part
            label: qsTrId("report_product_profit_stats_from_date")
            value: root.ctrl.fromText
            onTapped: {
                const b = root.ctrl.fromDatePicker();
                picker.forFrom = true;
                picker.initialDate = b.initial;
                picker.minDate = b.min;
                picker.maxDate = b.max;
                picker.open();
            }
        }
        ReportFilterItem {
            objectName: "profitTo"
            width: filters.part
            label: qsTrId("report_product_profit_stats_to_date")
            value: root.ctrl.toText
            onTapped: {
                const b = root.ctrl.toDatePicker();
                picker.forFrom = false;
                picker.initialDate = b.initial;
                picker.minDate = b.min;
                picker.maxDate = b.max;
                picker.open();
            }
        }
        Item {
            width: filters.part
            height: parent.height
            Rectangle {
                objectName: "profitSearch"
                anchors.bottom: parent.bottom
                width: searchRow.implicitWidth + 32
                height: 40
                radius: 8
                color: AppColors.primary
                Row {
                    id: searchRow
                    anchors.centerIn: parent
                    spacing: 6
                    KMTIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "search"
                        size: 18
                        color: AppColors.white
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("report_search")
                        font.pixelSize: AppDimens.fontSmall
                        font.bold: true
                        color: AppColors.white
                    }
                }
                TapHandler {
                    onTapped: {
                        if (TapGuard.tryTap("profitSearch"))
                            root.ctrl.search();
                    }
                }
            }
        }
    }

    LoadingCircleView {
        controller: root.ctrl
        anchors.top: filters.bottom
        anchors.topMargin: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        x: 20
        width: root.width - 40

        // Without rows only the text shows, without the header band.
        Text {
            objectName: "profitEmpty"
            visible: root.ctrl.windowShownRows.count === 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: 20
            text: qsTrId("label_dataEmpty")
            font.pixelSize: AppDimens.fontMedium
            color: AppColors.textSecondary
        }
        ReportTable {
            objectName: "profitTable"
            visible: root.ctrl.windowShownRows.count > 0
            anchors.fill: parent
            columns: root.ctrl.columns
            rows: root.ctrl.windowShownRows
            showFooter: true
            onHeaderTapped: index => root.ctrl.tapColumn(index)
        }
    }

    KMTDatePicker {
        id: picker
        property bool forFrom: true
        onPicked: day => {
            if (picker.forFrom)
                root.ctrl.pickFromDate(day);
            else
                root.ctrl.pickToDate(day);
        }
    }
}
