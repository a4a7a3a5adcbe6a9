/*
 * Builds one run's services in the constructor's initializer list, publishes them in a registry,
 * hands that registry to the QML engine and gives the navigator the shell's and the packages'
 * routes. The services hold pointers to one another, so each has to live as long as those that
 * were given it. After construction, showMainWindow loads the window, ties the page layout to its
 * size and opens the splash route.
 */
#include "tallyra_app/main/composition.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/utils/qml_setup.h"
#include "tallyra_app/routes/app_routes.h"

#include <QQuickWindow>

namespace tallyra {

namespace {

// Fills own only when no link is given. The returned pointer owns nothing in either case, so a
// given link must outlive its users.
kmt::LinkState* ownOrGiven(std::unique_ptr<kmt::LinkState>& own, kmt::LinkState* given) {
    if (given)
        return given;
    own = std::make_unique<kmt::NetworkLinkState>();
    return own.get();
}

} // namespace

Composition::Composition(const CompositionOptions& options)
    : clock(options.clock), env(options.addresses),
      secureStorage(QString::fromLatin1(kmt::app_info::appName)), appBox(&boxStore, &secureStorage),
      appInfor(&appBox, &secureStorage), baseRequest(&env, &logPool), appController(&baseRequest),
      dateFilterManager(clock, &registry), tapGuard(clock), showPopup(&engine, &tapGuard),
      navigator(&engine, &registry), link(ownOrGiven(ownLink, options.linkState)),
      connectivity(link, &showPopup, &navigator,
                   kmt::ConnectivitySettings::forServer(options.addresses.production)),
      basicFunction(&connectivity, &showPopup, &navigator), packages(registry) {
    // Asks the box at each call instead of copying the token here, so a later token is picked up.
    baseRequest.setTokenProvider([this] { return appBox.token(); });
    appController.setFeedback(&showPopup);

    registry.putInterface<kmt::Clock>(&clock);
    registry.put(&env);
    registry.put(&logPool);
    registry.put(&boxStore);
    registry.put(&secureStorage);
    registry.put(&appBox);
    registry.put(&appInfor);
    registry.put(&baseRequest);
    registry.put(&appController);
    registry.put(&appConfig);
    registry.put(&dateFilterManager);
    registry.put(&permission);
    registry.put(&tapGuard);
    registry.put(&navigator);
    registry.put(&showPopup);
    registry.putInterface<kmt::Feedback>(&showPopup);
    registry.putInterface<kmt::LinkState>(link);
    registry.put(&connectivity);
    registry.put(&basicFunction);

    dateFilterManager.init();
    appConfig.followConnectivity(&connectivity);
    kmt::setupQmlEngine(engine, &registry);

    // The shell's routes first, then each package's in the table's order.
    navigator.addRoutes(appRoutes());
    registerPackages(packages);
    // Has to follow registerPackages, which is handed the context these routes are read from.
    navigator.addRoutes(packages.routes());
    navigator.setTabletLayout(appConfig.isTabletDevice());
}

Composition::~Composition() = default;

// False only when nothing was loaded. A root that is not a QQuickWindow skips the layout ties but
// still gets the splash and true.
bool Composition::showMainWindow() {
    engine.load(QUrl(QStringLiteral("qrc:/Tallyra/App/ui/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return false;
    // The layout follows the window: pages opened after a resize take the layout it calls for.
    if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst())) {
        appConfig.setWindow(window);
        const auto relayout = [this] { navigator.setTabletLayout(appConfig.isTabletDevice()); };
        QObject::connect(window, &QWindow::widthChanged, &navigator, relayout);
        QObject::connect(window, &QWindow::heightChanged, &navigator, relayout);
        // The signals report changes only, so the size the window already has is applied here.
        relayout();
    }
    navigator.offAllNamed(QString::fromLatin1(routeSplash));
    connectivity.connectTallyra();
    return true;
}

} // namespace tallyra
