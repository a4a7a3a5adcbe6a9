// The broker subscription against a real mosquitto on loopback (secure WebSocket, certificate
// made for the test): what is shown, what is dropped, and the subscription's life across logins.
// The connection's own life (lost, refused, unreachable) is tst_broker_connection.

#include "broker_test.h"
#include "support/await.h"
#include "support/test_env.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace broker_test;

namespace {

// An event whose whole payload is `size` bytes: its reason is that many bytes less 13 of "a".
QByteArray eventOfSize(int size) {
    // The fixed text takes 11 bytes before the reason and 2 after it, so a size of 133 gives a
    // reason of 120 letters. The letter takes one byte in UTF-8, which keeps bytes and characters
    // equal. The size must be at least 13.
    return QByteArray(R"({"reason":")") + QByteArray(size - 13, 'a') + QByteArray(R"("})");
}

} // namespace

// The tests share one broker but build their own devices, so stored identifiers, shown titles and
// subscriptions do not carry over from one test or data row to the next.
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
    void withoutABrokerNothingIsTried();

private:
    tallyra::BrokerSettings settings() const;
    std::unique_ptr<kmt::test::MosquittoFixture> m_broker;
};

// One broker for the tests (making its certificates takes a while); a test that took it away gets
// a new one for the next.
void TestBroker::init() {
    // Qt Test calls this before each test function and each data row, so a running broker is kept
    // and only a missing or stopped one is replaced.
    if (!m_broker || !m_broker->isRunning())
        m_broker = std::make_unique<kmt::test::MosquittoFixture>();
    // A failure here makes Qt Test skip the test function itself, so no test runs against a broker
    // that did not start.
    QVERIFY2(m_broker->isRunning(), qPrintable(m_broker->error()));
}

tallyra::BrokerSettings TestBroker::settings() const {
    // Read from the fixture on each call, because a replaced broker may listen on another port.
    return settingsFor(*m_broker);
}

void TestBroker::topicsAreTheDigestsOfTheCompanysTexts() {
    // The order is part of what is checked: the other tests take index 0 for the order topic and
    // index 1 for the kitchen topic.
    const QStringList topics = tallyra::BrokerNotifications::topicsFor(1638);
    QCOMPARE(topics, QStringList({md5("1638/order"), md5("1638/kitchen")}));
    QCOMPARE(topics.first().size(), 32);
    // MQTT compares topics case-sensitively, so a digest in capitals would be a different topic
    // and receive nothing.
    QCOMPARE(topics.first(), topics.first().toLower());
}

void TestBroker::responseWritesItsKeysBack() {
    const QByteArray full = R"({"action":"CREATE","reason":"R","data":{"refId":12}})";
    const std::optional<tallyra::MqttResponse> read = tallyra::MqttResponse::fromPayload(full);
    QVERIFY(read);
    QCOMPARE(read->data->refId, 12);
    // Compares the objects, where the order of keys plays no part; the text comparison after it is
    // the one that fixes the order.
    QCOMPARE(read->toJson(), QJsonDocument::fromJson(full).object());
    // In the order the keys are declared.
    QCOMPARE(kmt::json::toText(*read), full);

    const std::optional<tallyra::MqttResponse> bare = tallyra::MqttResponse::fromPayload(R"({"reason":"R"})");
    QVERIFY(bare);
    QVERIFY(!bare->data);
    // Missing keys are written back all the same: the action as an empty text and the data as
    // null, rather than being left out.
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
    // A missing key is not an error: the message is still shown, with an empty title. This differs
    // from the rows below, where a key of the wrong type drops the message.
    QTest::newRow("neither reason nor data") << QByteArray("{}") << QStringList{QString()};
    QTest::newRow("no reason") << QByteArray(R"({"action":"x","data":{"refId":3}})")
                               << QStringList{QString()};
    QTest::newRow("reason a number") << QByteArray(R"({"reason":12})") << QStringList();
    // The reason is good here, yet one wrong type elsewhere in the payload drops the whole
    // message. The two rows after it check the same for the data.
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
    // Checked before publishing, so that a title missing later means a dropped payload and not a
    // device that was never listening.
    QVERIFY(device.broker.isConnected());

    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(0), payload));
    // A good message after it: once it is shown, the one before has been handled too.
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(1),
                              brokerEvent(QStringLiteral("sau"))));
    // The extra one is the good message. For a dropped payload the count waited for is 0 + 1 = 1;
    // if the bad payload were shown after all, the comparison of the titles would fail.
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
    // The six messages go out in one call, so they can reach the client close together. Comparing
    // the full list catches a lost message, a repeated one and a changed order.
    QVERIFY(m_broker->publishLines(tallyra::BrokerNotifications::topicsFor(1638).at(1), batch));
    QTRY_COMPARE(device.notifier.titles(), expected);
}

