#include "tallyra_app/main/app_composition.h"

#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/qml_setup.h"
#include "tallyra_app/main/self_test.h"
#include "tallyra_app/routes/app_routes.h"

namespace tallyra {

namespace {

kmt::ServerAddresses addressesFor(const RunOptions& options) {
    kmt::ServerAddresses addresses;
    if (options.server)
        addresses.production = *options.server;
    return addresses;
}

} // namespace

AppComposition::AppComposition(const RunOptions& options)
    : env(addressesFor(options)), secureStorage(options.keyStoreService), appBox(&boxStore, &secureStorage),
      appInfor(&appBox, &secureStorage), baseRequest(&env, &logPool), appController(&baseRequest),
      dateFilterManager(kmt::Clock::system(), &registry), navigator(&engine, &registry),
      showPopup(&engine, &tapGuard),
      connectivity(&link, &showPopup, &navigator,
                   kmt::ConnectivitySettings::forServer(env.addresses().production)),
      basicFunction(&connectivity, &showPopup, &navigator) {
    baseRequest.setTokenProvider([this] { return appBox.token(); });

    registry.put(&env);
    registry.put(&logPool);
    registry.put(&baseRequest);
    registry.put(&appController);
    registry.put(&boxStore);
    registry.put(&secureStorage);
    registry.put(&appBox);
    registry.put(&appInfor);
    registry.put(&appConfig);
    registry.put(&dateFilterManager);
    dateFilterManager.init();

    kmt::setupQmlEngine(engine);
    navigator.addRoutes(appRoutes());
    registry.put(&navigator);

    registry.put(&tapGuard);
    registry.put(&showPopup);
    registry.put<kmt::Feedback>(&showPopup);
    appController.setFeedback(&showPopup);

    registry.put(&permission);
    registry.put<kmt::LinkState>(&link);
    registry.put(&connectivity);
    registry.put(&basicFunction);
    appConfig.followConnectivity(&connectivity);

    kmt::publishToQml("Navigator", &navigator);
    kmt::publishToQml("EnvSwitcher", &env);
    kmt::publishToQml("AppInfor", &appInfor);
    kmt::publishToQml("ShowPopup", &showPopup);
    kmt::publishToQml("TapGuard", &tapGuard);
    kmt::publishToQml("Permission", &permission);
    kmt::publishToQml("ConfigTY", &connectivity);
    kmt::publishToQml("BasicFunction", &basicFunction);
    kmt::publishToQml("AppConfig", &appConfig);
    kmt::publishToQml("DateFilterManager", &dateFilterManager);
    navigator.setTabletLayout(appConfig.isTabletDevice());
}

QStringList AppComposition::selfTest() {
    return tallyra::selfTest(navigator, registry);
}

bool AppComposition::start() {
    engine.load(QUrl(QStringLiteral("qrc:/Tallyra/App/ui/Main.qml")));
    QQuickWindow* main = window();
    if (!main)
        return false;
    // The layout follows the window: pages opened after a resize take the layout it calls for.
    appConfig.setWindow(main);
    const auto relayout = [this] { navigator.setTabletLayout(appConfig.isTabletDevice()); };
    QObject::connect(main, &QWindow::widthChanged, &navigator, relayout);
    QObject::connect(main, &QWindow::heightChanged, &navigator, relayout);
    relayout();
    navigator.offAllNamed(kmt::route_names::splash);
    connectivity.connectTallyra();
    return true;
}

QQuickWindow* AppComposition::window() const {
    const QList<QObject*> roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.constFirst());
}

} // namespace tallyra
