// The connectivity monitor against real loopback listeners and a switchable device link.

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "support/manual_link_state.h"
#include "support/recording_feedback.h"
#include "support/test_env.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Probes answer within a second here; the real monitor waits 5 s and probes every 10 s.
kmt::ConnectivitySettings loopback(quint16 port) {
    return {QStringLiteral("127.0.0.1"), port, 1000, 60000, 200};
}

// A port on which nothing listens.
quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// Starts the monitor and waits until its first check is over and it listens.
bool started(kmt::ConfigTY& monitor) {
    bool done = false;
    [](kmt::ConfigTY& m, bool& finished) -> QCoro::Task<> {
        co_await m.connectTallyra();
        finished = true;
    }(monitor, done);
    return QTest::qWaitFor([&done] { return done; }, kmt::test::widenedMs(3000));
}

// A monitor with a link, probing a loopback listener: online once started.
struct OnlineMonitor {
    std::unique_ptr<QTcpServer> server = std::make_unique<QTcpServer>();
    kmt::test::ManualLinkState link{true};
    kmt::test::RecordingFeedback feedback;
    std::unique_ptr<kmt::ConfigTY> monitor;

    // Listens, builds the monitor (with `tune` applied to its settings) and starts it.
    bool start(kmt::Navigator* navigator, const std::function<void(kmt::ConnectivitySettings&)>& tune = {}) {
        if (!server->listen(QHostAddress::LocalHost))
            return false;
        auto settings = loopback(server->serverPort());
        if (tune)
            tune(settings);
        monitor = std::make_unique<kmt::ConfigTY>(&link, &feedback, navigator, settings);
        return started(*monitor) && !monitor->isOffline();
    }
};

// Runs one check of `monitor` (the probe included); `done` turns true when it has ended.
void startCheck(kmt::ConfigTY& monitor, bool& done) {
    [](kmt::ConfigTY& m, bool& finished) -> QCoro::Task<> {
        co_await m.checkConnect(true);
        finished = true;
    }(monitor, done);
}

} // namespace

class TestConfigTY : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void settingsFollowTheServerHost();
    void noLinkIsOffline();
    void linkAndListenerIsOnline();
    void linkButNothingListeningIsOffline();
    void refusedProbeEndsBeforeItsTimeOut();
    void unansweredProbeTimesOut();
    void tenLinkChangesLeaveOneProbeTimer();
    void periodicProbeNoticesTheServer();
    void lostAndRegainedOnAFeaturePage();
    void noDialogOnTheseRoutes_data();
    void noDialogOnTheseRoutes();
    void offlineModeButtonGoesToTheMainPage();
    void checkConnectivityLooksAtTheLinkOnly();
    void aFailedRequestChecksAtOnce();

private:
    void openRoute(const QString& name);

    QTemporaryDir m_dir;
    QQmlEngine m_engine;
    kmt::Registry m_registry;
    std::unique_ptr<kmt::Navigator> m_navigator;
};

