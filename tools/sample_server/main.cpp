/*
 * Runs the sample server as a console program. The command line fills a Settings value, the server
 * starts listening, and the logins found in its fixtures are printed for whoever wants to try
 * them. Every option that shapes the server is read before it is constructed, because the
 * constructor takes the settings over, and the address is printed only once start() has returned
 * the port really in use. After that the Qt event loop answers requests.
 */
#include "sample_server/sample_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (0: any free one)."),
                                        QStringLiteral("PORT"), QStringLiteral("0"));
    const QCommandLineOption tokenOption(QStringLiteral("token-lifetime"),
                                         QStringLiteral("Seconds an issued token stays good."),
                                         QStringLiteral("SECONDS"), QStringLiteral("43200"));
    const QCommandLineOption todayOption(QStringLiteral("today"),
                                         QStringLiteral("The shop's today, yyyy-MM-dd (default: the date)."),
                                         QStringLiteral("DATE"));
    const QCommandLineOption noOrderKeysOption(
        QStringLiteral("no-order-keys"),
        QStringLiteral("Ignore the offline orders' keys: know a synced order by its number alone."));
    parser.addOption(portOption);
    parser.addOption(tokenOption);
    parser.addOption(todayOption);
    parser.addOption(noOrderKeysOption);
    parser.process(app);

    sample::SampleServer::Settings settings;
    // The option is in seconds while the server counts milliseconds: the default 43200 becomes
    // 43200000, which is 12 hours.
    settings.tokenLifetimeMs = parser.value(tokenOption).toLongLong() * 1000;
    settings.orderKeys = !parser.isSet(noOrderKeysOption);
    if (parser.isSet(todayOption)) {
        settings.today = QDate::fromString(parser.value(todayOption), Qt::ISODate);
        // A text that is no real date, such as 2023-02-30, parses to an invalid QDate. Going on
        // with it would make SampleServer::today() fall back to the current date without a word.
        if (!settings.today.isValid()) {
            std::fprintf(stderr, "sample server: --today takes yyyy-MM-dd\n");
            return 1;
        }
    }
    sample::SampleServer server(settings);
    // Asking for port 0 still gives a usable number back, since start() reports the port it was
    // bound to; a returned 0 therefore only means failure.
    const quint16 port = server.start(parser.value(portOption).toUShort());
    if (port == 0) {
        std::fprintf(stderr, "sample server: cannot listen on port %s\n",
                     qPrintable(parser.value(portOption)));
        return 1;
    }
    std::printf("sample server: http://127.0.0.1:%u\nsample login: %s / %s\n", port,
                qPrintable(server.sampleUserName()), qPrintable(server.samplePassword()));
    // The other logins try the other ways a login goes.
    const QString defaultPassword = QStringLiteral(TALLYRA_DEFAULT_ACCOUNT_PASSWORD);
    for (const sample::SampleServer::SampleLogin& login : server.sampleLogins()) {
        QString what = login.companies == 1 ? QStringLiteral("one company")
                                            : QStringLiteral("%1 companies, asks which").arg(login.companies);
        // The emptiness test comes first so that a build with no default password never puts this
        // note on a login whose own password is empty.
        if (!defaultPassword.isEmpty() && login.password == defaultPassword)
            what += QStringLiteral("; the default password, asks for a new one");
        std::printf("  %s / %s (%s)\n", qPrintable(login.userName), qPrintable(login.password),
                    qPrintable(what));
    }
    std::printf("sample sign-up: the new account logs in with its phone number / %s\n",
                qPrintable(server.signUpPassword()));
    std::printf("sample one-time code: %s\n",
                qPrintable(server.fixture(QStringLiteral("accounts.json")).value(u"otp").toString()));
    // Standard output is usually block buffered when it goes to a pipe, and exec() does not return
    // while the server runs, so a program waiting to read the port would otherwise wait in vain.
    std::fflush(stdout);
    return app.exec();
}
