// The walk-in customer's promotions against the sample server, tablet layout: the bill-value
// promotion applies by itself once the bill passes its first tier, the voucher page adds a code
// on top (the store combines vouchers), and the paid bill carries both vouchers and the voucher
// line "SP1". Then, in both layouts, a regular customer's own 10 % ends with her bill: the
// walk-in orders saved after it were once charged 10 % less, with her voucher.

#include "e2e_app.h"
#include "e2e_order_steps.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/voucher/voucher_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_voucher.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"
#include "support/await.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>

using kmt::bill::CreateOrderCtrl;

namespace {

// Vouchers are matched by id alone, and an empty list gives false. A negated check therefore also
// passes when no vouchers are loaded, which is why the tests pair it with a positive check on the
// same order or on another one.
bool holdsVoucher(const QList<kmt::Voucher>& vouchers, qint64 id) {
    return std::any_of(vouchers.cbegin(), vouchers.cend(),
                       [id](const kmt::Voucher& v) { return v.id == id; });
}

// Trần Thị Bình (KH2), whose "Ưu đãi khách quen" (KHACHQUEN) takes 10 % off each of her bills;
// Bạc xỉu, 32,000.
constexpr qint64 kPromoRegular = 602;
// The customer picker is searched for this exact text, so it must match the sample server's
// spelling, accents included.
const QString kPromoRegularName = QStringLiteral("Trần Thị Bình");
// One id serves for the promotion offered on the order, the voucher applied to it and the voucher
// on the stored bill.
constexpr qint64 kPromoRegularProgramme = 1106;
constexpr qint64 kPromoBacXiu = 4102;

// Whether the receipt of `order` carries her promotion.
bool promoPrintsHerPromotion(const kmt::OrderModelMB& order) {
    // This looks at the order model handed to the print preview, not at the text drawn on the
    // ticket.
    return holdsVoucher(order.vouchers, kPromoRegularProgramme);
}

// A bill without a "vouchers" array gives an empty list, so the caller can't tell a missing field
// from a bill with no vouchers.
QList<qint64> promoVoucherIdsOf(const QJsonObject& bill) {
    QList<qint64> ids;
    for (const QJsonValue& v : bill.value(u"vouchers").toArray())
        ids.append(v.toObject().value(u"id").toInteger());
    return ids;
}

} // namespace

