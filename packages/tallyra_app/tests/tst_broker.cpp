// The broker subscription against a real mosquitto on loopback (secure WebSocket, certificate
// made for the test): what is shown, what is dropped, and the subscription's life across logins.

#include "support/app_fixture.h"
#include "support/await.h"
#include "support/mosquitto_fixture.h"
#include "support/test_env.h"
#include "tallyra_app/service/broker_notifications.h"
#include "tallyra_app/service/notification.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

class RecordingNotifier : public tallyra::LocalNotifier {
public:
    QCoro::Task<> initLocal() override { co_return; }
    bool isReady() const override { return true; }
    void show(const QString& title, const QString& body) override { shown.append({title, body}); }
    QList<QPair<QString, QString>> shown;
    QStringList titles() const {
        QStringList out;
        for (const auto& [title, body] : shown)
            out.append(title);
        return out;
    }
};

QString md5(const QByteArray& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

// An event whose whole payload is `size` bytes: its reason is that many bytes less 13 of "a".
QByteArray eventOfSize(int size) {
    return QByteArray(R"({"reason":")") + QByteArray(size - 13, 'a') + QByteArray(R"("})");
}

QByteArray brokerEvent(const QString& reason, qint64 refId = 7) {
    return QStringLiteral(R"({"action":"CREATE","reason":"%1","data":{"refId":%2}})")
        .arg(reason)
        .arg(refId)
        .toUtf8();
}

// Whether a connection attempt failed, and why.
QCoro::Task<QString> connectError(tallyra::BrokerClient& client) {
    try {
        co_await client.connectBroker();
    } catch (const tallyra::BrokerError& e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}

// One device: its own store and login state, its notifier and its subscription.
struct Device {
    explicit Device(const tallyra::BrokerSettings& settings, qint64 companyId = 1638)
        : broker(settings, &app.appInfor, &app.appBox, &notifier) {
        app.appInfor.lastCompany.id = companyId;
    }
    kmt::test::AppFixture app;
    RecordingNotifier notifier;
    tallyra::BrokerNotifications broker;
};

} // namespace

class TestBroker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init();
    void cleanupTestCase() { m_broker.reset(); }

    void topicsAreTheDigestsOfTheCompanysTexts();
    void responseWritesItsKeysBack();
    void payloads_data();
    void payloads();
    void everyMessageOfABatchIsShown();
    void sizeBounds_data();
    void sizeBounds();
    void clientIdIsMadeOncePerInstallation();
    void twoInstallationsStayConnectedTogether();
    void logoutUnsubscribesAndANewCompanyResubscribes();
    void changeOfCompanyWithoutLogoutLeavesTheOldTopics();
    void lostConnectionIsReestablishedWhileLoggedIn();
    void untrustedCertificateFailsTheConnection_data();
    void untrustedCertificateFailsTheConnection();
    void unreachableBrokerLeavesSetupQuiet();
    void withoutABrokerNothingIsTried();

private:
    tallyra::BrokerSettings settings() const;
    std::unique_ptr<kmt::test::MosquittoFixture> m_broker;
};

// One broker for the tests (making its certificates takes a while); a test that took it away gets
// a new one for the next.
void TestBroker::init() {
    if (!m_broker || !m_broker->isRunning())
        m_broker = std::make_unique<kmt::test::MosquittoFixture>();
    QVERIFY2(m_broker->isRunning(), qPrintable(m_broker->error()));
}

tallyra::BrokerSettings TestBroker::settings() const {
    tallyra::BrokerSettings s;
    s.host = m_broker->host();
    s.port = m_broker->wssPort();
    s.caFile = m_broker->caFile();
    s.connectTimeoutSec = 3;
    s.connectAttempts = 1;
    s.reconnectMinMs = 200;
    s.reconnectMaxMs = 800;
    return s;
}

void TestBroker::topicsAreTheDigestsOfTheCompanysTexts() {
    const QStringList topics = tallyra::BrokerNotifications::topicsFor(1638);
    QCOMPARE(topics, QStringList({md5("1638/order"), md5("1638/kitchen")}));
    QCOMPARE(topics.first().size(), 32);
    QCOMPARE(topics.first(), topics.first().toLower());
}

