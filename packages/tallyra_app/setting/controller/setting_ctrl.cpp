#include "tallyra_app/setting/controller/setting_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/basic_function.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/permission.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_account/routes/route_page_account.h"
#include "kmt_feat_setting/feature/config/config_ctl.h"
#include "kmt_feat_setting/feature/config_account/config_account_ctrl.h"
#include "kmt_feat_setting/feature/display_config/display_config_ctrl.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace tallyra {

namespace {

bool activeEntry(const kmt::AppInfor& info, const char* code) {
    const std::optional<kmt::DisplayConfigModel> entry = info.displayConfig(QLatin1String(code));
    return entry && entry->active;
}

} // namespace

SettingCtrlImp::SettingCtrlImp(kmt::Registry* registry, QObject* parent)
    : SettingCtrl(registry ? registry->find<kmt::BaseRequest>() : nullptr, parent), m_registry(registry),
      m_configAccount(registry) {
    setVersionText(QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion());
}

SettingCtrlImp::~SettingCtrlImp() {
    // The pane's pages went with the tab's page, which is deleted before this controller: only
    // now may their controllers go. Closed ones wait for their last action; without onClose (a
    // test, the end of the run) nothing waits for them any more.
    for (const QPointer<kmt::BaseController>& c : std::as_const(m_pane)) {
        if (!c)
            continue;
        if (m_paneClosed)
            c->deleteWhenIdle();
        else
            delete c.data();
    }
}

void SettingCtrlImp::refreshFromState() {
    auto* info = m_registry->find<kmt::AppInfor>();
    if (!info)
        return;
    setUserName(info->storedUserName());
    setEnableConfigPage(activeEntry(*info, "HD/CD") || activeEntry(*info, "BH/CD") ||
                        activeEntry(*info, "CI/CD"));
    setEInvoiceLinked(!info->lastCompany.bilvantoInvoiceAccount.value_or(QString()).trimmed().isEmpty());
    const std::optional<kmt::DisplayConfigModel> company = info->displayConfig(QStringLiteral("COMPANY"));
    setCompanyName(company && company->active ? company->displayName : QString());
}

void SettingCtrlImp::onInit() {
    setHotlineText(QStringLiteral("Hotline: ") + qtTrId("profile_hotline"));
    if (auto* info = m_registry->find<kmt::AppInfor>()) {
        connect(info, &kmt::AppInfor::displayConfigMapChanged, this, &SettingCtrlImp::refreshFromState);
        connect(info, &kmt::AppInfor::storedCredentialsChanged, this, &SettingCtrlImp::refreshFromState);
        refreshFromState();
        showLoading();
        launch([](QPointer<kmt::AppInfor> appInfor, SettingCtrlImp* self) -> kmt::Action<> {
            co_await appInfor->getUsenamePassword();
            self->hideLoading();
        }(info, this));
    }
    SettingCtrl::onInit();
}

void SettingCtrlImp::onClose() {
    // The pane's pages still show their controllers until the tab's page is deleted, so the
    // controllers are only closed here; they are deleted with this controller, after the pages.
    setDetailController(nullptr);
    setDetailPage(QUrl());
    for (const QPointer<kmt::BaseController>& c : std::as_const(m_pane))
        if (c) {
            m_registry->removeObject(c);
            c->onClose();
        }
    m_paneClosed = true;
    SettingCtrl::onClose();
}

void SettingCtrlImp::funcLogout() {
    m_configAccount.funcLogout(this);
}

void SettingCtrlImp::logoutWithoutAsking() {
    launchExclusive(QStringLiteral("logout"), m_configAccount.deleteDataAndGotoLogin());
}

void SettingCtrlImp::gotoStoreConfig() {
    m_configAccount.gotoStoreConfig();
}

void SettingCtrlImp::gotoSelectCompany() {
    auto* gate = m_registry->find<kmt::BasicFunction>();
    const auto start = [this] { launchExclusive(QStringLiteral("company"), selectCompany()); };
    if (gate)
        gate->basicComponentFunction(start);
    else
        start();
}

kmt::Action<> SettingCtrlImp::selectCompany() {
    auto* login = m_registry->find<kmt::account::Login>();
    auto* info = m_registry->find<kmt::AppInfor>();
    if (!login || !info)
        co_return;
    co_await info->getUsenamePassword();
    showLoading();
    // The old company's offline data is cleared only once the new company's login succeeded
    // (the company choice does it), so a refused login leaves it in place.
    kmt::LoginModel model;
    model.username = info->storedUserName();
    model.password = info->storedPassword();
    const kmt::BaseResponsePos<kmt::LoginResponse> reply =
        co_await login->loginRepository().getAuthenticate(model);
    hideLoading();
    if (!reply.data) {
        if (feedback()) {
            QPointer<kmt::Navigator> navigator = m_registry->find<kmt::Navigator>();
            feedback()->showDialogNotification(QStringLiteral("config_messageNotiLogin"), [navigator] {
                if (navigator)
                    navigator->offAllNamed(QString(kmt::route_names::login));
            });
        }
        co_return;
    }
    login->getPermission(reply.data->permissionList);
    QVariantList companies;
    for (const kmt::Company& company : reply.data->companies)
        companies.append(
            QVariantMap{{QStringLiteral("id"), company.id}, {QStringLiteral("name"), company.name}});
    kmt::account::RouteLogin::navToSelectCompanyPage(*login, companies, true);
}

