// A shop of one VAT rate per order, through the program's own order page against the sample
// server, in both layouts: two orders in a row, each saved and its provisional bill's preview
// closed. The second order's VAT-rate row shows the rate as the first's did, and each stored bill
// carries the rate 0, never the "not set" -4.

#include "e2e_app.h"
#include "e2e_order_steps.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "support/await.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

using kmt::bill::CreateOrderCtrl;

class TestE2eOrderVatRate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyNewOrderCarriesTheShopsRate_data() { kmt::test::e2eLayouts(); }
    void everyNewOrderCarriesTheShopsRate() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, tablet ? kmt::test::E2eLayout::Tablet
                                                          : kmt::test::E2eLayout::Phone));
        // The shop takes one VAT rate per order.
        program.appInfor.lastCompany.invoiceType = 1;
        const qsizetype storedBefore = kmt::test::storedBillCount(app);

        CreateOrderCtrl* order = kmt::test::openTakeAwayOrder(app);
        QVERIFY(order);
        QString firstRate;
        QElapsedTimer sinceSave;
        for (int n = 1; n <= 2; ++n) {
            QVERIFY(kmt::test::tapTilesUntil(app, *order,
                                             [&] { return !order->calc.listProductOrder.isEmpty(); }));
            if (!tablet)
                KMT_CLICK(app.ui, "orderCartButton");
            KMT_WAIT_FOR_ITEM(app.ui, "orderVatRateLine");
            QTRY_VERIFY(kmt::test::itemShown(app, "orderVatRateLine"));
            const QString shown = app.ui.find("orderVatRateLine")->property("value").toString();
            QVERIFY2(!shown.isEmpty(), qPrintable(QStringLiteral("order %1: a blank VAT rate").arg(n)));
            if (n == 1)
                firstRate = shown;
            QCOMPARE(shown, firstRate);

            // "Save" in the action bar. The shared tap guard drops a second tap of the same button
            // within its window (a double tap); a cashier takes longer than that between orders.
            QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
            QVERIFY(bar);
            if (n > 1)
                QTest::qWait(int(std::max<qint64>(0, kmt::TapGuard::windowMs + 100 - sinceSave.elapsed())));
            QVERIFY(app.ui.click(kmt::test::WindowDriver::findIn(bar, QStringLiteral("multiSecondButton"))));
            sinceSave.start();
            // The provisional bill's preview is closed by its own close button.
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                      QString(kmt::bill::RoutePageOrder::printPreview), 10000);
            KMT_WAIT_FOR_ITEM(app.ui, "sheetCloseButton");
            KMT_TRY_AT_REST(app.ui.find("sheetCloseButton"));
            KMT_CLICK(app.ui, "sheetCloseButton");
            QTRY_COMPARE_WITH_TIMEOUT(order->cartLineCount(), 0, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
            QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
            const QJsonArray stored =
                app.server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray();
            QCOMPARE(stored.size(), storedBefore + n);
            QCOMPARE(stored.last().toObject().value(u"vatRate").toInt(), 0);
            QCOMPARE(stored.last().toObject().value(u"status").toInt(), 0);
        }
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eOrderVatRate)
#include "tst_e2e_order_vat_rate.moc"
