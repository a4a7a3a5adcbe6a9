// The broker connection's life against a real mosquitto on loopback (secure WebSocket, certificate
// made for the test): a lost connection, or a broker down at login, stays without notifications
// until the next login connects again, an untrusted certificate fails it, an unreachable broker
// leaves the set-up quiet. Apart from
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

    void lostConnectionStaysLostUntilTheNextLogin();
    void brokerDownAtLoginIsNotTriedAgainUntilTheNextLogin();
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

void TestBrokerConnection::lostConnectionStaysLostUntilTheNextLogin() {
    Device device(settings());
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(device.broker.isConnected());
    QSignalSpy subscribed(&device.broker, &tallyra::BrokerNotifications::subscribed);

    QVERIFY(m_broker->stop());
    QTRY_VERIFY(!device.broker.isConnected());
    QVERIFY2(m_broker->start(), qPrintable(m_broker->error()));
    // Back on the same port, yet nothing connects again during this login.
    QTest::qWait(2500);
    QVERIFY(!device.broker.isConnected());
    QCOMPARE(subscribed.size(), 0);
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(0),
                              brokerEvent(QStringLiteral("mất"))));
    QTest::qWait(300);
    QVERIFY(device.notifier.shown.isEmpty());

    // The next login sets the subscription up again, and messages show.
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(device.broker.isConnected());
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(0),
                              brokerEvent(QStringLiteral("lại"))));
    QTRY_COMPARE(device.notifier.titles(), QStringList{"lại"});
    kmt::test::await(device.broker.closeSocket());
}

// A broker that is down when the user logs in is not tried again during that login.
void TestBrokerConnection::brokerDownAtLoginIsNotTriedAgainUntilTheNextLogin() {
    QVERIFY(m_broker->stop());
    Device device(settings());
    QSignalSpy subscribed(&device.broker, &tallyra::BrokerNotifications::subscribed);
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(!device.broker.isConnected());
    QVERIFY2(m_broker->start(), qPrintable(m_broker->error()));
    QTest::qWait(2500);
    QVERIFY(!device.broker.isConnected());
    QCOMPARE(subscribed.size(), 0);
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(device.broker.isConnected());
    QCOMPARE(subscribed.size(), 1);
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
    Device device(s);
    // Completes (it never throws) and the page goes on without notifications.
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(!device.broker.isConnected());
    QCOMPARE(device.broker.topics(), tallyra::BrokerNotifications::topicsFor(1638));
}

QTEST_GUILESS_MAIN(TestBrokerConnection)
#include "tst_broker_connection.moc"
