#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/property.h"
#include "tallyra_app/setting/controller/config_account.h"

#include <QHash>
#include <QPointer>
#include <QUrl>

namespace kmt {
class Registry;
}

namespace tallyra {

// The settings tab: who is logged in, the rows to the account and store features, the change of
// company and the logout. On tablets a detail pane shows the chosen settings page in place.
class SettingCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // Tablet pane: 1 e-invoice link, 2 change password, 3 store configuration, 4 display
    // configuration, anything else the default choice.
    KMT_READONLY_PROPERTY(int, detailIndex, setDetailIndex)
    KMT_READONLY_PROPERTY(bool, enableConfigPage, setEnableConfigPage)
    KMT_READONLY_PROPERTY(QString, userName, setUserName)
    KMT_READONLY_PROPERTY(bool, eInvoiceLinked, setEInvoiceLinked)
    // The "COMPANY" entry's display name; empty while the entry is missing or inactive.
    KMT_READONLY_PROPERTY(QString, companyName, setCompanyName)
    KMT_READONLY_PROPERTY(QString, versionText, setVersionText)
    KMT_READONLY_PROPERTY(QString, hotlineText, setHotlineText)
    // The page the tablet pane shows and its controller; empty for none.
    KMT_READONLY_PROPERTY(QUrl, detailPage, setDetailPage)
    // The tablet pane waits for what its chosen page needs before it shows it.
    KMT_READONLY_PROPERTY(bool, detailWaiting, setDetailWaiting)
    Q_PROPERTY(kmt::BaseController* detailController READ detailController NOTIFY detailControllerChanged)
public:
    using BaseController::BaseController;
    kmt::BaseController* detailController() const { return m_detailController; }
    Q_SIGNAL void detailControllerChanged();

protected:
    void setDetailController(kmt::BaseController* controller) {
        if (m_detailController == controller)
            return;
        m_detailController = controller;
        Q_EMIT detailControllerChanged();
    }

private:
    QPointer<kmt::BaseController> m_detailController;

public:
    Q_INVOKABLE virtual void funcLogout() {}
    // The logout without asking: a server chosen with the hidden environment switcher.
    Q_INVOKABLE virtual void logoutWithoutAsking() {}
    Q_INVOKABLE virtual void gotoSelectCompany() {}
    Q_INVOKABLE virtual void gotoStoreConfig() {}
    // Phone rows: each opens its route through the gate; tablet rows set the pane.
    Q_INVOKABLE virtual void openRow(const QString&) {}
    Q_INVOKABLE virtual void showDetail(int) {}
    Q_INVOKABLE virtual void callHotline() {}
    Q_INVOKABLE virtual void shareApp() {}
};

class SettingCtrlImp : public SettingCtrl {
    Q_OBJECT
public:
    explicit SettingCtrlImp(kmt::Registry* registry, QObject* parent = nullptr);
    ~SettingCtrlImp() override;

    void onInit() override;
    void onClose() override;

    void funcLogout() override;
    void logoutWithoutAsking() override;
    void gotoSelectCompany() override;
    void gotoStoreConfig() override;
    void openRow(const QString& row) override;
    void showDetail(int index) override;
    void callHotline() override;
    void shareApp() override;

    kmt::Action<> selectCompany();
    // Before the tablet pane shows the e-invoice link again: the store configuration's patterns
    // (and the owner information with them) reload, then the link refills from the last company.
    kmt::Action<> refreshAccountPane();
    ConfigAccount& configAccount() { return m_configAccount; }
    // The controller the pane keeps for `route`, made by the route's own factory on first use.
    kmt::BaseController* paneController(const QString& route);

private:
    void refreshFromState();
    kmt::Registry* m_registry;
    ConfigAccount m_configAccount;
    QHash<QString, QPointer<kmt::BaseController>> m_pane;
    // Counts the taps that took the tablet pane; a page shown after a wait checks it is still the
    // latest.
    quint64 m_detailTap = 0;
};

} // namespace tallyra
