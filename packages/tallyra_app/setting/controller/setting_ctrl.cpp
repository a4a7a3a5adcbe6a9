/*
 * Drives the settings tab: it fills the page's values from the application state, opens rows as
 * pages or shows them in a detail pane, and handles logout, change of company, the hotline and
 * sharing. onInit connects to the state and does the first refresh; onClose empties the pane.
 * Guarded entries go through the shared gate together with the permission looked up for their
 * code, or run directly when no gate is registered. Pane controllers are made at first use and
 * kept per route, and a tap counter lets a later tap overtake one that is still loading.
 */
#include "tallyra_app/setting/controller/setting_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_args.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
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

// A code without an entry counts as inactive, the same as an entry that is switched off.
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

SettingCtrlImp::~SettingCtrlImp() = default;

// Works out all values anew at each call, so the same slot serves both change signals and the
// first showing.
void SettingCtrlImp::refreshFromState() {
    auto* info = m_registry->find<kmt::AppInfor>();
    if (!info)
        return;
    setUserName(info->storedUserName());
    // One active entry of the three is enough: with only "BH/CD" active the configuration page is
    // enabled.
    setEnableConfigPage(activeEntry(*info, "HD/CD") || activeEntry(*info, "BH/CD") ||
                        activeEntry(*info, "CI/CD"));
    // A missing account and one made only of blanks both trim to an empty text and count as not
    // linked.
    setEInvoiceLinked(!info->lastCompany.bilvantoInvoiceAccount.value_or(QString()).trimmed().isEmpty());
    const std::optional<kmt::DisplayConfigModel> company = info->displayConfig(QStringLiteral("COMPANY"));
    // An inactive or missing entry sets an empty name, so the name shown before does not linger.
    setCompanyName(company && company->active ? company->displayText() : QString());
}

void SettingCtrlImp::onInit() {
    setHotlineText(QStringLiteral("Hotline: ") + qtTrId("profile_hotline"));
    if (auto* info = m_registry->find<kmt::AppInfor>()) {
        // Connected before the credentials are loaded below, so a change signalled during that
        // load already reaches the slot. The direct refresh shows what is known until then.
        connect(info, &kmt::AppInfor::displayConfigMapChanged, this, &SettingCtrlImp::refreshFromState);
        connect(info, &kmt::AppInfor::storedCredentialsChanged, this, &SettingCtrlImp::refreshFromState);
        refreshFromState();
        // The lambda captures nothing and takes the pointer as a parameter: parameters are copied
        // into the coroutine's frame, while captures would go with the temporary lambda at the
        // first suspension.
        launch(
            [](QPointer<kmt::AppInfor> appInfor) -> kmt::Action<> {
                co_await appInfor->getUsenamePassword();
            }(info),
            kmt::Loading::Flag);
    }
    SettingCtrl::onInit();
}

void SettingCtrlImp::onClose() {
    // The pane's pages still show their controllers until the tab's page is deleted, so the
    // controllers are only closed here; they are deleted with this controller, after the pages.
    setDetailController(nullptr);
    setDetailPage(QUrl());
    // The adopted panes close with this controller and go with it.
    m_pane.clear();
    SettingCtrl::onClose();
}

void SettingCtrlImp::funcLogout() {
    m_configAccount.funcLogout(this);
}

void SettingCtrlImp::logoutWithoutAsking() {
    // Uses the same launch name as the confirmed logout in ConfigAccount, so launchExclusive is
    // given one name for both ways.
    launchExclusive(QStringLiteral("logout"), m_configAccount.deleteDataAndGotoLogin());
}

void SettingCtrlImp::gotoStoreConfig() {
    m_configAccount.gotoStoreConfig();
}

// The gate gets no permission value here, and without a gate the change of company starts at once.
void SettingCtrlImp::gotoSelectCompany() {
    auto* gate = m_registry->find<kmt::BasicFunction>();
    const auto start = [this] {
        launchExclusive(QStringLiteral("company"), selectCompany(), kmt::Loading::Flag);
    };
    if (gate)
        gate->basicComponentFunction(start);
    else
        start();
}

