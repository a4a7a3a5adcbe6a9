// The composition root: builds the process-wide services with their dependencies, publishes them
// to QML and the registry, and opens the first page.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/config_ty/link_state.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/basic_function.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/permission.h"
#include "kmt_core/utils/qml_setup.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"
#include "tallyra_app/main/self_test.h"
#include "tallyra_app/routes/app_routes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Kmt_CorePlugin)
Q_IMPORT_QML_PLUGIN(Kmt_HttpLogPlugin)
Q_IMPORT_QML_PLUGIN(Kmt_SharedDepPlugin)
Q_IMPORT_QML_PLUGIN(Kmt_AssetsPlugin)
Q_IMPORT_QML_PLUGIN(Tallyra_AppPlugin)

int main(int argc, char* argv[]) {
    // Qt Charts in QML needs a QApplication.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallyra"));
    QApplication::setOrganizationName(QStringLiteral("Tallyra"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    if (!kmt::AppTranslation::install(app))
        std::fprintf(stderr, "The Vietnamese translation table is missing; texts show their keys.\n");

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption serverOption(
        QStringLiteral("server"), QStringLiteral("Use URL in place of the production server for this run."),
        QStringLiteral("URL"));
    const QCommandLineOption selfTestOption(QStringLiteral("self-test"),
                                            QStringLiteral("Build every page in each layout and exit."));
    parser.addOptions({serverOption, selfTestOption});
    parser.process(app);

    kmt::EnvSwitcher::Addresses addresses;
    if (parser.isSet(serverOption))
        addresses.production = parser.value(serverOption);
    kmt::EnvSwitcher env(addresses);
    kmt::httplog::LogPoolManager logPool;

    // The login state, built before the request service that reads it so it outlives it. The
    // start-up opens the store (kmt::initBoxStore); from then on every request carries the token
    // the application box keeps in memory.
    kmt::BoxStore boxStore;
    kmt::SecureStorage secureStorage(QString::fromLatin1(kmt::app_info::appName));
    kmt::AppBox appBox(&boxStore, &secureStorage);
    kmt::AppInfor appInfor(&appBox, &secureStorage);

    kmt::BaseRequest baseRequest(&env, &logPool);
    baseRequest.setTokenProvider([&appBox] { return appBox.token(); });
    kmt::BaseController appController(&baseRequest);

    kmt::Registry registry;
    registry.put(&env);
    registry.put(&logPool);
    registry.put(&baseRequest);
    registry.put(&appController);
    registry.put(&boxStore);
    registry.put(&secureStorage);
    registry.put(&appBox);
    registry.put(&appInfor);
    kmt::AppConfig appConfig;
    registry.put(&appConfig);
    kmt::DateFilterManager dateFilterManager(kmt::Clock::system(), &registry);
    registry.put(&dateFilterManager);
    dateFilterManager.init();

    QQmlApplicationEngine engine;
    kmt::setupQmlEngine(engine);
    kmt::Navigator navigator(&engine, &registry);
    navigator.addRoutes(tallyra::appRoutes());
    registry.put(&navigator);

    // What the user is told: snack bars and popups for every controller, the gate and the monitor.
    kmt::TapGuard tapGuard;
    kmt::ShowPopup showPopup(&engine, &tapGuard);
    registry.put(&tapGuard);
    registry.put(&showPopup);
    registry.put<kmt::Feedback>(&showPopup);
    appController.setFeedback(&showPopup);

    kmt::Permission permission;
    kmt::NetworkLinkState link;
    kmt::ConfigTY connectivity(&link, &showPopup, &navigator,
                               kmt::ConnectivitySettings::forServer(addresses.production));
    kmt::BasicFunction basicFunction(&connectivity, &showPopup, &navigator);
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

    if (parser.isSet(selfTestOption)) {
        const QStringList problems = tallyra::selfTest(navigator, registry);
        for (const QString& p : problems)
            std::fprintf(stderr, "%s\n", qPrintable(p));
        std::fprintf(stderr, "self-test: %lld routes, %lld problems\n", qlonglong(navigator.routes().size()),
                     qlonglong(problems.size()));
        return problems.isEmpty() ? 0 : 1;
    }

    engine.load(QUrl(QStringLiteral("qrc:/Tallyra/App/ui/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    // The layout follows the window: pages opened after a resize take the layout it calls for.
    if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst())) {
        appConfig.setWindow(window);
        const auto relayout = [&] { navigator.setTabletLayout(appConfig.isTabletDevice()); };
        QObject::connect(window, &QWindow::widthChanged, &navigator, relayout);
        QObject::connect(window, &QWindow::heightChanged, &navigator, relayout);
        relayout();
    }
    navigator.offAllNamed(kmt::route_names::splash);
    connectivity.connectTallyra();
    return app.exec();
}
