// The program: reads the command line and runs the composition root (main/app_composition.h).

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/theme/app_theme.h"
#include "kmt_core/utils/local_time_zone.h"
#include "tallyra_app/main/app_composition.h"
#include "tallyra_app/main/app_identity.h"
#include "tallyra_app/main/self_test.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QQuickStyle>

#include <cstdio>

int main(int argc, char* argv[]) {
    kmt::pinLocalTimeZone();
    // Qt Charts in QML needs a QApplication.
    QApplication app(argc, argv);
    // Declared after app, so it lasts through the event loop and is destroyed before the
    // application object.
    const kmt::LocalZoneFollower zoneFollower;
    tallyra::setApplicationIdentity();
    kmt::AppTheme::install();
    // Qt Quick Controls takes its style before the first QML that imports it is loaded, so this
    // stays ahead of the composition.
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
    const QCommandLineOption brokerOption(
        QStringLiteral("broker"),
        QStringLiteral("Reach the notification broker at HOST:PORT (secure WebSocket) for this run; an "
                       "empty value turns live notifications off."),
        QStringLiteral("HOST:PORT"));
    const QCommandLineOption brokerCaOption(
        QStringLiteral("broker-ca"),
        QStringLiteral("Trust the certificate authorities of the PEM file FILE for the broker."),
        QStringLiteral("FILE"));
    parser.addOptions({serverOption, selfTestOption, brokerOption, brokerCaOption});
#if KMT_DEV_ROUTES
    const QCommandLineOption standaloneOption(
        QStringLiteral("standalone"),
        QStringLiteral("Start the feature package NAME on its own, logged in with the account of "
                       "TALLYRA_DEV_USER, TALLYRA_DEV_PASSWORD and TALLYRA_DEV_COMPANY_ID."),
        QStringLiteral("NAME"));
    // Has to be added before process, which ends the program on an option it does not know.
    parser.addOption(standaloneOption);
#endif
    // Also answers --help and exits there, so nothing below runs in that case.
    parser.process(app);

    tallyra::RunOptions options;
    if (parser.isSet(serverOption))
        options.server = parser.value(serverOption);
    // Being set matters, not only the value: an empty value still fills options.broker, while
    // leaving the option out keeps its default.
    if (parser.isSet(brokerOption)) {
        tallyra::BrokerSettings broker;
        const QString address = parser.value(brokerOption);
        // Split at the last colon: "broker.local:8884" gives host "broker.local" and port 8884.
        // Without a colon the whole text is the host and the port keeps its default.
        const qsizetype colon = address.lastIndexOf(u':');
        broker.host = colon < 0 ? address : address.left(colon);
        // toInt gives 0 for text that is no number, so "broker.local:abc" fails the range check
        // below and exits with 2.
        if (colon >= 0)
            broker.port = address.mid(colon + 1).toInt();
        broker.caFile = parser.value(brokerCaOption);
        // An empty host skips the port check, since that is how live notifications are turned off.
        if (!broker.host.isEmpty() && (broker.port <= 0 || broker.port > 65535)) {
            std::fprintf(stderr, "--broker wants HOST:PORT, got \"%s\"\n", qPrintable(address));
            return 2;
        }
        options.broker = broker;
    }
    options.keyStoreService = QString::fromLatin1(kmt::app_info::appName);
#if KMT_DEV_ROUTES
    if (parser.isSet(standaloneOption))
        options.standalonePackage = parser.value(standaloneOption);
#endif
    tallyra::AppComposition composition(options);

    // Uses the composition's navigator and registry without calling start, and its result becomes
    // the exit code.
    if (parser.isSet(selfTestOption))
        return tallyra::runSelfTest(composition.navigator, composition.registry);
    // A failed start exits with 1 and never enters the event loop.
    if (!composition.start())
        return 1;
    return app.exec();
}