void TestBroker::responseWritesItsKeysBack() {
    const QByteArray full = R"({"action":"CREATE","reason":"R","data":{"refId":12}})";
    const std::optional<tallyra::MqttResponse> read = tallyra::MqttResponse::fromPayload(full);
    QVERIFY(read);
    QCOMPARE(read->data->refId, 12);
    QCOMPARE(read->toJson(), QJsonDocument::fromJson(full).object());
    // In the order the keys are declared.
    QCOMPARE(kmt::json::toText(*read), full);

    const std::optional<tallyra::MqttResponse> bare = tallyra::MqttResponse::fromPayload(R"({"reason":"R"})");
    QVERIFY(bare);
    QVERIFY(!bare->data);
    QCOMPARE(bare->toJson(), QJsonObject({{"action", ""}, {"reason", "R"}, {"data", QJsonValue::Null}}));
}

void TestBroker::payloads_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("reason and data") << brokerEvent(QStringLiteral("Bàn 5: món đã xong"))
                                     << QStringList{"Bàn 5: món đã xong"};
    QTest::newRow("reason without data")
        << QByteArray(R"({"action":"x","reason":"Đơn mới"})") << QStringList{"Đơn mới"};
    QTest::newRow("data null") << QByteArray(R"({"reason":"Đơn mới","data":null})") << QStringList{"Đơn mới"};
    QTest::newRow("neither reason nor data") << QByteArray("{}") << QStringList();
    QTest::newRow("no reason") << QByteArray(R"({"action":"x","data":{"refId":3}})") << QStringList();
    QTest::newRow("reason a number") << QByteArray(R"({"reason":12})") << QStringList();
    QTest::newRow("action a number") << QByteArray(R"({"action":1,"reason":"R"})") << QStringList();
    QTest::newRow("refId a text") << QByteArray(R"({"reason":"R","data":{"refId":"12"}})") << QStringList();
    QTest::newRow("data a list") << QByteArray(R"({"reason":"R","data":[1]})") << QStringList();
    QTest::newRow("an array") << QByteArray(R"(["R"])") << QStringList();
    QTest::newRow("not JSON") << QByteArray("R") << QStringList();
}

void TestBroker::payloads() {
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, shown);
    Device device(settings());
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(device.broker.isConnected());

    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(0), payload));
    // A good message after it: once it is shown, the one before has been handled too.
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(1),
                              brokerEvent(QStringLiteral("sau"))));
    QTRY_COMPARE(device.notifier.titles().size(), shown.size() + 1);
    QCOMPARE(device.notifier.titles(), shown + QStringList{"sau"});
    // Desktops show the reason as the title, without a body.
    QCOMPARE(device.notifier.shown.last().second, QString());
}

void TestBroker::everyMessageOfABatchIsShown() {
    Device device(settings());
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(device.broker.isConnected());

    QList<QByteArray> batch;
    QStringList expected;
    for (int i = 1; i <= 6; ++i) {
        batch.append(brokerEvent(QStringLiteral("Món %1").arg(i), i));
        expected.append(QStringLiteral("Món %1").arg(i));
    }
    QVERIFY(m_broker->publishLines(tallyra::BrokerNotifications::topicsFor(1638).at(1), batch));
    QTRY_COMPARE(device.notifier.titles(), expected);
}

void TestBroker::sizeBounds_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("refused");

    constexpr int title = tallyra::BrokerNotifications::titleMaxLength;
    constexpr int bound = tallyra::BrokerClient::maxPayloadBytes;
    const QString ellipsis(QChar(0x2026));
    const QString cut = QString(title - 1, u'a') + ellipsis;
    QTest::newRow("reason that fits a title")
        << eventOfSize(13 + title) << QStringList{QString(title, u'a')} << false;
    QTest::newRow("reason one longer") << eventOfSize(14 + title) << QStringList{cut} << false;
    QTest::newRow("payload at the bound") << eventOfSize(bound) << QStringList{cut} << false;
    QTest::newRow("payload one byte above") << eventOfSize(bound + 1) << QStringList() << true;
    QTest::newRow("a 256 KiB reason") << eventOfSize(256 * 1024) << QStringList() << true;
    // Cut between whole characters: an emoji is two UTF-16 units, a letter and its accent two.
    const QString smiles = QString::fromUtf8("\U0001F600").repeated(title);
    QTest::newRow("emoji") << brokerEvent(smiles) << QStringList{smiles.left(title - 2) + ellipsis} << false;
    const QString accents = QString::fromUtf8("e\u0301").repeated(title);
    QTest::newRow("combining accents")
        << brokerEvent(accents) << QStringList{accents.left(title - 2) + ellipsis} << false;
}