// Each run builds its own E2eApp, so bills saved by one run are counted only against that run's
// starting number. Within a run the same order controller takes order after order, and that is
// what lets the second test notice anything left over from the customer before.
class TestE2eOrderPromotions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // This test doesn't go through the login page. It stores a token and fills in by hand the
    // permissions and shop settings the order page needs, so those lines have to run before the
    // order is opened.
    void walkInPromotionAndACodeReachThePaidBill() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(1280, 860);
        QTRY_VERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        // The write to the box is awaited, so the token is stored before any later step opens a
        // page that needs it.
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.lastCompany.id = 2001;
        program.appInfor.lastCompany.voucherApply = 1;
        program.appInfor.lastCompany.combineVoucherApply = 1;
        // The order panel's sections as the shop's display configuration names them.
        kmt::DisplayConfigModel promotions;
        promotions.code = QStringLiteral("KM/BH");
        promotions.displayName = QStringLiteral("Khuyến mại");
        promotions.active = true;
        program.appInfor.lastCompany.displayConfig = QStringLiteral("[...]");
        program.appInfor.listDisplayConfig = {promotions};
        // The conversion is called after the list is assigned, so it works on this single entry
        // and not on the earlier list.
        program.appInfor.convertListDisplayConfigToMap();
        // Counting first keeps the later check independent of how many bills the sample data
        // starts with.
        const qsizetype storedBefore = kmt::test::storedBillCount(app);

        CreateOrderCtrl* order = kmt::test::openTakeAwayOrder(app, QStringLiteral("orderPanel"));
        QVERIFY(order);
        // The walk-in customer's bill-value promotion is offered, not applied yet.
        QVERIFY(holdsVoucher(order->calc.listVoucherPromotion, 1101));
        QVERIFY(!holdsVoucher(order->calc.listVoucher, 1101));

        // Products go in until the bill passes the first tier (100,000).
        QVERIFY(
            kmt::test::tapTilesUntil(app, *order, [&] { return order->calc.amountBeforeVoucher >= 100000; }));
        QVERIFY(order->calc.amountBeforeVoucher >= 100000);
        // Passing the tier and applying the promotion are separate moments, so the list is polled
        // here instead of being read once.
        QTRY_VERIFY(holdsVoucher(order->calc.listVoucher, 1101));
        KMT_WAIT_FOR_ITEM(app.ui, "orderVoucherChip");
        QTRY_VERIFY(app.ui.find("orderVoucherChip")->isVisible());

        // The voucher page: the code "GIAM15K" ticked beside the promotion, then applied.
        KMT_CLICK(app.ui, "orderVoucherTap");
        QTRY_COMPARE(program.navigator.currentRoute(),
                     QString(kmt::bill::RoutePageOrderVoucher::voucherPage));
        auto* page = program.registry.find<kmt::bill::VoucherCtrl>();
        QVERIFY(page);
        // The rows are read through the implementation class. The cast isn't checked at run time,
        // so it relies on the registry holding a VoucherCtrlImp under VoucherCtrl.
        auto* vouchers = static_cast<kmt::bill::VoucherCtrlImp*>(page);
        // The rows are read only after loading has ended, because a row's position becomes part of
        // an item name below and must not shift afterwards.
        QTRY_COMPARE_WITH_TIMEOUT(vouchers->runningActions(), 0, 10000);
        // -1 stands for "not found", as row 0 is a valid position. If the code's voucher is in row
        // 2, the item to tap is "voucherMark2".
        int codeRow = -1;
        const QList<kmt::bill::VoucherRow> rows = vouchers->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).voucherId == 1102)
                codeRow = i;
        QVERIFY(codeRow >= 0);
        const QString mark = QStringLiteral("voucherMark") + QString::number(codeRow);
        KMT_WAIT_FOR_ITEM(app.ui, mark);
        QVERIFY(kmt::test::atRest(app.ui.find(mark)));
        KMT_CLICK(app.ui, mark);
        QTRY_VERIFY(app.ui.find("voucherAppliedCodes")->isVisible());
        KMT_CLICK(app.ui, "voucherApply");
        QTRY_COMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
        QTRY_VERIFY(holdsVoucher(order->calc.listVoucher, 1102));
        // No waiting here: the promotion was already applied, and adding the code must not have
        // pushed it out.
        QVERIFY(holdsVoucher(order->calc.listVoucher, 1101));
        QVERIFY(!order->calc.productVoucher.productName.isEmpty());
        // An unset voucher amount counts as 0 and fails, just as a real 0 does.
        QVERIFY(order->calc.orderModel.voucherAmount.value_or(0) != 0);
        // The total is kept now, with both vouchers on and before payment, because the cart is
        // emptied afterwards.
        const double total = order->calc.orderModel.totalAmount;

        // Paid in full: the bill carries both vouchers and the voucher line.
        QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
        QVERIFY(bar);
        // The button is looked up inside the order bar because its name isn't unique to this bar;
        // the bill detail's actions use it too.
        QQuickItem* pay = kmt::test::WindowDriver::findIn(bar, QStringLiteral("multiMainButton"));
        // The voucher page's sheet has slid away before the bar is tapped.
        QVERIFY(kmt::test::atRest(pay));
        QTest::qWait(600);
        QVERIFY(app.ui.click(pay));
        KMT_WAIT_FOR_ITEM(app.ui, "payConfirm");
        KMT_TRY_AT_REST(app.ui.find("payConfirm"));
        KMT_CLICK(app.ui, "payConfirm");
        // After payment the print preview may open over the order page, so the loop goes back
        // whenever it sees it, until the cart is empty and nothing is running. Running out of time
        // is not a failure in itself; the stored bill checks below decide.
        QDeadlineTimer deadline(kmt::test::widenedMs(15000));
        while (!deadline.hasExpired() && (order->cartLineCount() != 0 || order->runningActions() != 0)) {
            if (program.navigator.currentRoute() == QLatin1String(kmt::bill::RoutePageOrder::printPreview))
                program.navigator.back();
            QTest::qWait(50);
        }
        const QJsonArray stored = app.server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray();
        // Exactly one more bill is expected, so a payment that saved nothing fails, and so does
        // one that saved the bill twice.
        QCOMPARE(stored.size(), storedBefore + 1);
        const QJsonObject bill = stored.last().toObject();
        QCOMPARE(bill.value(u"totalAmount").toDouble(), total);
        QList<qint64> ids;
        for (const QJsonValue& v : bill.value(u"vouchers").toArray())
            ids.append(v.toObject().value(u"id").toInteger());
        QVERIFY2(ids.contains(1101) && ids.contains(1102), qPrintable(QJsonDocument(bill).toJson()));
        // One line with the product code is enough, wherever it stands; a bill without products
        // leaves this false.
        bool voucherLine = false;
        for (const QJsonValue& p : bill.value(u"products").toArray())
            voucherLine =
                voucherLine || p.toObject().value(u"productCode").toString() == QLatin1String("SP1");
        QVERIFY2(voucherLine, qPrintable(QJsonDocument(bill).toJson()));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void aRegularCustomersPromotionEndsWithHerBill_data() { kmt::test::e2eLayouts(); }
    void aRegularCustomersPromotionEndsWithHerBill() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, tablet ? kmt::test::E2eLayout::Tablet
                                                          : kmt::test::E2eLayout::Phone));
        program.appInfor.lastCompany.voucherApply = 1;
        program.appInfor.lastCompany.combineVoucherApply = 1;
        program.appInfor.lastCompany.displayConfig = QStringLiteral("[...]");
        // Emptied first, so no entry loaded at sign-in stays beside the one shown next.
        program.appInfor.listDisplayConfig.clear();
        kmt::test::showDisplayEntries(program, {"KM/BH"});

        CreateOrderCtrl* order = kmt::test::openTakeAwayOrder(app);
        QVERIFY(order);
        // Her promotion is not on offer before she is chosen, so finding it later can only come
        // from choosing her.
        QVERIFY(!holdsVoucher(order->calc.listVoucherPromotion, kPromoRegularProgramme));

        // A Bạc xỉu; on phones the order step shows the line.
        const auto orderOneBacXiu = [&] {
            // The tile is found by product unit id, not by a fixed position; the first match ends
            // the search, and row 5 would give "productTile5".
            int row = -1;
            for (int i = 0; i < order->gridModel()->rowCount() && row < 0; ++i)
                if (order->gridModel()->at(i).productProductUnitId == kPromoBacXiu)
                    row = i;
            QVERIFY(row > 0);
            const QString tile = QStringLiteral("productTile") + QString::number(row);
            KMT_WAIT_FOR_ITEM(app.ui, tile);
            QVERIFY(kmt::test::atRest(app.ui.find(tile)));
            KMT_CLICK(app.ui, tile);
            QTRY_VERIFY(kmt::test::orderCartRow(*order, kPromoBacXiu) >= 0);
            if (!tablet) {
                KMT_CLICK(app.ui, "orderCartButton");
                QTRY_VERIFY(!order->isSelectProduct());
            }
        };
        // "Lưu đơn", then the print preview closed: the page is ready for the next order. The
        // shared tap guard drops a second tap of the same button within its window (a double
        // tap); a cashier takes longer than that between orders.
        kmt::OrderModelMB printed;
        // The timer stays invalid until the first save, so only later saves wait. The wait is the
        // guard's window plus 100 ms, less the time already passed, and never below 0.
        QElapsedTimer sinceSave;
        const auto saveTheOrder = [&] {
            QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
            QVERIFY(bar);
            KMT_TRY_AT_REST(bar);
            if (sinceSave.isValid())
                QTest::qWait(int(std::max<qint64>(0, kmt::TapGuard::windowMs + 100 - sinceSave.elapsed())));
            QVERIFY(app.ui.click(kmt::test::WindowDriver::findIn(bar, QStringLiteral("multiSecondButton"))));
            sinceSave.start();
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                      QString(kmt::bill::RoutePageOrder::printPreview), 10000);
            auto* preview = program.registry.find<kmt::print::PreviewCtrl>();
            QVERIFY(preview);
            KMT_WAIT_FOR_ITEM(app.ui, "previewPrint");
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("previewPrint")));
            // The order is copied while the preview is still open, so the checks after the page
            // has closed don't depend on its controller.
            printed = preview->orderModel;
            program.navigator.back();
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                      QString(kmt::route_names::createOrder), 10000);
            // An empty cart with nothing running means the save is over, so callers can read the
            // stored bills at once without polling.
            QTRY_COMPARE_WITH_TIMEOUT(order->cartLineCount(), 0, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        };
        // The bills are fetched anew on each call; an array kept from before a save would not show
        // the new bill.
        const auto storedBills = [&] {
            return app.server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray();
        };
        const qsizetype storedBefore = storedBills().size();

        // Her bill: her promotion, picked with her on the customer picker.
        orderOneBacXiu();
        // A failed check inside a lambda leaves only the lambda, so the test has to ask for itself
        // whether to stop.
        if (QTest::currentTestFailed())
            return;
        KMT_WAIT_FOR_ITEM(app.ui, "orderSelectCustomer");
        QVERIFY(kmt::test::atRest(app.ui.find("orderSelectCustomer")));
        KMT_CLICK(app.ui, "orderSelectCustomer");
        KMT_WAIT_FOR_ITEM(app.ui, "selectCustomerPage");
        QString customerRow;
        QDeadlineTimer listed(kmt::test::widenedMs(10000));
        // The customer list may fill in late, so the first 20 names are searched again every 50
        // ms. Name and row share their number: a match on "selectCustomerName3" means tapping
        // "selectCustomerRow3".
        while (!listed.hasExpired() && customerRow.isEmpty()) {
            for (int i = 0; i < 20 && customerRow.isEmpty(); ++i)
                if (QQuickItem* name = app.ui.find(QStringLiteral("selectCustomerName%1").arg(i));
                    name && name->property("text").toString() == kPromoRegularName)
                    customerRow = QStringLiteral("selectCustomerRow%1").arg(i);
            QTest::qWait(50);
        }
        QVERIFY(!customerRow.isEmpty());
        QVERIFY(kmt::test::atRest(app.ui.find(customerRow)));
        KMT_CLICK(app.ui, customerRow);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "selectCustomerPage");
        QTRY_COMPARE(order->calc.orderModel.customerId, kPromoRegular);
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QTRY_VERIFY(holdsVoucher(order->calc.listVoucher, kPromoRegularProgramme));
        // 32,000 less 10 % (3,200) is 28,800. The same figure is then expected on the stored bill
        // and on the receipt's order.
        QCOMPARE(order->calc.orderModel.totalAmount, 28800.0);
        saveTheOrder();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(storedBills().size(), storedBefore + 1);
        QJsonObject bill = storedBills().last().toObject();
        QCOMPARE(bill.value(u"customerId").toInteger(), kPromoRegular);
        QCOMPARE(bill.value(u"totalAmount").toDouble(), 28800.0);
        QVERIFY(promoVoucherIdsOf(bill).contains(kPromoRegularProgramme));
        QCOMPARE(printed.totalAmount, 28800.0);
        QVERIFY(promoPrintsHerPromotion(printed));

        // The walk-in bills after hers: full price, none of her vouchers, on the server and on
        // the receipt's order.
        QVERIFY(!holdsVoucher(order->calc.listVoucherPromotion, kPromoRegularProgramme));
        // Hers is the extra 1 in the count: the first walk-in bill makes storedBefore + 2, the
        // second storedBefore + 3.
        for (int walkIn = 1; walkIn <= 2; ++walkIn) {
            orderOneBacXiu();
            if (QTest::currentTestFailed())
                return;
            QVERIFY(!holdsVoucher(order->calc.listVoucher, kPromoRegularProgramme));
            // Had her 10 % stayed on, this would read 28,800.
            QCOMPARE(order->calc.orderModel.totalAmount, 32000.0);
            QCOMPARE(order->calc.orderModel.customerId, qint64(0));
            saveTheOrder();
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(storedBills().size(), storedBefore + 1 + walkIn);
            bill = storedBills().last().toObject();
            // A missing or null customer id reads as 0 and passes; only her id is refused here.
            QVERIFY2(bill.value(u"customerId").toInteger() != kPromoRegular,
                     qPrintable(QJsonDocument(bill).toJson()));
            QCOMPARE(bill.value(u"totalAmount").toDouble(), 32000.0);
            QVERIFY2(!promoVoucherIdsOf(bill).contains(kPromoRegularProgramme),
                     qPrintable(QJsonDocument(bill).toJson()));
            QCOMPARE(printed.totalAmount, 32000.0);
            QVERIFY(!promoPrintsHerPromotion(printed));
        }
        KMT_VERIFY_QML_CLEAN(app);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the .moc include that follows is needed to
// bring in its meta-object code.
KMT_E2E_MAIN(TestE2eOrderPromotions)
#include "tst_e2e_order_promotions.moc"
