/*
 * Sets up the test process, then runs the program against a sample server inside it. The
 * constructor starts the server first, because its port goes into the options the program is built
 * from. start() then shows the window and binds the driver to it.
 */
#include "e2e_app.h"

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/theme/app_theme.h"
#include "support/await.h"
#include "support/test_env.h"
#include "tallyra_app/main/app_identity.h"

#include <QJsonArray>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUuid>

namespace kmt::test {

void prepareE2eProcess(QApplication& app) {
    tallyra::setApplicationIdentity();
    kmt::AppTheme::install();
    // Qt Quick Controls takes a style only before the first QML that imports it is loaded.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    KMT_TEST_INIT();
    kmt::AppTranslation::install(app);
}

E2eApp::E2eApp(sample::SampleServer::Settings serverSettings, tallyra::RunOptions runOptions)
    : server(std::move(serverSettings)), options(std::move(runOptions)) {
    const quint16 port = server.start();
    if (port == 0)
        QTest::qFail("the sample server cannot listen", __FILE__, __LINE__);
    // A server address named by the caller wins; the sample server runs all the same.
    if (!options.server)
        options.server = QStringLiteral("http://127.0.0.1:%1").arg(port);
    // A fresh UUID for each object keeps two runs from sharing stored logins.
    if (options.keyStoreService.isEmpty())
        options.keyStoreService =
            QStringLiteral("tallyra-e2e-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // No broker on the test machine: the main page goes on without notifications at once.
    if (!options.broker)
        options.broker = tallyra::BrokerSettings{};
    if (!options.storeFolder)
        options.storeFolder = storeDir.filePath(QStringLiteral("store"));
    program = std::make_unique<tallyra::AppComposition>(options);
}

// The body runs before members are destroyed, so the program's storage still exists while each
// deletion is awaited.
E2eApp::~E2eApp() {
    for (const char* key : {kmt::SecureStorage::keyToken, kmt::SecureStorage::keyInvoicePassword,
                            kmt::SecureStorage::keyLoginUserName, kmt::SecureStorage::keyLoginPassword})
        await(program->secureStorage.deleteData(QString::fromLatin1(key)));
}

bool E2eApp::start() {
    if (!program->start())
        return false;
    QQuickWindow* window = program->window();
    ui = WindowDriver(window);
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

int sampleBillStatus(const sample::SampleServer& server, qint64 id) {
    // A matching bill whose status is missing or not a number also gives -1.
    for (const QJsonValue& bill : server.fixture(QStringLiteral("bill_list.json")).value("bills").toArray())
        if (bill.toObject().value("id").toInteger() == id)
            return bill.toObject().value("status").toInt(-1);
    return -1;
}

} // namespace kmt::test
