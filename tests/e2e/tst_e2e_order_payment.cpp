// Taking an order against the sample server, tablet layout: three products tapped into the cart,
// paid with 500,000 in cash (the change shows on the payment sheet), the receipt's preview closed,
// the page ready for the next order; the shop then holds the paid bill and lists it.

#include "e2e_app.h"
#include "e2e_order_steps.h"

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

        program.navigator.open(kmt::route_names::createOrder);
        KMT_WAIT_FOR_ITEM(app.ui, "orderPanel");
        auto* order = program.registry.find<CreateOrderCtrl>();
        QVERIFY(order);
        QTRY_VERIFY_WITH_TIMEOUT(order->gridModel()->rowCount() > 3, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        // Three products that go straight into the cart (a tile may ask for toppings first).
        kmt::test::tapTilesUntil(app, *order, [&] { return order->calc.listProductOrder.size() >= 3; });
        if (QTest::currentTestFailed())
            return;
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
        QCOMPARE(app.ui.find("payMoneyField")->property("text").toString(),
                 CurrencyUtils::formatCurrency(total));
        QMetaObject::invokeMethod(app.ui.find("payMoneyField"), "selectAll");
        KMT_TYPE_TEXT(app.ui, "payMoneyField", "500000");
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
};

KMT_E2E_MAIN(TestE2eOrderPayment)
#include "tst_e2e_order_payment.moc"
