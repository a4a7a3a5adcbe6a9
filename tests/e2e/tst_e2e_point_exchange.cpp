// The loyalty-point exchange of the order page against the sample server, tablet layout: the
// card customer (120 points worth 1,000 each) is chosen, 50 points are exchanged on
// the sheet's keypad, and the panel shows 70 points and 50,000 more on the card, as the shop
// stores them.

#include "e2e_app.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/models/order_responses.h"
#include "support/await.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>

using kmt::bill::CreateOrderCtrl;

namespace {

QJsonObject storedCustomer(sample::SampleServer& server, qint64 id) {
    for (const QJsonValue& v : server.fixture(QStringLiteral("customers.json")).value(u"customers").toArray())
        if (v.toObject().value(u"id").toInteger() == id)
            return v.toObject();
    return {};
}

QString shownText(kmt::test::E2eApp& app, const char* name) {
    QQuickItem* item = app.ui.find(QLatin1String(name));
    return item ? item->property("text").toString() : QString();
}

} // namespace

class TestE2ePointExchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exchangeFiftyPointsOfTheChosenCustomer() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(1280, 860);
        QTRY_VERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2001));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.lastCompany.id = 2001;
        const QJsonObject before = storedCustomer(app.server, 604);
        QCOMPARE(before.value(u"pointBalance").toInteger(), 120);
        const double moneyBefore = before.value(u"moneyBalance").toDouble();

        program.navigator.open(kmt::route_names::createOrder);
        KMT_WAIT_FOR_ITEM(app.ui, "orderPanel");
        auto* order = program.registry.find<CreateOrderCtrl>();
        QVERIFY(order);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);

        // The card customer, as the customer picker hands it to the page (the sample shop keeps
        // it as a customer who also supplies, which the picker's customer list leaves out).
        auto* page = qobject_cast<kmt::bill::CreateOrderCtrlImp*>(order);
        QVERIFY(page);
        page->getCustomer(kmt::bill::CustomerResponse::fromJson(before));
        QTRY_COMPARE_WITH_TIMEOUT(order->customer.id, qint64(604), 10000);
        QTRY_COMPARE(order->runningActions(), 0);
        KMT_WAIT_FOR_ITEM(app.ui, "orderCustomerPoints");
        QTRY_COMPARE(shownText(app, "orderCustomerPointsText"),
                     QStringLiteral("120 ") + qtTrId("order_point").toLower());
        QCOMPARE(shownText(app, "orderCustomerCardMoney"), QStringLiteral("20,000"));

        // 50 points on the sheet's points keypad, then its confirm key.
        QVERIFY(kmt::test::atRest(app.ui.find("orderCustomerPoints")));
        KMT_CLICK(app.ui, "orderCustomerPoints");
        KMT_WAIT_FOR_ITEM(app.ui, "exchangePointPointKeypad");
        QQuickItem* keypad = app.ui.find("exchangePointPointKeypad");
        QVERIFY(kmt::test::atRest(keypad));
        QVERIFY(app.ui.click(kmt::test::WindowDriver::findIn(keypad, QStringLiteral("key_5"))));
        QVERIFY(app.ui.click(kmt::test::WindowDriver::findIn(keypad, QStringLiteral("key_0"))));
        QVERIFY(app.ui.click(kmt::test::WindowDriver::findIn(keypad, QStringLiteral("key_done"))));

        QTRY_COMPARE_WITH_TIMEOUT(order->customer.pointBalance, qint64(70), 10000);
        QCOMPARE(order->customer.moneyBalance, moneyBefore + 50000);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "exchangePointPointKeypad");
        QTRY_COMPARE(shownText(app, "orderCustomerPointsText"),
                     QStringLiteral("70 ") + qtTrId("order_point").toLower());
        QCOMPARE(shownText(app, "orderCustomerCardMoney"), QStringLiteral("70,000"));
        const QJsonObject after = storedCustomer(app.server, 604);
        QCOMPARE(after.value(u"pointBalance").toInteger(), 70);
        QCOMPARE(after.value(u"moneyBalance").toDouble(), moneyBefore + 50000);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2ePointExchange)
#include "tst_e2e_point_exchange.moc"