// Logs in again with the stored account to learn its companies, then opens the page to choose one.
// Without a login service it returns before anything is deleted.
kmt::Action<> SettingCtrlImp::selectCompany() {
    auto* login = m_registry->find<kmt::account::Login>();
    if (!login)
        co_return;
    // The old company's offline data goes first, whatever the login then answers (orders still
    // waiting to be sent are kept by the clean-up itself).
    co_await m_configAccount.deleteDataBox();
    kmt::ReLoginOptions options;
    options.companyQuestionIsAnswer = true;
    kmt::ReLoginAnswer answer;
    // Only a refused login is handled here; any other exception leaves this coroutine for the
    // launch that runs it.
    try {
        answer = co_await login->reLogin(std::nullopt, options);
    } catch (const kmt::ResponseRefused&) {
        // A refused login here means the stored password is no longer the account's.
        if (feedback()) {
            // Held as a QPointer because the user may close the dialog long after this coroutine
            // has ended, when the navigator could be gone.
            QPointer<kmt::Navigator> navigator = m_registry->find<kmt::Navigator>();
            feedback()->showDialogNotification(QStringLiteral("config_messageNotiLogin"), [navigator] {
                if (navigator)
                    navigator->offAllNamed(QString(kmt::route_names::login));
            });
        }
        co_return;
    }
    // The permissions of the new answer are passed on before the selection page opens.
    login->getPermission(answer.data.permissionList);
    // The page takes generic maps, so each company is reduced to its id and name, in the order of
    // the answer. An empty list still opens the page.
    QVariantList companies;
    for (const kmt::Company& company : answer.data.companies)
        companies.append(
            QVariantMap{{QStringLiteral("id"), company.id}, {QStringLiteral("name"), company.name}});
    kmt::account::RouteLogin::navToSelectCompanyPage(*login, companies, true);
}

void SettingCtrlImp::openRow(const QString& row) {
    auto* gate = m_registry->find<kmt::BasicFunction>();
    auto* permission = m_registry->find<kmt::Permission>();
    auto* navigator = m_registry->find<kmt::Navigator>();
    // Without a permission service everything counts as granted. The result is optional to match
    // the gate's parameter, where nullopt means that the row has no permission to check.
    const auto granted = [permission](const char* code) -> std::optional<bool> {
        return permission ? permission->isGranted(QLatin1String(code)) : true;
    };
    // Without a gate the access value decides alone: true and nullopt run the action, false does
    // nothing.
    const auto gated = [gate](const std::function<void()>& action, std::optional<bool> access) {
        if (gate)
            gate->basicComponentFunction(action, access);
        else if (access.value_or(true))
            action();
    };
    // Returns a function instead of opening the route, so the gate can decide whether and when it
    // runs. The history row below has no gate and therefore calls the result on the spot.
    const auto open = [navigator](const QString& route) {
        return [navigator, route] {
            if (navigator)
                navigator->open(route);
        };
    };
    // A row name that matches no branch does nothing. "storeConfig" meets the gate twice: here
    // with its permission, then again inside gotoStoreConfig without one.
    if (row == u"company")
        gated(open(QString(kmt::route_names::companyManage)), granted("2902"));
    else if (row == u"configAccount")
        gated(open(QString(kmt::route_names::configAccount)), granted("1801"));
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
        gated(open(QString(kmt::route_names::displayConfig)), granted("3001"));
    else if (row == u"historyVersion")
        open(QString(kmt::route_names::historyVersion))();
}

// Gives the controller for a pane, made at the first request and the same one afterwards. A kept
// entry whose controller has been deleted reads as null and is made again. The result is null
// without a navigator, for an unknown route or for a route without a controller, and showDetail
// then shows an empty pane.
kmt::BaseController* SettingCtrlImp::paneController(const QString& routeName) {
    if (QPointer<kmt::BaseController> kept = m_pane.value(routeName))
        return kept;
    auto* navigator = m_registry->find<kmt::Navigator>();
    const kmt::Route* route = navigator ? navigator->route(routeName) : nullptr;
    if (!route || !route->controller)
        return nullptr;
    // The pane is the one opener that marks a settings page embedded.
    kmt::BaseController* controller =
        navigator->makeController(*route, kmt::SettingPageArgs{.embedded = true}.toArgs());
    // The pane reports through the feedback of this controller, so it is passed on before the pane
    // is shown.
    controller->setFeedback(feedback());
    if (auto* list = qobject_cast<kmt::setting::DisplayConfigCtrl*>(controller))
        list->setEmbedded(true);
    navigator->adoptPane(this, *route, controller);
    m_pane.insert(routeName, controller);
    return controller;
}