void TestConfigTY::initTestCase() {
    KMT_TEST_INIT();
    QVERIFY(m_dir.isValid());
    QFile page(m_dir.filePath("Page.qml"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("import QtQuick\nItem { required property QtObject controller }\n");
    page.close();
    m_navigator = std::make_unique<kmt::Navigator>(&m_engine, &m_registry);
    const QUrl url = QUrl::fromLocalFile(page.fileName());
    for (const char* name : {"/splash_app", "/page_builder", "/login", "/product"})
        m_navigator->addRoutes({{QString::fromLatin1(name), url, {}, {}}});
}

void TestConfigTY::openRoute(const QString& name) {
    m_navigator->offAllNamed(name);
    QCOMPARE(m_navigator->currentRoute(), name);
}

void TestConfigTY::settingsFollowTheServerHost() {
    const auto settings = kmt::ConnectivitySettings::forServer(QStringLiteral("https://api.tallyra.vn"));
    QCOMPARE(settings.host, QStringLiteral("api.tallyra.vn"));
    QCOMPARE(settings.port, quint16(80));
    QCOMPARE(settings.probeTimeoutMs, 5000);
    QCOMPARE(settings.probeIntervalMs, 10000);
    QCOMPARE(settings.onlineBannerMs, 3000);
    QCOMPARE(kmt::ConnectivitySettings::forServer(QStringLiteral("http://127.0.0.1:8123")).port,
             quint16(8123));
}

void TestConfigTY::noLinkIsOffline() {
    openRoute("/splash_app");
    kmt::test::ManualLinkState link(false);
    kmt::test::RecordingFeedback feedback;
    kmt::ConfigTY monitor(&link, &feedback, m_navigator.get(), loopback(closedPort()));
    QVERIFY(monitor.showOnline());
    QVERIFY(!monitor.isOffline());
    monitor.connectTallyra();
    QVERIFY(monitor.isOffline());
    QVERIFY(!monitor.showOnline());
    QVERIFY(!monitor.periodicProbeRunning());
    // At start on the splash page nothing is shown.
    QVERIFY(feedback.calls().isEmpty());
}

void TestConfigTY::linkAndListenerIsOnline() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    kmt::test::ManualLinkState link(false);
    kmt::test::RecordingFeedback feedback;
    kmt::ConfigTY monitor(&link, &feedback, m_navigator.get(), loopback(server.serverPort()));
    monitor.checkConnect(false);
    QVERIFY(monitor.isOffline());
    monitor.checkConnect(true);
    QTRY_VERIFY(!monitor.isOffline());
    QVERIFY(server.hasPendingConnections());
}

void TestConfigTY::linkButNothingListeningIsOffline() {
    kmt::test::ManualLinkState link(true);
    kmt::test::RecordingFeedback feedback;
    kmt::ConfigTY monitor(&link, &feedback, m_navigator.get(), loopback(closedPort()));
    QSignalSpy changed(&monitor, &kmt::ConfigTY::isOfflineChanged);
    monitor.checkConnect(true);
    QTRY_VERIFY(monitor.isOffline());
    QVERIFY(!monitor.showOnline());
    QCOMPARE(changed.size(), 1);
}

void TestConfigTY::refusedProbeEndsBeforeItsTimeOut() {
    // A refused connection is known at once: the monitor must not wait out its time-out (a minute
    // here, 5 s in the program) before it shows the program offline.
    kmt::test::ManualLinkState link(true);
    kmt::test::RecordingFeedback feedback;
    auto settings = loopback(closedPort());
    settings.probeTimeoutMs = 60000;
    kmt::ConfigTY monitor(&link, &feedback, m_navigator.get(), settings);
    bool done = false;
    startCheck(monitor, done);
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    QVERIFY(monitor.isOffline());
}

void TestConfigTY::unansweredProbeTimesOut() {
    // A listener whose queue is full and that never accepts: the kernel drops further connection
    // attempts, so the probe hears nothing until its time-out.
    QTcpServer server;
    server.setListenBacklogSize(0);
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.pauseAccepting();
    QList<std::shared_ptr<QTcpSocket>> fillers;
    for (int i = 0; i < 4; ++i) {
        auto socket = std::make_shared<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server.serverPort());
        fillers.append(socket);
    }
    QTest::qWait(100);

    kmt::test::ManualLinkState link(true);
    kmt::test::RecordingFeedback feedback;
    auto settings = loopback(server.serverPort());
    settings.probeTimeoutMs = 300;
    kmt::ConfigTY monitor(&link, &feedback, m_navigator.get(), settings);
    bool done = false;
    startCheck(monitor, done);
    QTRY_VERIFY(done);
    QVERIFY(monitor.isOffline());
}

void TestConfigTY::tenLinkChangesLeaveOneProbeTimer() {
    OnlineMonitor m;
    QVERIFY(m.start(m_navigator.get()));
    auto& [server, link, feedback, monitorPtr] = m;
    kmt::ConfigTY& monitor = *monitorPtr;
    for (int i = 0; i < 10; ++i)
        link.set(i % 2 == 0);
    QTRY_VERIFY(!monitor.isOffline());
    const auto timers = monitor.findChildren<QTimer*>(QStringLiteral("periodicProbe"));
    QCOMPARE(timers.size(), 1);
    QVERIFY(timers.first()->isActive());
    QCOMPARE(timers.first()->interval(), 60000);
    QVERIFY(!timers.first()->isSingleShot());
}

void TestConfigTY::periodicProbeNoticesTheServer() {
    OnlineMonitor m;
    QVERIFY(m.start(m_navigator.get(), [](kmt::ConnectivitySettings& s) { s.probeIntervalMs = 50; }));
    auto& [server, link, feedback, monitorPtr] = m;
    kmt::ConfigTY& monitor = *monitorPtr;
    QVERIFY(!monitor.isOffline());
    // The server goes away without any link change: only the periodic probe can see it.
    server.reset();
    QTRY_VERIFY(monitor.isOffline());
}

void TestConfigTY::lostAndRegainedOnAFeaturePage() {
    openRoute("/product");
    OnlineMonitor m;
    QVERIFY(m.start(m_navigator.get()));
    auto& [server, link, feedback, monitorPtr] = m;
    kmt::ConfigTY& monitor = *monitorPtr;
    QVERIFY(!monitor.isOffline());

    link.set(false);
    QVERIFY(monitor.isOffline());
    QCOMPARE(feedback.callsOf("offlineMode").size(), 1);
    QVERIFY(monitor.offlineDialogOpen());
    // Still no link and still offline: the flag does not change, no second dialog.
    link.set(false);
    QCOMPARE(feedback.callsOf("offlineMode").size(), 1);

    link.set(true);
    QTRY_VERIFY(!monitor.isOffline());
    QCOMPARE(feedback.dismissCount(), 1);
    QVERIFY(!monitor.offlineDialogOpen());
    QVERIFY(monitor.showOnline());
    // The online banner goes after its time (200 ms here, 3 s in the program).
    QTRY_VERIFY(!monitor.showOnline());
    QCOMPARE(m_navigator->currentRoute(), QStringLiteral("/product"));
}

