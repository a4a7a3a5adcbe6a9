// The composition root: builds the process-wide services with their dependencies, publishes them
// to QML and the registry, and opens the first page.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/qml_setup.h"
#include "kmt_shared_dep/config/app_config.h"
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
    kmt::BaseRequest baseRequest(&env, &logPool);
    kmt::BaseController appController(&baseRequest);

    kmt::Registry registry;
    registry.put(&env);
    registry.put(&logPool);
    registry.put(&baseRequest);
    registry.put(&appController);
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

    kmt::publishToQml("Navigator", &navigator);
    kmt::publishToQml("EnvSwitcher", &env);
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
    navigator.offAllNamed(QString::fromLatin1(tallyra::routeSplash));
    return app.exec();
}
