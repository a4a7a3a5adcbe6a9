// The kitchen screen and the broker: a kitchen message while the kitchen is open becomes a
// notification and nothing more; the screen neither listens to the broker nor reloads by itself.

#include "broker_test.h"
#include "kmt_feat_kitchen/kitchen/component/kitchen_component.h"
#include "kmt_feat_kitchen/kitchen/processing/controller/processing_ctrl.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace broker_test;

// Opens the kitchen's processing screen on a fake HTTP server, connects the broker to a running
// Mosquitto, publishes one kitchen event and compares the number of queue requests before and
// after it. The Mosquitto fixture is started once and shared through m_broker, while the device
// and the controller belong to the test itself. The screen has to finish its first load before the
// requests are counted, or that load would look like a reload.
class TestKitchenBroker : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::test::MosquittoFixture> m_broker;

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        m_broker = std::make_unique<kmt::test::MosquittoFixture>();
        // If the broker does not start, QtTest skips the test functions, and the fixture's own
        // error text is the message shown.
        QVERIFY2(m_broker->isRunning(), qPrintable(m_broker->error()));
    }
    void cleanupTestCase() { m_broker.reset(); }

    void aKitchenMessageNotifiesWithoutAQueueRequest() {
        Device device(settingsFor(*m_broker));
        kmt::DisplayConfigModel preparation;
        preparation.code = kmt::kitchen::preparationCode;
        preparation.displayName = QStringLiteral("Chờ chế biến");
        preparation.active = true;
        device.app.appInfor.listDisplayConfig = {preparation};
        device.app.appInfor.convertListDisplayConfigToMap();
        const QJsonObject page = kmt::test::accepted(
            QJsonArray{QJsonObject{{"id", 1}, {"productName", "Phở bò"}, {"processingQuantity", 2}}});
        device.app.server.on("GET", kmt::kitchen::ProcessingUrl::queue,
                             kmt::test::FakeReply::json(200, page));

        kmt::FeatureServices services;
        services.request = &device.app.request;
        services.appInfor = &device.app.appInfor;
        services.tablet = true;
        kmt::kitchen::ProcessingCtrlImp kitchen(services);
        kitchen.setFeedback(&device.app.feedback);
        kitchen.onInit();
        QTRY_COMPARE(kitchen.runningActions(), 0);
        QCOMPARE(kitchen.preparation()->rows()->count(), 1);
        // The baseline is whatever opening the screen took, so the later check does not depend on
        // how many requests the first load makes.
        const auto asked = device.app.server.requestsTo("GET", kmt::kitchen::ProcessingUrl::queue).size();

        kmt::test::await(device.broker.setupSocket());
        QVERIFY(device.broker.isConnected());
        QVERIFY(m_broker->publish(tallyra::BrokerNotifications::topicsFor(1638).at(1),
                                  brokerEvent(QStringLiteral("Bàn 5: có món mới"))));
        // The notification proves that the message arrived, so the unchanged request count below
        // cannot be put down to a lost message.
        QTRY_COMPARE(device.notifier.titles(), QStringList{"Bàn 5: có món mới"});
        // Long enough for any reload to have gone out.
        QTest::qWait(300);
        QCOMPARE(device.app.server.requestsTo("GET", kmt::kitchen::ProcessingUrl::queue).size(), asked);
        QCOMPARE(kitchen.runningActions(), 0);
        kitchen.onClose();
    }
};

QTEST_MAIN(TestKitchenBroker)
#include "tst_kitchen_broker.moc"