void TestBroker::sizeBounds_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("refused");

    // The rows on either side of the bound show that it is inclusive. With the 65536 that the log
    // line names, the longest accepted reason here is 65536 - 13 = 65523 letters, and a payload of
    // 65537 bytes is refused.
    constexpr int bound = tallyra::BrokerClient::maxPayloadBytes;
    // The whole reason is the title, however long: the desktop wraps or cuts it as it draws it.
    QTest::newRow("a short reason") << eventOfSize(13 + 120) << QStringList{QString(120, u'a')} << false;
    // 14 + 1000 bytes less the 13 of fixed text leaves 1001 letters.
    QTest::newRow("a long reason") << eventOfSize(14 + 1000) << QStringList{QString(1001, u'a')} << false;
    QTest::newRow("payload at the bound")
        << eventOfSize(bound) << QStringList{QString(bound - 13, u'a')} << false;
    QTest::newRow("payload one byte above") << eventOfSize(bound + 1) << QStringList() << true;
    QTest::newRow("a 256 KiB reason") << eventOfSize(256 * 1024) << QStringList() << true;
    // Each of these takes 4 bytes in UTF-8 and two UTF-16 units in a QString, so the title has 240
    // units. Cutting at a unit count could split a pair, and the row would fail.
    const QString smiles = QString::fromUtf8("\U0001F600").repeated(120);
    QTest::newRow("emoji") << brokerEvent(smiles) << QStringList{smiles} << false;
    // A letter followed by a separate accent, two code points for each visible character. The
    // title must come back in the same form, since composing the pairs would make the texts
    // unequal.
    const QString accents = QString::fromUtf8("e\u0301").repeated(120);
    QTest::newRow("combining accents") << brokerEvent(accents) << QStringList{accents} << false;
}

// A message above the bound is dropped with one log line; a long reason is the whole title.
void TestBroker::sizeBounds() {
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, shown);
    QFETCH(bool, refused);
    Device device(settings());
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(device.broker.isConnected());

    // Has to be set up before the message is published. Qt Test also fails the test when the
    // announced warning never comes, so this proves the refusal was logged, with the exact size of
    // the payload.
    if (refused)
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^a message of %1 bytes on \\S+ was refused: above 65536$")
                                   .arg(payload.size())));
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(0), payload));
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(0),
                              brokerEvent(QStringLiteral("sau"))));
    // Allows 20 seconds instead of the default 5, as the large payloads take longer to pass
    // through the encrypted connection.
    QTRY_COMPARE_WITH_TIMEOUT(device.notifier.titles().size(), shown.size() + 1, 20000);
    QCOMPARE(device.notifier.titles(), shown + QStringList{"sau"});
    // Refusing a message must cost only that message: the connection stays up, and the good
    // message after it has come through.
    QVERIFY(device.broker.isConnected());
}

