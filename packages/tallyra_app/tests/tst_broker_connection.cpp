// The broker connection's life against a real mosquitto on loopback (secure WebSocket, certificate
// made for the test): a lost connection comes back while logged in and not after logout, a broker
// down at login is reached once it is up, an
// untrusted certificate fails it, an unreachable broker leaves the set-up quiet. Apart from
// tst_broker so that the two run side by side.

#include "broker_test.h"
#include "support/await.h"
#include "support/test_env.h"

#include <QSignalSpy>
#include <QTest>

using namespace broker_test;

class TestBrokerConnection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init();
    void cleanupTestCase() { m_broker.reset(); }

    void lostConnectionIsReestablishedWhileLoggedIn();
    void brokerDownAtLoginIsReachedOnceUp();
    void untrustedCertificateFailsTheConnection_data();
    void untrustedCertificateFailsTheConnection();
    void unreachableBrokerLeavesSetupQuiet();

private:
    tallyra::BrokerSettings settings() const { return settingsFor(*m_broker); }
    std::unique_ptr<kmt::test::MosquittoFixture> m_broker;
};

// One broker for the tests (making its certificates takes a while); a test that took it away gets
// a new one for the next.
void TestBrokerConnection::init() {
    if (!m_broker || !m_broker->isRunning())
        m_broker = std::make_unique<kmt::test::MosquittoFixture>();
    QVERIFY2(m_broker->isRunning(), qPrintable(m_broker->error()));
}

void TestBrokerConnection::lostConnectionIsReestablishedWhileLoggedIn() {
    Device device(settings());
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(device.broker.isConnected());
    QSignalSpy subscribed(&device.broker, &tallyra::BrokerNotifications::subscribed);

    QVERIFY(m_broker->stop());
    QTRY_VERIFY(!device.broker.isConnected());
    // Down for a few attempts, so the pause grows; then back on the same port.
    QTest::qWait(1000);
    QVERIFY2(m_broker->start(), qPrintable(m_broker->error()));
    QTRY_VERIFY_WITH_TIMEOUT(subscribed.size() >= 1, 15000);
    QVERIFY(device.broker.isConnected());

    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(0),
                              brokerEvent(QStringLiteral("lại"))));
    QTRY_COMPARE(device.notifier.titles(), QStringList{"lại"});

    // After logout nothing reconnects.
    kmt::test::await(device.broker.closeSocket());
    QVERIFY(m_broker->stop());
    QVERIFY(m_broker->start());
    QTest::qWait(1500);
    QVERIFY(!device.broker.isConnected());
}

// A broker that is down when the user logs in is tried again until it is up, and its messages
// then show.
void TestBrokerConnection::brokerDownAtLoginIsReachedOnceUp() {
    QVERIFY(m_broker->stop());
    Device device(settings());
    QSignalSpy subscribed(&device.broker, &tallyra::BrokerNotifications::subscribed);
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(!device.broker.isConnected());
    QVERIFY2(m_broker->start(), qPrintable(m_broker->error()));
    QTRY_VERIFY_WITH_TIMEOUT(subscribed.size() >= 1, 15000);
    QVERIFY(device.broker.isConnected());
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(1),
                              brokerEvent(QStringLiteral("đã lên"))));
    QTRY_COMPARE(device.notifier.titles(), QStringList{"đã lên"});
    kmt::test::await(device.broker.closeSocket());
}

void TestBrokerConnection::untrustedCertificateFailsTheConnection_data() {
    QTest::addColumn<bool>("systemRoots");
    QTest::newRow("another authority") << false;
    QTest::newRow("the system's roots") << true;
}

void TestBrokerConnection::untrustedCertificateFailsTheConnection() {
    QFETCH(bool, systemRoots);
    tallyra::BrokerSettings s = settings();
    s.caFile = systemRoots ? QString() : m_broker->otherCaFile();
    s.reconnectMinMs = 60000;

    tallyra::BrokerClient client(s, QStringLiteral("tallyra-cert-test"));
    QVERIFY(!kmt::test::await(connectError(client)).isEmpty());
    QVERIFY(!client.isConnected());

    Device device(s);
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(!device.broker.isConnected());
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(0),
                              brokerEvent(QStringLiteral("lộ"))));
    QTest::qWait(300);
    QVERIFY(device.notifier.shown.isEmpty());
}

void TestBrokerConnection::unreachableBrokerLeavesSetupQuiet() {
    tallyra::BrokerSettings s = settings();
    const quint16 port = m_broker->wssPort();
    m_broker.reset();
    s.port = port;
    s.connectAttempts = 3;
    s.reconnectMinMs = 60000;
    Device device(s);
    // Completes (it never throws) and the page goes on without notifications.
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(!device.broker.isConnected());
    QCOMPARE(device.broker.topics(), tallyra::BrokerNotifications::topicsFor(1638));
}

QTEST_GUILESS_MAIN(TestBrokerConnection)
#include "tst_broker_connection.moc"