void TestConfigTY::noDialogOnTheseRoutes_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("splash") << "/splash_app";
    QTest::newRow("main page") << "/page_builder";
    QTest::newRow("login") << "/login";
}

void TestConfigTY::noDialogOnTheseRoutes() {
    QFETCH(QString, route);
    openRoute(route);
    OnlineMonitor m;
    QVERIFY(m.start(m_navigator.get()));
    auto& [server, link, feedback, monitorPtr] = m;
    kmt::ConfigTY& monitor = *monitorPtr;
    QVERIFY(!monitor.isOffline());
    link.set(false);
    QVERIFY(monitor.isOffline());
    link.set(true);
    QTRY_VERIFY(!monitor.isOffline());
    QVERIFY(feedback.calls().isEmpty());
    QCOMPARE(feedback.dismissCount(), 0);
}

void TestConfigTY::offlineModeButtonGoesToTheMainPage() {
    openRoute("/product");
    OnlineMonitor m;
    QVERIFY(m.start(m_navigator.get()));
    auto& [server, link, feedback, monitorPtr] = m;
    kmt::ConfigTY& monitor = *monitorPtr;
    QVERIFY(!monitor.isOffline());
    link.set(false);
    QCOMPARE(feedback.callsOf("offlineMode").size(), 1);

    feedback.callsOf("offlineMode").first().action();
    QCOMPARE(m_navigator->currentRoute(), QStringLiteral("/page_builder"));
    QCOMPARE(m_navigator->depth(), 1);
    QVERIFY(!monitor.offlineDialogOpen());
    // Coming back later closes nothing: the dialog is gone already.
    link.set(true);
    QTRY_VERIFY(!monitor.isOffline());
    QCOMPARE(feedback.dismissCount(), 0);
}

void TestConfigTY::checkConnectivityLooksAtTheLinkOnly() {
    kmt::test::ManualLinkState link(false);
    kmt::test::RecordingFeedback feedback;
    kmt::ConfigTY monitor(&link, &feedback, m_navigator.get(), loopback(closedPort()));
    int ran = 0;
    int noInternet = 0;
    auto action = [&ran]() -> QCoro::Task<> {
        ++ran;
        co_return;
    };
    monitor.checkConnectivity(action);
    QCOMPARE(ran, 0);
    QVERIFY(feedback.calls().isEmpty());
    monitor.checkConnectivity(action, true);
    QCOMPARE(feedback.callsOf("errorMessage").size(), 1);
    monitor.checkConnectivityFunction(action, [&noInternet] { ++noInternet; });
    QCOMPARE(noInternet, 1);

    // A link is enough, whether or not the server answers.
    link.set(true);
    monitor.checkConnectivity(action, true);
    monitor.checkConnectivityFunction(action, [&noInternet] { ++noInternet; });
    QCOMPARE(ran, 2);
    QCOMPARE(noInternet, 1);
    QCOMPARE(feedback.calls().size(), 1);
}

// A request that found no server: the monitor checks at once instead of waiting for its next
// periodic probe (a minute away here); before the start-up has started it, it waits for that.
void TestConfigTY::aFailedRequestChecksAtOnce() {
    openRoute("/page_builder");
    auto server = std::make_unique<QTcpServer>();
    QVERIFY(server->listen(QHostAddress::LocalHost));
    kmt::test::ManualLinkState link{true};
    kmt::test::RecordingFeedback feedback;
    kmt::ConfigTY monitor(&link, &feedback, m_navigator.get(), loopback(server->serverPort()));
    server.reset();
    monitor.checkNowAfterFailure();
    QTest::qWait(300);
    QVERIFY(!monitor.isOffline());
    QVERIFY(!monitor.periodicProbeRunning());

    server = std::make_unique<QTcpServer>();
    QVERIFY(server->listen(QHostAddress::LocalHost, monitor.settings().port));
    QVERIFY(started(monitor));
    QVERIFY(!monitor.isOffline());
    server.reset();
    monitor.checkNowAfterFailure();
    // Twice in a row: one check runs.
    monitor.checkNowAfterFailure();
    QTRY_VERIFY_WITH_TIMEOUT(monitor.isOffline(), 2000);
    QVERIFY(!monitor.showOnline());
}

QTEST_MAIN(TestConfigTY)
#include "tst_config_ty.moc"