void TestBroker::clientIdIsMadeOncePerInstallation() {
    Device device(settings());
    // Asked for without setting up the socket first, so making an identifier does not depend on a
    // connection.
    const QString id = kmt::test::await(device.broker.clientId());
    // The prefix takes 8 of the 23 characters, which leaves 15 to tell installations apart.
    QVERIFY(id.startsWith(QStringLiteral("tallyra-")));
    // MQTT 3.1 refuses longer identifiers.
    QCOMPARE(id.size(), 23);
    QCOMPARE(device.app.appBox.get(QString::fromLatin1(tallyra::BrokerNotifications::clientIdKey)).toString(),
             id);
    // Another start of the same installation keeps it.
    tallyra::BrokerNotifications again(settings(), &device.app.appInfor, &device.app.appBox,
                                       &device.notifier);
    // The second object shares only the app box with the first, so an equal identifier can only
    // have come from the store.
    QCOMPARE(kmt::test::await(again.clientId()), id);

    // A new device brings its own store, which stands for another installation and must get an
    // identifier of its own.
    Device other(settings());
    QVERIFY(kmt::test::await(other.broker.clientId()) != id);
}

void TestBroker::twoInstallationsStayConnectedTogether() {
    // A broker drops the older of two connections with one identifier: with a shared one, the
    // second device's login would silence the first.
    Device first(settings());
    Device second(settings());
    // Both are connected before either is checked, so a second connection that pushed out the
    // first would show in the checks below.
    kmt::test::await(first.broker.setupSocket());
    kmt::test::await(second.broker.setupSocket());
    QVERIFY(first.broker.isConnected());
    QVERIFY(second.broker.isConnected());

    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(0),
                              brokerEvent(QStringLiteral("hai máy"))));
    QTRY_COMPARE(first.notifier.titles(), QStringList{"hai máy"});
    QTRY_COMPARE(second.notifier.titles(), QStringList{"hai máy"});
    // Checked again after the delivery, because a connection that is taken over may be noticed
    // only some time after the second login.
    QVERIFY(first.broker.isConnected());
}

void TestBroker::logoutUnsubscribesAndANewCompanyResubscribes() {
    Device device(settings(), 1638);
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(device.broker.isConnected());
    QCOMPARE(device.broker.topics(), tallyra::BrokerNotifications::topicsFor(1638));

    kmt::test::await(device.broker.closeSocket());
    QVERIFY(!device.broker.isConnected());
    // The list is emptied along with the connection, so nothing of the old company is left for the
    // next login to subscribe to.
    QVERIFY(device.broker.topics().isEmpty());

    // The next login, with another company.
    device.app.appInfor.lastCompany.id = 42;
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(device.broker.isConnected());
    // The old company's message is sent first, so a subscription that was left over would most
    // likely show it ahead of the new one.
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(0),
                              brokerEvent(QStringLiteral("cũ"))));
    QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(42).at(1),
                              brokerEvent(QStringLiteral("mới"))));
    QTRY_COMPARE(device.notifier.titles(), QStringList{"mới"});
    // The two messages use different topics, so the old one could still arrive late. The list is
    // compared again after a short pause to catch that.
    QTest::qWait(200);
    QCOMPARE(device.notifier.titles(), QStringList{"mới"});
}

void TestBroker::changeOfCompanyWithoutLogoutLeavesTheOldTopics() {
    Device device(settings(), 1638);
    kmt::test::await(device.broker.setupSocket());
    device.app.appInfor.lastCompany.id = 42;
    // No closeSocket() comes before this call, so setupSocket() itself has to notice the changed
    // company and replace the topics of the live subscription.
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

void TestBroker::withoutABrokerNothingIsTried() {
    Device device(tallyra::BrokerSettings{});
    kmt::test::await(device.broker.setupSocket());
    QVERIFY(!device.broker.isConnected());
    QVERIFY(device.broker.topics().isEmpty());
    // Closing a subscription that was never opened must complete as well, since a logout can
    // follow a login that had no broker.
    kmt::test::await(device.broker.closeSocket());
}

// Runs with a QCoreApplication, which gives the sockets and timers their event loop and needs no
// display.
QTEST_GUILESS_MAIN(TestBroker)
#include "tst_broker.moc"