// Shows the entry with this index in the detail pane. Cases 1 to 4 are explicit choices and go
// through the gate; any other index picks the default pane and shows it as index 0.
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
    // The controller is set before the page, so the page being loaded finds its own controller and
    // not that of the pane before it.
    const auto show = [this](int shown, const QString& routeName) {
        setDetailWaiting(false);
        setDetailIndex(shown);
        kmt::BaseController* controller = routeName.isEmpty() ? nullptr : paneController(routeName);
        auto* navigator = m_registry->find<kmt::Navigator>();
        const kmt::Route* route = navigator && controller ? navigator->route(routeName) : nullptr;
        setDetailController(controller);
        // The tablet page is preferred and the phone page stands in when there is none. Without a
        // controller the URL is empty, which clears the pane.
        setDetailPage(route ? (route->tabletPage.isEmpty() ? route->phonePage : route->tabletPage) : QUrl());
    };
    // Each tap let through the gate takes the pane: a page that waits before it shows gives way to
    // any tap after it.
    const auto take = [this] { return ++m_detailTap; };
    switch (index) {
    case 1:
        gate(
            [this, show, take] {
                // Say this tap becomes 5 and the user picks the password pane while the account
                // loads: that tap becomes 6 and shows its pane. When the load ends, 6 differs from
                // 5 and the account pane is not shown. A tap the gate refuses does not count, so
                // the account pane would still appear.
                const quint64 tap = take();
                setDetailWaiting(true);
                // Everything the coroutine needs comes in as a parameter and so lives in its
                // frame; the lambda object itself is gone after this statement.
                launch([](SettingCtrlImp* self, auto show, quint64 tap) -> kmt::Action<> {
                    try {
                        co_await self->refreshAccountPane();
                    } catch (...) {
                        // A failed load clears the waiting state only while its tap is the latest,
                        // because a newer tap may be waiting for its own load. The exception is
                        // passed on to the launch either way.
                        if (self->m_detailTap == tap)
                            self->setDetailWaiting(false);
                        throw;
                    }
                    if (self->m_detailTap != tap)
                        co_return;
                    show(1, QString(kmt::route_names::configAccount));
                }(this, show, tap));
            },
            granted("1801"));
        return;
    case 2:
        gate(
            [show, take] {
                take();
                show(2, QString(kmt::route_names::changePassword));
            },
            std::nullopt);
        return;
    case 3:
        gate(
            [this, show, take] {
                // A config controller already in the registry is asked for its configuration
                // before the pane shows; with none registered the step is skipped.
                take();
                if (auto* config = m_registry->find<kmt::setting::ConfigCtl>())
                    config->getConfig();
                show(3, QString(kmt::route_names::storeConfig));
            },
            granted("1901"));
        return;
    case 4:
        gate(
            [show, take] {
                take();
                show(4, QString(kmt::route_names::displayConfig));
            },
            granted("3001"));
        return;
    default:
        // The store configuration comes first, if its page is enabled and 1901 is granted; then
        // the display configuration with 3001; otherwise the pane stays empty. With the page
        // disabled and both permissions granted, the display configuration shows. The tap is
        // counted here too, so an account pane still loading does not replace the default one.
        take();
        if (enableConfigPage() && granted("1901"))
            show(0, QString(kmt::route_names::storeConfig));
        else if (granted("3001"))
            show(0, QString(kmt::route_names::displayConfig));
        else
            show(0, QString());
    }
}

// Brings an account pane that already exists up to date before it is shown again. An exception
// from the pattern load goes to showDetail, which ends the waiting state.
kmt::Action<> SettingCtrlImp::refreshAccountPane() {
    // A first showing makes its own link controller, which reads the last company itself.
    auto* account = m_registry->find<kmt::setting::ConfigAccountCtl>();
    if (!account)
        co_return;
    // The owner information holds the link's account: reload it (with the invoice patterns)
    // before the pane refills its fields, so an account linked or unlinked elsewhere shows.
    if (auto* config = m_registry->find<kmt::setting::ConfigCtl>())
        co_await config->getListPattern();
    // Found again: the pane may have gone while the patterns loaded.
    if (auto* again = m_registry->find<kmt::setting::ConfigAccountCtl>())
        again->initAccount();
}

void SettingCtrlImp::callHotline() {
    // The link comes from the translations, so it can differ by language. An invalid link and a
    // desktop that cannot open it end in the same dialog.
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

#include "moc_setting_ctrl.cpp"
