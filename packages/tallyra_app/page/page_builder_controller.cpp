/*
 * Drives the main page's tabs: which are shown, their labels and routes, the notification badge,
 * and what a tap or the back key does. The tab list is not stored; shownKinds works it out from
 * the display configuration and permissions on each call, and the signals wired in the constructor
 * tell QML when to read it again. A tab position is therefore an index into the list of that
 * moment. Opening the page first starts the optional broker and print services, then the base
 * controller. Tab pages are built and released through the navigator.
 */
#include "tallyra_app/page/page_builder_controller.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_core/wiring/startup_steps.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_offline_ctrl.h"
#include "kmt_feat_notification/feature/notification/notification_list_ctrl.h"
#include "kmt_feat_notification/feature/repository/notification_repository.h"
#include "kmt_feat_setting/feature/config/config_ctl.h"
#include "kmt_shared_dep/config/app_config.h"
#include "tallyra_app/home/home_ctrl.h"
#include "tallyra_app/routes/route_table.h"

#include <QCoreApplication>
#include <exception>

namespace tallyra {

namespace {

// Handed to the gate when the Bills tab is tapped; it plays no part in whether the tab is shown.
// The kitchen code below does the opposite: it hides the tab and is not asked for at the tap.
const QString kBillPermission = QStringLiteral("0702");
const QString kKitchenPermission = QStringLiteral("1301");

// Without the service, or without an entry for the code, the answer is inactive, so the tab stays
// hidden until a configuration lists it.
bool entryActive(const kmt::AppInfor* appInfor, const QString& code) {
    if (!appInfor)
        return false;
    const auto entry = appInfor->displayConfig(code);
    return entry && entry->active;
}

} // namespace

// Leaves quit unset; the constructor fills in the default. The other members are checked for null
// where they are used, so a service may be absent.
PageBuilderServices PageBuilderServices::from(kmt::Registry& registry) {
    PageBuilderServices s;
    s.appInfor = registry.find<kmt::AppInfor>();
    s.permission = registry.find<kmt::Permission>();
    s.gate = registry.find<kmt::BasicFunction>();
    s.navigator = registry.find<kmt::Navigator>();
    s.registry = &registry;
    s.clock = registry.find<kmt::Clock>();
    s.appConfig = registry.find<kmt::AppConfig>();
    return s;
}

// embedTab passes this route straight to the navigator, which is why routeOf has nothing to return
// for the home kind.
kmt::Route PageBuilderController::homeRoute() {
    return {QString(kmt::route_names::homeTab), QUrl(QStringLiteral("qrc:/Tallyra/App/home/HomePage.qml")),
            QUrl(QStringLiteral("qrc:/Tallyra/App/home/HomePageW.qml")),
            [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
                return new HomePageCtrlImp(HomeServices::from(registry), registry.find<kmt::BaseRequest>());
            },
            kmt::registerAs<HomeCtrl>()};
}

PageBuilderController::PageBuilderController(PageBuilderServices services, kmt::BaseRequest* request,
                                             QObject* parent)
    : BaseController(request, parent), m_currentIndex(0), m_s(std::move(services)) {
    // Queued, so the back-key handler that asked for it returns to the event loop before the
    // program quits.
    if (!m_s.quit)
        m_s.quit = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    // Both properties are derived from shownKinds: when a tab comes or goes, the same index can
    // stand for another kind.
    const auto tabsMayChange = [this] {
        Q_EMIT tabsChanged();
        Q_EMIT currentKindChanged();
    };
    if (m_s.appInfor) {
        connect(m_s.appInfor, &kmt::AppInfor::displayConfigMapChanged, this, tabsMayChange);
        connect(m_s.appInfor, &kmt::AppInfor::countNotiChanged, this,
                &PageBuilderController::badgeTextChanged);
    }
    if (m_s.permission)
        connect(m_s.permission, &kmt::Permission::changed, this, tabsMayChange);
    // On phones the Bills tab shows the offline bills while offline.
    if (m_s.appConfig)
        connect(m_s.appConfig, &kmt::AppConfig::isOfflineChanged, this, &PageBuilderController::tabsChanged);
    // The kind also follows the index, so a plain tab change has to announce it too.
    connect(this, &PageBuilderController::currentIndexChanged, this,
            &PageBuilderController::currentKindChanged);
}

bool PageBuilderController::isActiveBill() const {
    return entryActive(m_s.appInfor, QStringLiteral("BILL"));
}

// Needs both an active entry and the permission; with no permission service the entry alone
// decides.
bool PageBuilderController::isActiveKitchen() const {
    return entryActive(m_s.appInfor, QStringLiteral("KITCHEN")) &&
           (!m_s.permission || m_s.permission->isGranted(kKitchenPermission));
}

// Home is always first and Settings always last, so the list holds two to four kinds and is never
// empty. currentKind relies on that when it clamps the index.
QStringList PageBuilderController::shownKinds() const {
    QStringList kinds{QLatin1String(homeKind)};
    if (isActiveBill())
        kinds.append(QLatin1String(billKind));
    if (isActiveKitchen())
        kinds.append(QLatin1String(notificationKind));
    kinds.append(QLatin1String(settingKind));
    return kinds;
}

// The configured name wins even if its entry is inactive, since only the presence of the entry is
// checked. Either text goes through the translation.
QString PageBuilderController::displayNameOr(const QString& code, const QString& key) const {
    if (m_s.appInfor)
        if (const auto entry = m_s.appInfor->displayConfig(code))
            return kmt::tr(entry->displayText());
    return kmt::tr(key);
}

QString PageBuilderController::labelOf(const QString& kind) const {
    if (kind == QLatin1String(homeKind))
        return displayNameOr(QStringLiteral("HOME"), QStringLiteral("label_home"));
    if (kind == QLatin1String(billKind))
        return displayNameOr(QStringLiteral("BILL"), QStringLiteral("label_bill"));
    if (kind == QLatin1String(notificationKind))
        return kmt::tr(QStringLiteral("label_notification"));
    return displayNameOr(QStringLiteral("INVOICE_CONFIG"), QStringLiteral("label_setting"));
}

// Only the Bills tab has two routes: the offline one needs a phone layout and no connection, so an
// offline tablet keeps the normal list. A missing navigator counts as a phone, a missing app
// configuration as online.
QString PageBuilderController::routeOf(const QString& kind) const {
    if (kind == QLatin1String(billKind)) {
        const bool tablet = m_s.navigator && m_s.navigator->tabletLayout();
        const bool offline = m_s.appConfig && m_s.appConfig->isOffline();
        return !tablet && offline ? QString(kmt::route_names::orderViewOffline)
                                  : QString(kmt::route_names::orderView);
    }
    if (kind == QLatin1String(notificationKind))
        return kmt::route_names::notificationTab;
    if (kind == QLatin1String(settingKind))
        return kmt::route_names::settingTab;
    return {};
}

// A route can be in the table and still have no real page: one whose phone page is the same as
// that of unavailableRoute is a placeholder and counts as missing.
bool PageBuilderController::hasPage(const QString& route) const {
    if (!m_s.navigator)
        return false;
    const kmt::Route* r = m_s.navigator->route(route);
    return r && r->phonePage != unavailableRoute(route).phonePage;
}

QVariantList PageBuilderController::tabs() const {
    QVariantList out;
    for (const QString& kind : shownKinds())
        out.append(QVariantMap{{QStringLiteral("kind"), kind},
                               {QStringLiteral("label"), labelOf(kind)},
                               {QStringLiteral("route"), routeOf(kind)}});
    return out;
}

QString PageBuilderController::currentKind() const {
    // With three kinds and an index of 3, the bound is 2 and the last tab's kind is returned. The
    // stored index itself is not changed.
    const QStringList kinds = shownKinds();
    // Past the last tab (tabs went away without a display-configuration change): the last one.
    return kinds.at(qBound(0, currentIndex(), int(kinds.size()) - 1));
}

QString PageBuilderController::badgeText() const {
    return badgeFor(m_s.appInfor ? m_s.appInfor->countNoti() : 0);
}

// Zero and negative counts give an empty text; 99 gives "99" and 100 gives "99+".
QString PageBuilderController::badgeFor(int count) {
    if (count <= 0)
        return {};
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

// Listens before the start-up is launched, so a configuration change that arrives while it is
// waiting is not missed. The base class's onInit is left to startUp, which calls it after the
// services.
void PageBuilderController::onInit() {
    listenDisplayConfig();
    launch(startUp());
}

kmt::Action<> PageBuilderController::startUp() {
    std::exception_ptr printFailure;
    if (m_s.registry) {
        if (auto* broker = m_s.registry->find<kmt::BrokerSubscription>())
            co_await broker->setupSocket();
        if (auto* print = m_s.registry->find<kmt::PrintConfigInit>()) {
            // The templates' failure (an unreadable reply, a box that cannot be written) is shown
            // by this page once its tabs have started: printing goes on with what the box holds.
            try {
                co_await print->initPrintConfig();
            } catch (const std::exception&) {
                // Kept instead of thrown on, so the base onInit below still runs; the failure is
                // rethrown after it.
                printFailure = std::current_exception();
            }
        }
    }
    // The qualified name reaches the base step; a plain onInit() would launch this start-up again.
    BaseController::onInit();
    if (printFailure)
        std::rethrow_exception(printFailure);
}

void PageBuilderController::listenDisplayConfig() {
    if (!m_s.appInfor)
        return;
    // The display configuration is edited from the Settings tab: the user stays on it while the
    // tabs before it come and go.
    connect(m_s.appInfor, &kmt::AppInfor::displayConfigMapChanged, this, [this] {
        // An emptied map says nothing about where Settings belongs, so the current tab is left
        // alone.
        if (m_s.appInfor->displayConfigMap().isEmpty())
            return;
        // If Bills and Notifications are both shown, Settings is at 3; when Bills goes away it
        // moves to 2 and the index has to follow. The constructor connected to this signal
        // earlier, so tabsChanged goes out before the index moves.
        if (const int setting = settingPosition(); currentIndex() != setting)
            changePage(setting);
    });
}

void PageBuilderController::changePage(int index) {
    setCurrentIndex(index);
}

// The position is looked up in the list as it is now, so a tap on a tab that has since gone is
// ignored if it lies past the end.
void PageBuilderController::tapTab(int position) {
    const QStringList kinds = shownKinds();
    if (position < 0 || position >= kinds.size())
        return;
    const QString kind = kinds.at(position);
    if (kind == QLatin1String(homeKind)) {
        changePage(position);
    } else if (kind == QLatin1String(billKind)) {
        // The bill list loads itself when its page is first built; a later tap counts the offline
        // orders again and reloads it. The list is looked for before the tab shows: the first tap
        // builds it, and reloading the list just built sent its first page twice.
        const auto open = [this, position] {
            auto* list = m_s.registry ? m_s.registry->find<kmt::bill::OrderViewCtrl>() : nullptr;
            changePage(position);
            if (list) {
                if (auto* offline = list->orderViewOfflineCtrl())
                    offline->getQuantityListOrderOffline();
                list->refresh();
            }
        };
        // The tab change sits inside open, so with a gate it happens only when the gate runs it.
        // An empty optional, not false, is passed when there is no permission service to ask.
        if (m_s.gate)
            m_s.gate->basicComponentFunction(open, m_s.permission ? m_s.permission->isGranted(kBillPermission)
                                                                  : std::optional<bool>());
        else
            open();
    } else if (kind == QLatin1String(notificationKind)) {
        // Launched without waiting: the tab opens at once and the badge follows when the reply
        // comes. This tab does not go through the gate.
        launch(notificationCount());
        if (m_s.registry)
            if (auto* list = m_s.registry->find<kmt::notification::NotificationListCtrl>())
                list->refresh();
        changePage(position);
    } else {
        // Stands outside open, so the configuration is fetched whatever the gate then does with
        // the tab change.
        if (m_s.registry)
            if (auto* config = m_s.registry->find<kmt::setting::ConfigCtl>())
                config->getConfig();
        const auto open = [this, position] { changePage(position); };
        if (m_s.gate)
            m_s.gate->basicComponentFunction(open);
        else
            open();
    }
}

kmt::Action<> PageBuilderController::notificationCount() {
    kmt::notification::NotificationRepository repository(baseRequest(), this);
    const auto reply = co_await repository.notificationCount();
    // A reply without data sets the count to 0, which badgeFor turns into no badge.
    if (m_s.appInfor)
        m_s.appInfor->setCountNoti(reply.data.value_or(0));
}

// True only when the permission service agrees to leave; without it or the clock the press is not
// treated as leaving.
bool PageBuilderController::onWillPop() {
    if (!m_s.permission || !m_s.clock)
        return false;
    if (!m_s.permission->onWillPop(*m_s.clock, feedback()))
        return false;
    if (m_s.quit)
        m_s.quit();
    return true;
}

// Returns null when there is no navigator, no owner or no real page for the kind. Home skips the
// page check because it brings its own route.
QQuickItem* PageBuilderController::embedTab(const QString& kind, QQuickItem* owner) {
    if (!m_s.navigator || !owner)
        return nullptr;
    QQuickItem* page = nullptr;
    if (kind == QLatin1String(homeKind)) {
        page = m_s.navigator->embedRoute(homeRoute(), owner);
    } else {
        const QString route = routeOf(kind);
        if (!hasPage(route))
            return nullptr;
        page = m_s.navigator->embed(route, owner);
    }
    // A tab's page built on BaseView asks to leave with the back key: for the main page that is
    // the press that may leave the program.
    if (page && page->metaObject()->indexOfSignal("backRequested()") >= 0)
        connect(page, SIGNAL(backRequested()), this, SLOT(onTabBackRequested()));
    return page;
}

// The counterpart of embedTab, which may have returned null, so a null page is accepted and
// ignored.
void PageBuilderController::releaseTab(QQuickItem* page) {
    if (m_s.navigator && page)
        m_s.navigator->release(page);
}

} // namespace tallyra

#include "moc_page_builder_controller.cpp"
