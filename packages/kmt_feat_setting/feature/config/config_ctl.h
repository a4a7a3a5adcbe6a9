#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/property.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace kmt::setting {

// The store-configuration controller as its pages and others see it: the main page reloads the
// settings from the server each time its Settings tab is tapped, the settings page's tablet panel
// each time it shows the page. The implementation registers under this type.
class ConfigCtl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, deviceCode, setDeviceCode)
    KMT_PROPERTY(bool, isOverStock, setIsOverStock)
    KMT_PROPERTY(bool, isShowBuyer, setIsShowBuyer)
    KMT_PROPERTY(bool, isVoucherApply, setIsVoucherApply)
    KMT_PROPERTY(bool, isCombineVoucherApply, setIsCombineVoucherApply)
    KMT_PROPERTY(bool, isExpandSell, setIsExpandSell)
    KMT_PROPERTY(bool, isExpandPrintSetting, setIsExpandPrintSetting)
    // The configuration being edited, as its JSON keys; the body of the save.
    KMT_READONLY_PROPERTY(QVariantMap, configValue, setConfigValue)
    // The groups shown, in order: 1 electronic invoice, 2 sales, 3 printing.
    KMT_READONLY_PROPERTY(QVariantList, listSettingOrder, setListSettingOrder)
    // The invoice patterns listed in the pattern sheet (filtered by the search text).
    KMT_READONLY_PROPERTY(QStringList, patterns, setPatterns)
    KMT_PROPERTY(QString, searchText, setSearchText)
    KMT_READONLY_PROPERTY(QString, taxAuthCodePrefix, setTaxAuthCodePrefix)
    // Shown inside the settings page's tablet panel: no app bar, and a save leaves it open.
    KMT_PROPERTY(bool, embedded, setEmbedded)
public:
    using BaseController::BaseController;

    // Fetches the store configuration again and shows it.
    virtual void getConfig() = 0;
    // Reloads the invoice patterns and the e-invoice connection of the owner information.
    virtual Action<> getListPattern() { co_return; }

    Q_INVOKABLE virtual void selectOverStockType(bool) {}
    Q_INVOKABLE virtual void chooseShowBuyer(bool) {}
    Q_INVOKABLE virtual void chooseVoucherApply(bool) {}
    Q_INVOKABLE virtual void chooseCombineVoucherApply(bool) {}
    Q_INVOKABLE virtual void selectDiscountVat(int) {}
    Q_INVOKABLE virtual void selectTaxReductionType(int) {}
    Q_INVOKABLE virtual void selectInvoiceType(int) {}
    Q_INVOKABLE virtual void selectDiscountType(int) {}
    Q_INVOKABLE virtual void selectInvMethod(int) {}
    Q_INVOKABLE virtual void selectPattern(const QString&) {}
    // The pattern row's tap: fetches the patterns, then asks the page for the sheet.
    Q_INVOKABLE virtual void openPatternChoice() {}
    Q_INVOKABLE virtual void functionSearch() {}
    Q_INVOKABLE virtual void saveConfig() {}
    // Opens the device-name page; the device code is read again when it closes.
    Q_INVOKABLE virtual void gotoDeviceInfo() {}
    // Open the print-template editor for a template type (0 to 4) and the printer list.
    Q_INVOKABLE virtual void openPrintTemplate(int) {}
    Q_INVOKABLE virtual void openPrinterList() {}
    // Leaves the page from the event loop, not inside the handler that asked: leaving destroys it.
    Q_INVOKABLE virtual void leavePage() {}

    Q_INVOKABLE bool isPatternSelect(const QString& pattern) const;
    Q_INVOKABLE bool isInvSale() const;
    Q_INVOKABLE QString getPatternString() const;
    // "invoiceType", "invoiceTypeForChoice" (reduced once a pattern is chosen), "typeDiscount",
    // "invoiceMethod", "discountVat", "taxReductionType".
    Q_INVOKABLE QVariantList options(const QString& table) const;
    // The option text of the configuration's value of `key`; empty when not in its table.
    Q_INVOKABLE QString optionText(const QString& key) const;

Q_SIGNALS:
    void patternSheetRequested();
    void patternSheetCloseRequested();
};

} // namespace kmt::setting
