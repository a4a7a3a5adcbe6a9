// The loyalty-point exchange of the order page against the sample server, tablet layout: the
// card customer (120 points worth 1,000 each) is chosen, 50 points are exchanged on
// the sheet's keypad, and the panel shows 70 points and 50,000 more on the card, as the shop
// stores them. After a top-up of 20,000 from the customer screens (alone, after an exchange, or
// with the order page open under them), the exchange sheet opens with both fields empty, and so
// does the customer menu's own exchange.

#include "e2e_app.h"

#include "e2e_back_steps.h"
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

// The customer list's customer 604 ("Hoàng Thị Hà") topped up with `keys` on the menu's "Nạp
// tiền" keypad, confirmed and read back from the shop.
bool topUpHa(kmt::test::E2eApp& app, const QStringList& keys) {
    return kmt::test::stepHeld([&] {
        const double before = storedCustomer(app.server, 604).value(u"moneyBalance").toDouble();
        app.program->navigator.open(kmt::route_names::customer);
        KMT_WAIT_FOR_ITEM(app.ui, "customerRow_2");
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("customerRow_2")), 10000);
        QCOMPARE(app.ui.find("customerRowName_2")->property("text").toString(),
                 QStringLiteral("Hoàng Thị Hà"));
        KMT_CLICK(app.ui, "customerRow_2");
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenu");
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("customerMenu")), 10000);
        QTest::qWait(2100);
        KMT_CLICK(app.ui, "customerMenu");
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenuAction_0");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("customerMenuAction_0")));
        KMT_CLICK(app.ui, "customerMenuAction_0");
        KMT_WAIT_FOR_ITEM(app.ui, "amountPointKeypad");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("amountPointKeypad")));
        for (const QString& key : keys)
            QVERIFY(app.ui.click(kmt::test::WindowDriver::findIn(app.ui.find("amountPointKeypad"),
                                                                 QStringLiteral("key_") + key)));
        QVERIFY(app.ui.click(
            kmt::test::WindowDriver::findIn(app.ui.find("amountPointKeypad"), QStringLiteral("key_done"))));
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        QTRY_VERIFY_WITH_TIMEOUT(storedCustomer(app.server, 604).value(u"moneyBalance").toDouble() > before,
                                 10000);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "amountPointKeypad");
        QTest::qWait(2100);
    });
}