void SettingCtrlImp::openRow(const QString& row) {
    auto* gate = m_registry->find<kmt::BasicFunction>();
    auto* permission = m_registry->find<kmt::Permission>();
    auto* navigator = m_registry->find<kmt::Navigator>();
    const auto granted = [permission](const char* code) -> std::optional<bool> {
        return permission ? permission->isGranted(QLatin1String(code)) : true;
    };
    const auto gated = [gate](const std::function<void()>& action, std::optional<bool> access) {
        if (gate)
            gate->basicComponentFunction(action, access);
        else if (access.value_or(true))
            action();
    };
    const auto open = [navigator](const QString& route) {
        return [navigator, route] {
            if (navigator)
                navigator->open(route);
        };
    };
    if (row == u"company")
        gated(open(QStringLiteral("/company_manage")), granted("2902"));
    else if (row == u"configAccount")
        gated(open(QStringLiteral("/configAccount")), granted("1801"));
    else if (row == u"changePassword")
        gated(
            [navigator] {
                if (navigator)
                    navigator->open(QString(kmt::route_names::changePassword));
            },
            std::nullopt);
    else if (row == u"storeConfig")
        gated([this] { gotoStoreConfig(); }, granted("1901"));
    else if (row == u"displayConfig")
        gated(open(QStringLiteral("/displayConfig")), granted("3001"));
    else if (row == u"historyVersion")
        open(QStringLiteral("/historyVersion"))();
}

kmt::BaseController* SettingCtrlImp::paneController(const QString& routeName) {
    if (QPointer<kmt::BaseController> kept = m_pane.value(routeName))
        return kept;
    auto* navigator = m_registry->find<kmt::Navigator>();
    const kmt::Route* route = navigator ? navigator->route(routeName) : nullptr;
    if (!route || !route->controller)
        return nullptr;
    kmt::BaseController* controller = navigator->makeController(*route, {});
    controller->setFeedback(feedback());
    if (auto* list = qobject_cast<kmt::setting::DisplayConfigCtrl*>(controller))
        list->setEmbedded(true);
    navigator->startController(*route, controller);
    m_pane.insert(routeName, controller);
    return controller;
}

void SettingCtrlImp::showDetail(int index) {
    auto* permission = m_registry->find<kmt::Permission>();
    const auto granted = [permission](const char* code) {
        return !permission || permission->isGranted(QLatin1String(code));
    };
    const auto gate = [this](const std::function<void()>& action, std::optional<bool> access) {
        if (auto* g = m_registry->find<kmt::BasicFunction>())
            g->basicComponentFunction(action, access);
        else if (access.value_or(true))
            action();
    };
    const auto show = [this](int shown, const QString& routeName) {
        setDetailIndex(shown);
        kmt::BaseController* controller = routeName.isEmpty() ? nullptr : paneController(routeName);
        auto* navigator = m_registry->find<kmt::Navigator>();
        const kmt::Route* route = navigator && controller ? navigator->route(routeName) : nullptr;
        setDetailController(controller);
        setDetailPage(route ? (route->tabletPage.isEmpty() ? route->phonePage : route->tabletPage) : QUrl());
    };
    switch (index) {
    case 1:
        gate(
            [this, show] {
                if (auto* account = m_registry->find<kmt::setting::ConfigAccountCtl>())
                    account->initAccount();
                show(1, QStringLiteral("/configAccount"));
            },
            granted("1801"));
        return;
    case 2:
        gate([show] { show(2, QString(kmt::route_names::changePassword)); }, std::nullopt);
        return;
    case 3:
        gate(
            [this, show] {
                if (auto* config = m_registry->find<kmt::setting::ConfigCtl>())
                    config->getConfig();
                show(3, QStringLiteral("/storeConfig"));
            },
            granted("1901"));
        return;
    case 4:
        gate([show] { show(4, QStringLiteral("/displayConfig")); }, granted("3001"));
        return;
    default:
        if (enableConfigPage() && granted("1901"))
            show(0, QStringLiteral("/storeConfig"));
        else if (granted("3001"))
            show(0, QStringLiteral("/displayConfig"));
        else
            show(0, QString());
    }
}

void SettingCtrlImp::callHotline() {
    const QUrl link(qtTrId("profile_hotlineLink"));
    if (link.isValid() && QDesktopServices::openUrl(link))
        return;
    if (feedback())
        feedback()->showDialogNotification(QStringLiteral("Coming soon"));
}

void SettingCtrlImp::shareApp() {
    if (feedback())
        feedback()->showDialogNotification(QStringLiteral("profile_notShareSupport"));
}

} // namespace tallyra