// A message above the bound is dropped with one log line; a long reason is cut to a title.
void TestBroker::sizeBounds() {
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, shown);
    QFETCH(bool, refused);
    Device device(settings());
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(device.broker.isConnected());

    if (refused)
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^a message of %1 bytes on \\S+ was refused: above 65536$")
                                   .arg(payload.size())));
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(0), payload));
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(0),
                              brokerEvent(QStringLiteral("sau"))));
    QTRY_COMPARE_WITH_TIMEOUT(device.notifier.titles().size(), shown.size() + 1, 20000);
    QCOMPARE(device.notifier.titles(), shown + QStringList{"sau"});
    QVERIFY(device.broker.isConnected());
}

void TestBroker::clientIdIsMadeOncePerInstallation() {
    Device device(settings());
    const QString id = kmt::test::await(device.broker.clientId());
    QVERIFY(id.startsWith(QStringLiteral("tallyra-")));
    // MQTT 3.1 refuses longer identifiers.
    QCOMPARE(id.size(), 23);
    QCOMPARE(device.app.appBox.get(QString::fromLatin1(tallyra::BrokerNotifications::clientIdKey)).toString(),
             id);
    // Another start of the same installation keeps it.
    tallyra::BrokerNotifications again(settings(), &device.app.appInfor, &device.app.appBox,
                                       &device.notifier);
    QCOMPARE(kmt::test::await(again.clientId()), id);

    Device other(settings());
    QVERIFY(kmt::test::await(other.broker.clientId()) != id);
}

void TestBroker::twoInstallationsStayConnectedTogether() {
    // A broker drops the older of two connections with one identifier: with a shared one, the
    // second device's login would silence the first.
    Device first(settings());
    Device second(settings());
    kmt::test::await(first.broker.setupSocket());
    kmt::test::await(second.broker.setupSocket());
    QVERIFY(first.broker.isConnected());
    QVERIFY(second.broker.isConnected());

    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(0),
                              brokerEvent(QStringLiteral("hai máy"))));
    QTRY_COMPARE(first.notifier.titles(), QStringList{"hai máy"});
    QTRY_COMPARE(second.notifier.titles(), QStringList{"hai máy"});
    QVERIFY(first.broker.isConnected());
}

void TestBroker::logoutUnsubscribesAndANewCompanyResubscribes() {
    Device device(settings(), 1638);
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(device.broker.isConnected());
    QCOMPARE(device.broker.topics(), tallyra::BrokerNotifications::topicsFor(1638));

    kmt::test::await(device.broker.closeSocket());
    QVERIFY(!device.broker.isConnected());
    QVERIFY(device.broker.topics().isEmpty());

    // The next login, with another company.
    device.app.appInfor.lastCompany.id = 42;
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(device.broker.isConnected());
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(0),
                              brokerEvent(QStringLiteral("cũ"))));
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(42).at(1),
                              brokerEvent(QStringLiteral("mới"))));
    QTRY_COMPARE(device.notifier.titles(), QStringList{"mới"});
    QTest::qWait(200);
    QCOMPARE(device.notifier.titles(), QStringList{"mới"});
}

void TestBroker::changeOfCompanyWithoutLogoutLeavesTheOldTopics() {
    Device device(settings(), 1638);
    kmt::test::await(device.broker.setupSocket());
    device.app.appInfor.lastCompany.id = 42;
    kmt::test::await(device.broker.setupSocket());
    QCOMPARE(device.broker.topics(), tallyra::BrokerNotifications::topicsFor(42));

    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(1),
                              brokerEvent(QStringLiteral("cũ"))));
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(42).at(0),
                              brokerEvent(QStringLiteral("mới"))));
    QTRY_COMPARE(device.notifier.titles(), QStringList{"mới"});
    QTest::qWait(200);
    QCOMPARE(device.notifier.titles(), QStringList{"mới"});
}

void TestBroker::lostConnectionIsReestablishedWhileLoggedIn() {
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

void TestBroker::untrustedCertificateFailsTheConnection_data() {
    QTest::addColumn<bool>("systemRoots");
    QTest::newRow("another authority") << false;
    QTest::newRow("the system's roots") << true;
}

void TestBroker::untrustedCertificateFailsTheConnection() {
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

void TestBroker::unreachableBrokerLeavesSetupQuiet() {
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

void TestBroker::withoutABrokerNothingIsTried() {
    Device device(tallyra::BrokerSettings{});
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(!device.broker.isConnected());
    QVERIFY(device.broker.topics().isEmpty());
    kmt::test::await(device.broker.closeSocket());
}

QTEST_GUILESS_MAIN(TestBroker)
#include "tst_broker.moc"