// The order page (its cart on phones) with customer 604 chosen.
kmt::bill::CreateOrderCtrl* orderForHa(kmt::test::E2eApp& app, bool tablet) {
    kmt::bill::CreateOrderCtrl* order = nullptr;
    kmt::test::stepHeld([&] {
        order = kmt::test::openTakeAwayOrder(app);
        QVERIFY(order);
        QVERIFY(kmt::test::tapTilesUntil(app, *order, [&] { return order->cartLineCount() == 1; }));
        QVERIFY(kmt::test::openCart(app, *order, tablet));
        QTest::qWait(2100);
        // As the customer picker hands her to the page (the picker's list leaves out a customer
        // who also supplies), as the shop holds her now.
        auto* page = qobject_cast<kmt::bill::CreateOrderCtrlImp*>(order);
        QVERIFY(page);
        page->getCustomer(kmt::bill::CustomerResponse::fromJson(storedCustomer(app.server, 604)));
        QTRY_COMPARE_WITH_TIMEOUT(order->customer.id, qint64(604), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
    });
    return order;
}

// The points button tapped: the exchange sheet's two fields as shown, "points|money".
QString exchangeFieldsShown(kmt::test::E2eApp& app) {
    QString shown;
    kmt::test::stepHeld([&] {
        KMT_WAIT_FOR_ITEM(app.ui, "orderCustomerPoints");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("orderCustomerPoints")));
        QTest::qWait(2100);
        KMT_CLICK(app.ui, "orderCustomerPoints");
        KMT_WAIT_FOR_ITEM(app.ui, "exchangePointPointKeypad");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("exchangePointPointKeypad")));
        shown = shownText(app, "exchangePointPoints_labelled_input_field") + u'|' +
                shownText(app, "exchangePointMoney_labelled_input_field");
    });
    return shown;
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
    // Customer 604 topped up 20,000 from the customer screens, then her points exchanged on the
    // order page: the exchange sheet's points and money fields open empty. Tried after the top-up
    // alone, after an exchange the top-up followed, and with the order page open under the
    // customer screens and her chosen again, in both layouts.
    void theExchangeOpensEmptyAfterATopUp_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("flow");
        for (const bool tablet : {false, true})
            for (const char* flow : {"top-up first", "exchange, top-up, exchange", "order under the top-up"})
                QTest::addRow("%s %s", flow, tablet ? "tablet" : "phone")
                    << tablet << QString::fromLatin1(flow);
    }
    void theExchangeOpensEmptyAfterATopUp() {
        QFETCH(bool, tablet);
        QFETCH(QString, flow);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::openMainPage(app,
                                        tablet ? kmt::test::E2eLayout::Tablet : kmt::test::E2eLayout::Phone,
                                        {"HOME", "CARD", "BILL"}));
        const auto backTo = [&](qsizetype depth) {
            while (program.navigator.depth() > depth) {
                const qsizetype was = program.navigator.depth();
                program.navigator.back();
                QTRY_VERIFY(program.navigator.depth() < was);
                QTest::qWait(500);
            }
        };
        if (flow == QLatin1String("exchange, top-up, exchange")) {
            QVERIFY(orderForHa(app, tablet));
            QCOMPARE(exchangeFieldsShown(app), QStringLiteral("|"));
            QQuickItem* keypad = app.ui.find("exchangePointPointKeypad");
            QVERIFY(app.ui.click(kmt::test::WindowDriver::findIn(keypad, QStringLiteral("key_5"))));
            QVERIFY(app.ui.click(kmt::test::WindowDriver::findIn(keypad, QStringLiteral("key_done"))));
            QTRY_COMPARE_WITH_TIMEOUT(storedCustomer(app.server, 604).value(u"pointBalance").toInteger(), 115,
                                      10000);
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "exchangePointPointKeypad");
            QTest::qWait(1000);
            backTo(1);
        }
        const qsizetype orderDepth = program.navigator.depth() + 1;
        if (flow == QLatin1String("order under the top-up"))
            QVERIFY(orderForHa(app, tablet));
        QVERIFY(topUpHa(app, {"2", "0", "000"}));
        if (flow == QLatin1String("order under the top-up")) {
            backTo(orderDepth);
            QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
            auto* page =
                qobject_cast<kmt::bill::CreateOrderCtrlImp*>(program.registry.find<CreateOrderCtrl>());
            QVERIFY(page);
            page->getCustomer(kmt::bill::CustomerResponse::fromJson(storedCustomer(app.server, 604)));
            QTRY_COMPARE_WITH_TIMEOUT(page->runningActions(), 0, 10000);
        } else {
            backTo(1);
            QVERIFY(orderForHa(app, tablet));
        }
        QCOMPARE(exchangeFieldsShown(app), QStringLiteral("|"));
        KMT_VERIFY_QML_CLEAN(app);
    }
    // The customer menu's own exchange ("Đổi điểm") after her top-up of 20,000 from the same menu:
    // the one sheet of the customer's form takes a new controller, and its money field opens empty.
    void theMenusExchangeOpensEmptyAfterATopUp_data() { kmt::test::e2eLayouts(); }
    void theMenusExchangeOpensEmptyAfterATopUp() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        QVERIFY(kmt::test::openMainPage(
            app, tablet ? kmt::test::E2eLayout::Tablet : kmt::test::E2eLayout::Phone, {"HOME", "CARD"}));
        QVERIFY(topUpHa(app, {"2", "0", "000"}));
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("customerMenu")), 10000);
        KMT_CLICK(app.ui, "customerMenu");
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenuAction_3");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("customerMenuAction_3")));
        KMT_CLICK(app.ui, "customerMenuAction_3");
        KMT_WAIT_FOR_ITEM(app.ui, "amountPointKeypad");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("amountPointKeypad")));
        QCOMPARE(shownText(app, "amountPointMoney_labelled_input_field"), QString());
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2ePointExchange)
#include "tst_e2e_point_exchange.moc"
