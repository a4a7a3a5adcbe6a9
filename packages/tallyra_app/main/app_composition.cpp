#include "tallyra_app/main/app_composition.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/wiring/qml_setup.h"
#include "tallyra_app/main/keyboard_closer.h"
#include "tallyra_app/main/self_test.h"
#include "tallyra_app/main/window_rules.h"
#include "tallyra_app/routes/app_routes.h"
#include "tallyra_app/routes/route_table.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace tallyra {

namespace {

// How long the start-up steps wait for the splash's first frame before they start without it.
constexpr int kStartWithoutFrameMs = 1000;

kmt::ServerAddresses addressesFor(const RunOptions& options) {
    kmt::ServerAddresses addresses;
    if (options.server)
        addresses.production = *options.server;
    return addresses;
}

BrokerSettings brokerSettings(const RunOptions& options) {
    if (options.broker)
        return *options.broker;
    BrokerSettings settings;
    settings.host = QStringLiteral(TALLYRA_BROKER_HOST);
    return settings;
}

kmt::LinkState* ownOrGiven(std::unique_ptr<kmt::LinkState>& own, kmt::LinkState* given) {
    if (given)
        return given;
    own = std::make_unique<kmt::NetworkLinkState>();
    return own.get();
}

} // namespace

AppComposition::AppComposition(const RunOptions& options)
    : clock(options.clock), env(addressesFor(options)), secureStorage(options.keyStoreService),
      appBox(&boxStore, &secureStorage), appInfor(&appBox, &secureStorage), baseRequest(&env, &logPool),
      appController(&baseRequest), dateFilterManager(clock, &registry), tapGuard(clock),
      broker(brokerSettings(options), &appInfor, &appBox, &notifier), showPopup(&engine, &tapGuard),
      navigator(&engine, &registry), httpLog(&navigator), link(ownOrGiven(ownLink, options.linkState)),
      connectivity(link, &showPopup, &navigator,
                   kmt::ConnectivitySettings::forServer(env.addresses().production)),
      basicFunction(&connectivity, &showPopup, &navigator),
      shellReLogin({link, &appBox, &appInfor, &registry, &navigator}), packages(registry),
      splash({&registry, &boxStore, &appBox, &navigator, &connectivity, &shellReLogin},
             options.storeFolder.value_or(
                 kmt::app_info::storeFolder(QString::fromLatin1(kmt::app_info::storePrefixShell)))) {
    baseRequest.setTokenProvider([this] { return appBox.token(); });
    appController.setFeedback(&showPopup);

    registry.put<kmt::Clock>(&clock);
    registry.put(&env);
    registry.put(&logPool);
    registry.put(&boxStore);
    registry.put(&secureStorage);
    registry.put(&appBox);
    registry.put(&appInfor);
    registry.put(&baseRequest);
    registry.put(&appController);
    registry.put(&appConfig);
    registry.put<kmt::DesignScale>(&appConfig);
    registry.put(&dateFilterManager);
    registry.put(&permission);
    registry.put(&tapGuard);
    registry.put<kmt::PlatformSettings>(&platformSettings);
    registry.put<kmt::ScreenOrientation>(&screenOrientation);
    registry.put<LocalNotifier>(&notifier);
    registry.put(&broker);
    registry.put<kmt::BrokerSubscription>(&broker);
    registry.put(&showPopup);
    registry.put<kmt::Feedback>(&showPopup);
    registry.put(&navigator);
    registry.put(&httpLog);
    registry.put<kmt::LinkState>(link);
    registry.put(&connectivity);
    registry.put(&basicFunction);
    registry.put(&splash);
    cameraScanner.install(registry, &navigator, &platformSettings, kmt::CameraSystem::current());

    // Alone on the stack (the login page after a logout, or at a start without a stored login)
    // the back key does what it does on the main page: a second press within 2 seconds leaves.
    navigator.setLonePageBack([this] {
        if (permission.onWillPop(clock, &showPopup))
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });

    dateFilterManager.init();
    appConfig.followConnectivity(&connectivity);
    // A request that cannot reach the server is the quickest sign of going offline.
    QObject::connect(&baseRequest, &kmt::BaseRequest::serverUnreachable, &connectivity,
                     &kmt::ConfigTY::checkNowAfterFailure);
    // QML reads the services as singletons from this registry.
    kmt::setupQmlEngine(engine, &registry);

    // The shell's routes first, then each package's list in its place of the table.
    registerPackages(packages);
    // The core's own list (the HTTP log) takes its place like a package's.
    QList<QList<kmt::Route>> lists = packages.routeLists();
    QStringList listPackages = packages.routeListPackages();
    lists.append(kmt::RoutePageCore::route());
    listPackages.append(QStringLiteral("kmt_core"));
    QList<kmt::Route> table = buildRouteTable(appRoutes(), lists, listPackages);
    if (options.standalonePackage) {
        if (const auto start = standaloneRouteOf(lists, listPackages, *options.standalonePackage)) {
            table = withStandaloneStart(std::move(table), *start);
            m_standalone = true;
        } else {
            qWarning("%s has no stand-alone start in this build; starting the program",
                     qPrintable(*options.standalonePackage));
        }
    }
    navigator.addRoutes(table);
    navigator.setErrorPage(QUrl(QStringLiteral("qrc:/Tallyra/App/ui/ErrorCardPage.qml")));
    navigator.setTabletLayout(appConfig.isTabletDevice());
}

AppComposition::~AppComposition() {
    // The packages' services go before the navigator (they were made after it): the pages that
    // bind to them go first.
    navigator.closeAll();
}

QStringList AppComposition::selfTest() {
    return tallyra::selfTest(navigator, registry);
}

bool AppComposition::start() {
    // Completes at once on desktops.
    notifier.initLocal();
    engine.load(QUrl(QStringLiteral("qrc:/Tallyra/App/ui/Main.qml")));
    QQuickWindow* main = window();
    if (!main)
        return false;
    // The designed window is larger than many laptop screens: it starts within the screen's free
    // area. An offscreen run has no screen of its own to fit (its stand-in is 800 by 600) and keeps
    // the designed size.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        if (const QScreen* screen = main->screen())
            fitToScreen(main, screen->availableGeometry());
    applyWindowRules(main);
    new KeyboardCloser(main);
    // The layout follows the window: pages opened after a resize take the layout it calls for.
    appConfig.setWindow(main);
    const auto relayout = [this] { navigator.setTabletLayout(appConfig.isTabletDevice()); };
    QObject::connect(main, &QWindow::widthChanged, &navigator, relayout);
    QObject::connect(main, &QWindow::heightChanged, &navigator, relayout);
    relayout();
    if (m_standalone) {
        navigator.offAllNamed(kmt::route_names::standalone);
        return true;
    }
    navigator.offAllNamed(kmt::route_names::splash);
    // The start-up steps (the store, the monitor, the boxes, the login decision) wait until the
    // splash is on the screen, so the window shows before any of their work; a window that is not
    // drawn (started hidden) holds them back for a moment at most. The splash starts once.
    QObject::connect(main, &QQuickWindow::frameSwapped, &splash, &SplashController::start,
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(kStartWithoutFrameMs, &splash, &SplashController::start);
    return true;
}

QQuickWindow* AppComposition::window() const {
    const QList<QObject*> roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.constFirst());
}

} // namespace tallyra
