pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Setting

// The store configuration's groups in the order of their display-configuration entries, and the
// save button. Both layouts use it; a group whose entry is missing or inactive shows nothing.
Item {
    id: root
    // Untyped: the configuration being edited, by JSON key.
    readonly property var config: root.ctrl.configValue
    // Untyped: the keys of the actions in flight.
    readonly property var busyKeys: root.ctrl.busy

    required property ConfigCtl ctrl
    property bool tablet: false

    // The y of group `type` in the order of the groups' entries (10 pixels apart); with `total`,
    // the height of them all.
    function placeOf(type: int, total: bool): real {
        const order = root.ctrl.listSettingOrder;
        const items = [null, invoiceGroup, sellGroup, printGroup];
        let y = 0;
        for (let i = 0; i < order.length; ++i) {
            if (!total && order[i] === type)
                return y;
            const item = items[order[i]] as Item;
            if (item && item.height > 0)
                y += item.height + 10;
        }
        return y;
    }

    function listed(type: int): bool {
        const order = root.ctrl.listSettingOrder;
        for (let i = 0; i < order.length; ++i)
            if (order[i] === type)
                return true;
        return false;
    }

    function groupActive(code: string): bool {
        const entry = AppInfor.displayConfigMap[code];
        return entry !== undefined && entry !== null && entry.active === true;
    }

    KMTNoInternet {
        id: banner
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: banner.banner.visible ? banner.banner.height : 0
    }

    Flickable {
        id: list
        objectName: "configList"
        anchors.top: banner.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: saveButton.top
        anchors.bottomMargin: 32
        contentHeight: groups.height
        clip: true

        Item {
            id: groups
            x: 16
            width: list.width - 32
            height: root.placeOf(0, true)
            Column {
                id: invoiceGroup
                y: root.placeOf(1, false)
                width: groups.width
                objectName: "configInvoiceGroup"
                visible: root.listed(1) && root.groupActive("HD/CD")
                height: visible ? implicitHeight : 0
                spacing: 10
                KMTContainerBorder {
                    width: parent.width
                    height: invoiceCard.height + 16
                    Column {
                        id: invoiceCard
                        y: 8
                        width: parent.width
                        Text {
                            x: 16
                            text: qsTrId("config_eInvoice")
                            font: Theme.titleLarge
                            color: AppColors.textPrimary
                        }
                        SettingItem {
                            objectName: "configTaxAuthCode"
                            width: parent.width
                            label: "config_taxAuthCodePrefix"
                            rightTitle: root.ctrl.taxAuthCodePrefix
                            bottomTitle: "config_taxAuthCodePrefixHelp"
                        }
                        SettingItem {
                            objectName: "configPattern"
                            width: parent.width
                            label: "config_filterSelectPattern"
                            rightTitle: root.config.invoicePattern !== undefined ? root.ctrl.getPatternString() : ""
                            rightTitleColor: AppColors.orange
                            bottomTitle: "config_selectPatternNote"
                            isRequired: true
                            onTapped: root.ctrl.openPatternChoice()
                        }
                        SettingItem {
                            objectName: "configInvoiceType"
                            width: parent.width
                            label: "config_taxForm"
                            rightTitle: root.config.invoiceType !== undefined ? root.ctrl.optionText("invoiceType") : ""
                            bottomTitle: "config_selectTaxConfigNote"
                            onTapped: BasicFunction.basicComponentFunction(() => {
                                if (!root.ctrl.isInvSale())
                                    invoiceTypeSheet.open();
                            })
                        }
                        SettingItem {
                            objectName: "configDeviceCode"
                            width: parent.width
                            label: "config_deviceCode"
                            rightTitle: root.ctrl.deviceCode
                            bottomTitle: "config_deviceInfoNote"
                            isRequired: true
                            onTapped: root.ctrl.gotoDeviceInfo()
                        }
                        SettingItem {
                            objectName: "configDiscountType"
                            width: parent.width
                            label: "config_discountForm"
                            rightTitle: root.config.typeDiscount !== undefined ? root.ctrl.optionText("typeDiscount") : ""
                            visibleDivider: false
                            onTapped: BasicFunction.basicComponentFunction(() => discountTypeSheet.open())
                        }
                    }
                }
                KMTContainerBorder {
                    width: parent.width
                    height: methodRow.height + 16
                    SettingItem {
                        id: methodRow
                        objectName: "configInvoiceMethod"
                        y: 8
                        width: parent.width
                        label: "config_storeConfigPublishInvoiceType"
                        rightTitle: root.config.invoiceMethod !== undefined ? root.ctrl.optionText("invoiceMethod") : ""
                        visibleDivider: false
                        onTapped: invoiceMethodSheet.open()
                    }
                }
            }
            KMTContainerBorder {
                id: sellGroup
                y: root.placeOf(2, false)
                width: groups.width
                objectName: "configSellGroup"
                visible: root.listed(2) && root.groupActive("BH/CD")
                height: visible ? sellCard.height + 16 : 0
                Column {
                    id: sellCard
                    y: 8
                    width: parent.width
                    ItemDelegate {
                        objectName: "configSellHead"
                        width: parent.width
                        onClicked: root.ctrl.isExpandSell = !root.ctrl.isExpandSell
                        contentItem: Column {
                            Text {
                                text: qsTrId("home_sell")
                                font: Theme.titleLarge
                                color: AppColors.textPrimary
                            }
                            Text {
                                objectName: "configSellHelp"
                                width: parent.width
                                visible: !root.ctrl.isExpandSell
                                text: qsTrId("home_shell_help")
                                wrapMode: Text.Wrap
                                font: Theme.bodySmall
                                color: AppColors.textSecondary
                            }
                        }
                    }
                    Column {
                        objectName: "configSellRows"
                        x: 16
                        width: parent.width - 32
                        visible: root.ctrl.isExpandSell
                        KMTDivider {
                            width: parent.width
                        }
                        KMTItemSwitch {
                            objectName: "configOverStock"
                            width: parent.width
                            label: "config_overStock"
                            value: root.ctrl.isOverStock
                            onToggled: value => root.ctrl.selectOverStockType(value)
                        }
                        KMTDivider {
                            width: parent.width
                        }
                        KMTItemSwitch {
                            objectName: "configShowBuyer"
                            width: parent.width
                            label: "config_showBuyer"
                            value: root.ctrl.isShowBuyer
                            onToggled: value => root.ctrl.chooseShowBuyer(value)
                        }
                        KMTDivider {
                            width: parent.width
                        }
                        SettingItem {
                            objectName: "configDiscountVat"
                            width: parent.width
                            visible: root.config.invoiceType === 0
                            label: "order_discountVatDetail"
                            rightTitle: root.config.discountVat !== undefined ? root.ctrl.optionText("discountVat") : ""
                            onTapped: discountVatSheet.open()
                        }
                        SettingItem {
                            objectName: "configTaxReduction"
                            width: parent.width
                            visible: root.config.discountVat === 1 && root.config.invoiceType === 0
                            label: "config_showReductionType"
                            rightTitle: root.config.taxReductionType !== undefined ? root.ctrl.optionText("taxReductionType") : ""
                            onTapped: taxReductionSheet.open()
                        }
                        KMTItemSwitch {
                            objectName: "configVoucherApply"
                            width: parent.width
                            label: "config_voucherApply"
                            value: root.ctrl.isVoucherApply
                            onToggled: value => root.ctrl.chooseVoucherApply(value)
                        }
                        KMTDivider {
                            width: parent.width
                            visible: root.ctrl.isVoucherApply
                        }
                        KMTItemSwitch {
                            objectName: "configCombineVoucher"
                            width: parent.width
                            visible: root.ctrl.isVoucherApply
                            label: "config_combineVoucherApply"
                            value: root.ctrl.isCombineVoucherApply
                            onToggled: value => root.ctrl.chooseCombineVoucherApply(value)
                        }
                    }
                }
            }
            Column {
                id: printGroup
                y: root.placeOf(3, false)
                width: groups.width
                objectName: "configPrintGroup"
                visible: root.listed(3) && root.groupActive("CI/CD")
                height: visible ? implicitHeight : 0
                spacing: 10
                KMTContainerBorder {
                    width: parent.width
                    height: printCard.height + 16
                    Column {
                        id: printCard
                        y: 8
                        width: parent.width
                        ItemDelegate {
                            objectName: "configPrintHead"
                            width: parent.width
                            onClicked: root.ctrl.isExpandPrintSetting = !root.ctrl.isExpandPrintSetting
                            contentItem: Column {
                                Text {
                                    text: qsTrId("config_printerSetting")
                                    font: Theme.titleLarge
                                    color: AppColors.textPrimary
                                }
                                Text {
                                    width: parent.width
                                    visible: !root.ctrl.isExpandPrintSetting
                                    text: qsTrId("config_printerSettingDescription")
                                    wrapMode: Text.Wrap
                                    font: Theme.bodySmall
                                    color: AppColors.textSecondary
                                }
                            }
                        }
                        KMTDivider {
                            width: parent.width
                            visible: root.ctrl.isExpandPrintSetting
                        }
                        Repeater {
                            model: root.ctrl.isExpandPrintSetting ? [["config_printerSettingNewly", "config_printerSettingNewlyHelp"], ["config_printerSettingDone", "config_printerSettingDoneHelp"], ["config_printerSettingProcessing", "config_printerSettingProcessingHelp"], ["config_printerSettingCancel", "config_printerSettingCancelHelp"], ["config_printerSettingServe", "config_printerSettingServeHelp"]] : []
                            delegate: SettingItem {
                                id: template
                                required property var modelData
                                required property int index
                                objectName: "configTemplate" + template.index
                                width: printCard.width
                                label: template.modelData[0]
                                bottomTitle: template.modelData[1]
                                visibleDivider: template.index < 4
                                onTapped: BasicFunction.basicComponentFunction(() => root.ctrl.openPrintTemplate(template.index))
                            }
                        }
                    }
                }
                KMTContainerBorder {
                    width: parent.width
                    height: 56
                    ItemDelegate {
                        objectName: "configPrinters"
                        anchors.fill: parent
                        onClicked: root.ctrl.openPrinterList()
                        contentItem: Text {
                            verticalAlignment: Text.AlignVCenter
                            text: qsTrId("configPrint_printerSetting")
                            font: Theme.titleLarge
                            color: AppColors.textPrimary
                        }
                    }
                }
            }
        }
    }

    KMTElevatedButton {
        id: saveButton
        objectName: "configSave"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        // A third of the screen, also inside the settings pane.
        width: root.tablet ? root.Window.width / 3 : root.width - 32
        height: 44
        title: "config_save"
        isLoading: root.busyKeys.save === true
        onPressed: root.ctrl.saveConfig()
    }

    // Electronic invoice ("HD/CD").


    // Sales ("BH/CD").


    // Printing ("CI/CD").


    ChoiceSheet {
        id: invoiceTypeSheet
        objectName: "invoiceTypeSheet"
        tablet: root.tablet
        title: "config_taxForm"
        options: root.config.invoicePattern !== undefined ? root.ctrl.options("invoiceTypeForChoice") : []
        current: root.config.invoiceType ?? -1
        onChosen: key => root.ctrl.selectInvoiceType(key)
    }
    ChoiceSheet {
        id: discountTypeSheet
        objectName: "discountTypeSheet"
        tablet: root.tablet
        title: "config_discountForm"
        options: root.ctrl.options("typeDiscount")
        current: root.config.typeDiscount ?? -1
        onChosen: key => root.ctrl.selectDiscountType(key)
    }
    ChoiceSheet {
        id: invoiceMethodSheet
        objectName: "invoiceMethodSheet"
        tablet: root.tablet
        title: "config_storeConfigPublishInvoiceType"
        options: root.ctrl.options("invoiceMethod")
        current: root.config.invoiceMethod ?? -1
        onChosen: key => root.ctrl.selectInvMethod(key)
    }
    ChoiceSheet {
        id: discountVatSheet
        objectName: "discountVatSheet"
        tablet: root.tablet
        title: "order_discountVatDetail"
        options: root.ctrl.options("discountVat")
        current: root.config.discountVat ?? -1
        onChosen: key => root.ctrl.selectDiscountVat(key)
    }
    ChoiceSheet {
        id: taxReductionSheet
        objectName: "taxReductionSheet"
        tablet: root.tablet
        title: "config_showReductionType"
        options: root.ctrl.options("taxReductionType")
        current: root.config.taxReductionType ?? -1
        onChosen: key => root.ctrl.selectTaxReductionType(key)
    }
    PatternSheet {
        id: patternSheet
        objectName: "patternSheet"
        tablet: root.tablet
        ctrl: root.ctrl
    }
    Connections {
        target: root.ctrl
        function onPatternSheetRequested() {
            patternSheet.open();
        }
        function onPatternSheetCloseRequested() {
            patternSheet.close();
        }
    }
}
