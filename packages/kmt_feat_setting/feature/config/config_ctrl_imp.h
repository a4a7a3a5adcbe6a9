/*
 * Adds to ConfigCtl the working side of the store configuration page: void overrides as its entry
 * points and, beside them, coroutines returning Action<> that other coroutines can await. The
 * configuration is held by value in one response record shared by the methods. The app, link and
 * navigation objects are borrowed through QPointer, so this class neither owns nor deletes them.
 */
#pragma once

#include "kmt_core/token/models/store_config_response.h"
#include "kmt_core/token/repo/store_config_repository.h"
#include "kmt_feat_setting/feature/config/config_ctl.h"

#include <QPointer>

namespace kmt {
class AppInfor;
class LinkState;
class Navigator;
} // namespace kmt

namespace kmt::setting {

// One group and its place in the order. Both members start at 0, so an unset value cannot be told
// from a real 0.
struct SettingConfigOrder {
    int type = 0;
    int position = 0;
};

// The store configuration page's behaviour: fetch, edit and save the server's configuration, and
// the invoice-pattern choice.
class ConfigCtrlImp : public ConfigCtl {
    Q_OBJECT
public:
    ConfigCtrlImp(BaseRequest* request, AppInfor* appInfor, LinkState* link, Navigator* navigator,
                  QObject* parent = nullptr);

    void onInit() override;
    void getConfig() override;

    void selectOverStockType(bool on) override;
    void chooseShowBuyer(bool on) override;
    void chooseVoucherApply(bool on) override;
    void chooseCombineVoucherApply(bool on) override;
    void selectDiscountVat(int key) override;
    void selectTaxReductionType(int key) override;
    void selectInvoiceType(int key) override;
    void selectDiscountType(int key) override;
    void selectInvMethod(int key) override;
    void selectPattern(const QString& pattern) override;
    void openPatternChoice() override;
    void functionSearch() override;
    void saveConfig() override;
    void gotoDeviceInfo() override;
    void openPrintTemplate(int type) override;
    void openPrinterList() override;
    void leavePage() override;

    // The groups of the active display-configuration entries, by position (ties keep invoice,
    // sales, printing).
    static QList<SettingConfigOrder> settingOrder(const QVariantMap& displayConfigMap);
    void checkSettingOrder();
    void checkPatternFunc();

    Action<> start();
    Action<> getConfigAction();
    // The one coroutine here that overrides ConfigCtl, so its signature cannot change without the
    // base.
    Action<> getListPattern() override;
    Action<> saveConfigToBE();
    Action<> patternChoice();
    Action<> deviceInfo();

    // Refers to the controller's own member: copy it to keep it beyond the controller or across a
    // change of m_config.
    const StoreConfigResponse& config() const { return m_config; }
    qint64 comId() const;

private:
    void publishConfig();
    void setSwitchesFromLastCompany();
    // Qt clears these three pointers when their objects are destroyed, so a check made before a
    // co_await must be repeated after it.
    QPointer<AppInfor> m_appInfor;
    QPointer<LinkState> m_link;
    QPointer<Navigator> m_navigator;
    StoreConfigRepository m_repository;
    StoreConfigResponse m_config;
    bool m_fetched = false;
    QStringList m_allPatterns;
};

} // namespace kmt::setting
