// Taking an order against the sample server, tablet layout: three products tapped into the cart,
// paid with 500,000 in cash (the change shows on the payment sheet), the receipt's preview closed,
// the page ready for the next order; the shop then holds the paid bill and lists it. A payment
// whose answer was lost, paid again, leaves one paid bill, in both layouts.

#include "e2e_app.h"
#include "e2e_order_steps.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/repository/order_repository.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "support/await.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>

using kmt::CurrencyUtils;
using kmt::bill::CreateOrderCtrl;

namespace {

// The last bill the shop stored.
QJsonObject lastStoredBill(sample::SampleServer& server) {
    const QJsonArray bills = server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray();
    return bills.isEmpty() ? QJsonObject() : bills.last().toObject();
}

} // namespace

class TestE2eOrderPayment : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void payANewOrderInCashAndFindItInTheBillList() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(1280, 860);
        QTRY_VERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        // Signed in as the owner of company 2001, with every right.
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.lastCompany.id = 2001;
        const QJsonObject billsBefore = app.server.fixture(QStringLiteral("bills.json"));
        const qsizetype storedBefore = billsBefore.value(u"bills").toArray().size();

        CreateOrderCtrl* order = kmt::test::openTakeAwayOrder(app, QStringLiteral("orderPanel"));
        QVERIFY(order);
        // Three products that go straight into the cart (a tile may ask for toppings first).
        QVERIFY(
            kmt::test::tapTilesUntil(app, *order, [&] { return order->calc.listProductOrder.size() >= 3; }));
        QTRY_COMPARE(order->calc.listProductOrder.size(), 3);
        const double total = order->calc.orderModel.totalAmount;
        QVERIFY2(total > 0 && total < 500000, qPrintable(QString::number(total)));

        // "Pay" in the action bar opens the payment sheet over the total.
        QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
        QVERIFY(bar);
        QVERIFY(app.ui.click(kmt::test::WindowDriver::findIn(bar, QStringLiteral("multiMainButton"))));
        KMT_WAIT_FOR_ITEM(app.ui, "payBottomSheet");
        // The sheet has slid in before its button is pressed.
        QTest::qWait(500);
        QCOMPARE(app.ui.find("payMoneyField_field")->property("text").toString(),
                 CurrencyUtils::formatCurrency(total));
        QMetaObject::invokeMethod(app.ui.find("payMoneyField_field"), "selectAll");
        KMT_TYPE_TEXT(app.ui, "payMoneyField_field", "500000");
        const QString change = kmt::tr(QStringLiteral("order_exchangeMoney")) + QStringLiteral(": ") +
                               CurrencyUtils::formatCurrency(500000 - total) +
                               kmt::tr(QStringLiteral("order_vnd"));
        QTRY_COMPARE(app.ui.find("payBalance")->property("text").toString(), change);
        KMT_CLICK(app.ui, "payConfirm");

        // The receipt's preview (the shell's stand-in until printing lands) is closed as a
        // printer would; then the page is ready for the next order.
        QDeadlineTimer deadline(kmt::test::widenedMs(15000));
        while (!deadline.hasExpired() && (order->cartLineCount() != 0 || order->runningActions() != 0)) {
            if (program.navigator.currentRoute() == QLatin1String(kmt::bill::RoutePageOrder::printPreview))
                program.navigator.back();
            QTest::qWait(50);
        }
        QVERIFY2(order->cartLineCount() == 0 && order->runningActions() == 0,
                 qPrintable(program.navigator.currentRoute() + QStringLiteral(" lines ") +
                            QString::number(order->cartLineCount()) + QStringLiteral(" running ") +
                            QString::number(order->runningActions())));
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
        QCOMPARE(order->calc.orderModel.totalAmount, 0.0);

        // The shop holds the paid bill: three lines, the cash and the change.
        const QJsonArray stored = app.server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray();
        QCOMPARE(stored.size(), storedBefore + 1);
        const QJsonObject bill = lastStoredBill(app.server);
        QCOMPARE(bill.value(u"status").toInt(), 1);
        QCOMPARE(bill.value(u"products").toArray().size(), 3);
        QCOMPARE(bill.value(u"totalAmount").toDouble(), total);
        const QJsonObject payment = bill.value(u"payment").toObject();
        QCOMPARE(payment.value(u"paymentMethod").toString(), QStringLiteral("Tiền mặt"));
        QCOMPARE(payment.value(u"amount").toDouble(), 500000.0);
        QCOMPARE(payment.value(u"refund").toDouble(), 500000 - total);
        QCOMPARE(payment.value(u"debt").toDouble(), 0.0);

        // The bill list's own call finds it by its code.
        kmt::bill::OrderRepository bills(&program.baseRequest, &program.appController);
        kmt::bill::OrderRequest request;
        request.keyword = bill.value(u"code").toString();
        const QList<kmt::bill::OrderResponse> rows =
            kmt::test::await(bills.getListOrderFromBE(request)).dataOrThrow();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().code, bill.value(u"code").toString());
        QCOMPARE(rows.first().status, 1);
        QCOMPARE(rows.first().totalAmount, total);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A take-away order paid ("Thanh toán", then "Đồng ý" on the payment sheet) whose answer is lost
    // after the server made the paid bill: "Thanh toán" again finds the bill on the server instead
    // of sending it a second time. The payment sheet does not open again, one receipt prints, and
    // the shop holds one paid bill, paid once.
    void aPaymentWhoseAnswerWasLostIsPaidOnce_data() { kmt::test::e2eLayouts(); }
    void aPaymentWhoseAnswerWasLostIsPaidOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/bill/create"), creates);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, tablet ? kmt::test::E2eLayout::Tablet
                                                          : kmt::test::E2eLayout::Phone));
        const auto stored = [&app] { return kmt::test::storedBillCount(app); };

        program.navigator.open(kmt::route_names::createOrder);
        QTRY_VERIFY_WITH_TIMEOUT(program.registry.find<CreateOrderCtrl>(), 10000);
        auto* order = program.registry.find<CreateOrderCtrl>();
        QTRY_VERIFY_WITH_TIMEOUT(order->gridModel()->rowCount() > 3, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        const qsizetype before = stored();
        int row = -1;
        QVERIFY(kmt::test::orderLineOf(app, *order, 4101, 1, tablet, row));
        const double total = order->calc.orderModel.totalAmount;
        QVERIFY(total > 0);
        const auto pressPay = [&app] {
            QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
            QQuickItem* pay =
                bar ? kmt::test::WindowDriver::findIn(bar, QStringLiteral("multiMainButton")) : nullptr;
            return pay && kmt::test::comesToRest([pay] { return pay; }, 5000) && app.ui.click(pay);
        };
        QVERIFY(pressPay());
        KMT_WAIT_FOR_ITEM(app.ui, "payBottomSheet");
        QTest::qWait(500);
        KMT_CLICK(app.ui, "payConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        // The failure is said in the error popup; the cashier closes it. The order is still there.
        KMT_WAIT_FOR_ITEM(app.ui, "dialogMessage");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("closeButton")));
        KMT_CLICK(app.ui, "closeButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "dialogMessage");
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QCOMPARE(stored(), before + 1);
        QCOMPARE(order->calc.listProductOrder.size(), 1);
        QTest::qWait(500);

        QVERIFY(pressPay());
        bool sheetAgain = false;
        int receipts = 0;
        QDeadlineTimer deadline(kmt::test::widenedMs(15000));
        while (!deadline.hasExpired() && (order->cartLineCount() != 0 || order->runningActions() != 0)) {
            const QString route = program.navigator.currentRoute();
            sheetAgain = sheetAgain || route == QLatin1String(kmt::bill::RoutePageOrder::paymentSheet);
            if (route == QLatin1String(kmt::bill::RoutePageOrder::printPreview)) {
                ++receipts;
                program.navigator.back();
                QTRY_VERIFY(program.navigator.currentRoute() !=
                            QLatin1String(kmt::bill::RoutePageOrder::printPreview));
            }
            QTest::qWait(50);
        }
        QCOMPARE(order->cartLineCount(), 0);
        QVERIFY(!sheetAgain);
        QCOMPARE(receipts, 1);
        QCOMPARE(*creates, 1);
        QCOMPARE(stored(), before + 1);
        const QJsonObject bill = lastStoredBill(app.server);
        QCOMPARE(bill.value(u"status").toInt(), 1);
        QCOMPARE(bill.value(u"totalAmount").toDouble(), total);
        QCOMPARE(bill.value(u"payment").toObject().value(u"amount").toDouble(), total);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eOrderPayment)
#include "tst_e2e_order_payment.moc"
