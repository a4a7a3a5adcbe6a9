// Start-up: the program against the sample server, with its store in a temporary folder, lands
// where the stored login says: the login page without one, the main page when the server renews
// it or the device has no network, the login page when the server refuses it.

#include "e2e_app.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/register_adapters.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/data/secure_storage.h"
#include "support/await.h"
#include "support/manual_link_state.h"

#include <QDir>
#include <QTcpServer>

namespace {

constexpr auto kStaleToken = "token-of-an-earlier-run";

QString key(const char* k) {
    return QString::fromLatin1(k);
}

// A login an earlier run stored: the token, the company, the user and the credentials.
void storeLogin(const tallyra::RunOptions& options, const QString& password) {
    kmt::BoxStore store;
    store.init(*options.storeFolder);
    kmt::registerAdapters(store);
    kmt::SecureStorage secure(options.keyStoreService);
    kmt::AppBox box(&store, &secure);
    kmt::test::await(box.open(key(kmt::app_info::BOX_APP)));
    kmt::test::await(box.put(key(kmt::app_info::keyToken), key(kStaleToken)));
    kmt::test::await(box.put(key(kmt::app_info::keyComId), qint64(2001)));
    kmt::LastUser user;
    user.id = 1;
    user.comId = 2001;
    user.fullname = QStringLiteral("Chủ cửa hàng");
    user.username = QStringLiteral("0900000001");
    kmt::test::await(box.put(key(kmt::app_info::keyLastUser), QVariant::fromValue(user)));
    kmt::test::await(
        secure.saveData(key(kmt::SecureStorage::keyLoginUserName), QStringLiteral("0900000001")));
    kmt::test::await(secure.saveData(key(kmt::SecureStorage::keyLoginPassword), password));
}

quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

class TestE2eStartup : public QObject {
    Q_OBJECT

    // Waits for the start-up to land on `route` and checks that the splash is gone for good.
    static bool landsOn(kmt::test::E2eApp& app, QLatin1String route) {
        if (!QTest::qWaitFor([&] { return app.program->navigator.currentRoute() == route; },
                             kmt::test::widenedMs(10000))) {
            qWarning() << "landed on" << app.program->navigator.currentRoute() << "instead of" << route;
            return false;
        }
        // The splash was replaced, not covered: back never shows it again.
        return app.program->navigator.depth() == 1 && !app.program->splash.failed();
    }

private Q_SLOTS:
    void noStoredLoginOpensTheLoginPage() {
        kmt::test::E2eApp app;
        QVERIFY(app.start());
        QVERIFY(landsOn(app, kmt::route_names::login));
        // First run: the store folder and the application box were made.
        QVERIFY(QFileInfo::exists(QDir(*app.options.storeFolder).filePath(key(kmt::BoxStore::kFileName))));
        QVERIFY(app.program->appBox.isOpen());
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "splashPage");
        KMT_VERIFY_QML_CLEAN(app);
    }

    void acceptedReLoginOpensTheMainPageWithANewToken() {
        kmt::test::E2eApp app;
        storeLogin(app.options, QStringLiteral("sample-123"));
        QVERIFY(app.start());
        QVERIFY(landsOn(app, kmt::route_names::pageBuilder));
        KMT_WAIT_FOR_ITEM(app.ui, "pageBuilderPage");
        const QString token = app.program->appBox.token();
        QVERIFY(!token.isEmpty());
        QVERIFY(token != key(kStaleToken));
        QCOMPARE(app.program->appInfor.lastUser.fullname, QStringLiteral("Chủ cửa hàng"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void refusedReLoginOpensTheLoginPage() {
        kmt::test::E2eApp app;
        storeLogin(app.options, QStringLiteral("changed-elsewhere"));
        QVERIFY(app.start());
        QVERIFY(landsOn(app, kmt::route_names::login));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void noNetworkOpensTheMainPageFromTheStoredLogin() {
        kmt::test::ManualLinkState noLink(false);
        tallyra::RunOptions options;
        options.server = QStringLiteral("http://127.0.0.1:%1").arg(closedPort());
        options.linkState = &noLink;
        kmt::test::E2eApp app({}, options);
        storeLogin(app.options, QStringLiteral("sample-123"));
        QVERIFY(app.start());
        QVERIFY(landsOn(app, kmt::route_names::pageBuilder));
        // The stored state, unchanged.
        QCOMPARE(app.program->appBox.token(), key(kStaleToken));
        QCOMPARE(app.program->appInfor.lastUser.fullname, QStringLiteral("Chủ cửa hàng"));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eStartup)
#include "tst_e2e_startup.moc"
