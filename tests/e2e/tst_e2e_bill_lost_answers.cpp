// The bill screens' money writes whose answer is lost after the sample server acted, then tapped
// again, in both layouts: a bill completed from its detail or from its row on the bill list, and a
// debt paid off in part from the detail. The bill is read back before anything is sent again: the
// payment sheet does not open a second time, the server holds the bill completed or paid off once,
// and the cashier is told the earlier send went through. And the order page's lookup after a lost
// create: a bill the server held before the send is never taken for the one sent, and the bill
// sent is found whatever became of it at another till.

#include "e2e_back_steps.h"
#include "e2e_order_steps.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/component/payment_controller.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"
#include "kmt_feat_bill/order/utils/order_utils.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"

#include <QDeadlineTimer>
#include <QQuickItem>

using kmt::test::E2eApp;
using kmt::test::E2eLayout;
using kmt::test::WindowDriver;

namespace {

// The sample shop's processing bill of today.
constexpr qint64 kLostProcessingBill = 8007;
// The sample shop's completed bill HD008006 that still owes 50,000 ₫.
constexpr qint64 kLostDebtBill = 8006;
// The sample shop's unpaid bill HD008009 of 45,360 ₫, without a payment record.
constexpr qint64 kLostUnpaidBill = 8009;

using LostAnswer = sample::SampleServer::Settings::AnswerLoss;

// Loses the answer to the first `method` call whose path ends in `pathEnd`, after the server
// acted; counts every such call.
std::function<LostAnswer(const QString&, const QString&)>
loseFirstAnswer(const QString& method, const QString& pathEnd, std::shared_ptr<int> calls) {
    return [method, pathEnd, calls](const QString& m, const QString& path) {
        if (m != method || !path.endsWith(pathEnd))
            return LostAnswer::None;
        return ++*calls == 1 ? LostAnswer::Dropped : LostAnswer::None;
    };
}

QJsonObject lostSampleBill(const sample::SampleServer& server, qint64 id) {
    for (const QJsonValue& bill : server.fixture(QStringLiteral("bill_list.json")).value("bills").toArray())
        if (bill.toObject().value("id").toInteger() == id)
            return bill.toObject();
    return {};
}

// The failure of the lost answer, shown in the error popup, closed by the cashier.
void closeTheLostAnswersFailure(E2eApp& app) {
    KMT_WAIT_FOR_ITEM(app.ui, "dialogMessage");
    KMT_TRY_AT_REST(app.ui.find(QStringLiteral("closeButton")));
    KMT_CLICK(app.ui, "closeButton");
    KMT_WAIT_FOR_ITEM_GONE(app.ui, "dialogMessage");
}

// Whether the payment sheet opens within `ms` of a tap.
bool paymentSheetOpensAgain(tallyra::AppComposition& program, int ms) {
    return QTest::qWaitFor(
        [&program] {
            return program.navigator.currentRoute() == QLatin1String(kmt::bill::RoutePageOrder::paymentSheet);
        },
        ms);
}

// The text of the snack bar shown now; empty when none shows.
QString shownSnackText(E2eApp& app) {
    QQuickItem* bar = app.ui.find(QStringLiteral("snackBar"));
    QQuickItem* text = app.ui.find(QStringLiteral("snackBarText"));
    return bar && bar->isVisible() && text ? text->property("text").toString() : QString();
}

// "Thanh toán" in the order page's action bar, then "Đồng ý" on the payment sheet as it opened.
bool payTheOrder(E2eApp& app) {
    return kmt::test::stepHeld([&] {
        QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
        QVERIFY(bar);
        QQuickItem* pay = WindowDriver::findIn(bar, QStringLiteral("multiMainButton"));
        QVERIFY(pay);
        KMT_TRY_AT_REST(pay);
        QVERIFY(app.ui.click(pay));
        QVERIFY(kmt::test::paymentSheetAtRest(app));
        KMT_CLICK(app.ui, "payConfirm");
    });
}

// The receipts of a payment closed as a printer would, until the page is ready for the next
// order; how many there were.
int closeReceiptsUntilTheNextOrder(E2eApp& app, kmt::bill::CreateOrderCtrl& order) {
    tallyra::AppComposition& program = *app.program;
    int receipts = 0;
    QDeadlineTimer deadline(kmt::test::widenedMs(15000));
    while (!deadline.hasExpired() && (order.cartLineCount() != 0 || order.runningActions() != 0)) {
        if (program.navigator.currentRoute() == QLatin1String(kmt::bill::RoutePageOrder::printPreview)) {
            ++receipts;
            program.navigator.back();
            (void)QTest::qWaitFor([&program] {
                return program.navigator.currentRoute() !=
                       QLatin1String(kmt::bill::RoutePageOrder::printPreview);
            });
        }
        QTest::qWait(50);
    }
    return order.cartLineCount() == 0 ? receipts : -1;
}

// The bills the order page made on the sample server.
QJsonArray madeBills(const sample::SampleServer& server) {
    return server.fixture(QStringLiteral("bills.json")).value("bills").toArray();
}

} // namespace

class TestE2eBillLostAnswers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "Hoàn thành" in an unpaid bill's detail, its answer lost after the server completed the bill,
    // then "Hoàn thành" again: no second payment sheet, no second completion; the phone's detail
    // leaves, the tablet's pane shows the bill completed.
    void aCompletionInTheDetailWhoseAnswerWasLostIsPaidOnce_data() { kmt::test::e2eLayouts(); }
    void aCompletionInTheDetailWhoseAnswerWasLostIsPaidOnce() {
        QFETCH(bool, tablet);
        auto dones = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            loseFirstAnswer(QStringLiteral("PUT"), QStringLiteral("/bill/done-by-id"), dones);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(
            kmt::test::openMainPage(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone, {"HOME", "BILL"}));
        QVERIFY(kmt::test::openBillList(app, tablet));
        kmt::bill::OrderDetailCtrl* detail = kmt::test::openBillDetail(app, tablet, kLostUnpaidBill);
        QVERIFY(detail);
        QCOMPARE(detail->status(), 0);
        const auto complete = [&app] {
            return WindowDriver::findIn(app.ui.find(QStringLiteral("detailActions")),
                                        QStringLiteral("multiMainButton"));
        };
        KMT_TRY_AT_REST(complete());
        QVERIFY(app.ui.click(complete()));
        QVERIFY(kmt::test::paymentSheetAtRest(app));
        KMT_CLICK(app.ui, "payConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(*dones, 1, 10000);
        closeTheLostAnswersFailure(app);
        QTRY_COMPARE_WITH_TIMEOUT(detail->runningActions(), 0, 10000);
        QCOMPARE(kmt::test::sampleBillStatus(app.server, kLostUnpaidBill), 1);
        if (!tablet)
            QCOMPARE(program.navigator.currentRoute(), QString(kmt::bill::RoutePageOrderView::orderDetail));
        // The button is guarded against a second tap within two seconds.
        QTest::qWait(2100);

        KMT_TRY_AT_REST(complete());
        QVERIFY(app.ui.click(complete()));
        // The snack bar stands two seconds: it is read first, then the sheet is given time to
        // come, which it must not.
        QTRY_COMPARE_WITH_TIMEOUT(shownSnackText(app), kmt::tr(QStringLiteral("bills_doneFoundOnServer")),
                                  10000);
        QVERIFY(!paymentSheetOpensAgain(program, kmt::test::widenedMs(2000)));
        QCOMPARE(*dones, 1);
        const QJsonObject payment = lostSampleBill(app.server, kLostUnpaidBill).value("payment").toObject();
        QCOMPARE(payment.value("amount").toDouble(), 45360.0);
        QCOMPARE(payment.value("debt").toDouble(), 0.0);
        if (tablet)
            QTRY_COMPARE_WITH_TIMEOUT(detail->status(), 1, 10000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(program.navigator.currentRoute() !=
                                         QLatin1String(kmt::bill::RoutePageOrderView::orderDetail),
                                     10000);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // 20,000 ₫ paid off a 50,000 ₫ debt from the detail's menu, its answer lost after the server
    // took it, then the same payment again: the debt allows a second one, but the server holds the
    // first, so nothing is sent again and the debt stands at 30,000 ₫.
    void aPayOffWhoseAnswerWasLostIsRecordedOnce_data() { kmt::test::e2eLayouts(); }
    void aPayOffWhoseAnswerWasLostIsRecordedOnce() {
        QFETCH(bool, tablet);
        auto payOffs = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            loseFirstAnswer(QStringLiteral("POST"), QStringLiteral("/bill/pay-off-debt"), payOffs);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(
            kmt::test::openMainPage(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone, {"HOME", "BILL"}));
        QVERIFY(kmt::test::openBillList(app, tablet));
        kmt::bill::OrderDetailCtrl* detail = kmt::test::openBillDetail(app, tablet, kLostDebtBill);
        QVERIFY(detail);
        const auto payOff = [&] {
            return kmt::test::stepHeld([&] {
                KMT_TRY_AT_REST(program.navigator.currentPage());
                KMT_CLICK(app.ui, "multiMoreButton");
                KMT_WAIT_FOR_ITEM(app.ui, "menu_bills_pay");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("menu_bills_pay")));
                KMT_CLICK(app.ui, "menu_bills_pay");
            });
        };
        QVERIFY(payOff());
        kmt::bill::PaymentController* sheet = kmt::test::paymentSheetAtRest(app);
        QVERIFY(sheet);
        KMT_CLICK(app.ui, "payMoneyField_field");
        QTest::keyClick(program.window(), Qt::Key_A, Qt::ControlModifier);
        for (const char digit : {'2', '0', '0', '0', '0'})
            QTest::keyClick(program.window(), digit);
        QTRY_COMPARE_WITH_TIMEOUT(sheet->moneyText(), QStringLiteral("20,000"), 5000);
        KMT_CLICK(app.ui, "payConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(*payOffs, 1, 10000);
        closeTheLostAnswersFailure(app);
        QTRY_COMPARE_WITH_TIMEOUT(detail->runningActions(), 0, 10000);
        QCOMPARE(
            lostSampleBill(app.server, kLostDebtBill).value("payment").toObject().value("debt").toDouble(),
            30000.0);
        QTest::qWait(2100);

        QVERIFY(payOff());
        QTRY_COMPARE_WITH_TIMEOUT(shownSnackText(app), kmt::tr(QStringLiteral("bills_payOffFoundOnServer")),
                                  10000);
        QVERIFY(!paymentSheetOpensAgain(program, kmt::test::widenedMs(2000)));
        QCOMPARE(*payOffs, 1);
        QCOMPARE(
            lostSampleBill(app.server, kLostDebtBill).value("payment").toObject().value("debt").toDouble(),
            30000.0);
        QTRY_COMPARE_WITH_TIMEOUT(detail->orderDetail().payment.value_or(kmt::bill::PaymentBE()).debt,
                                  30000.0, 10000);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A row's "Hoàn thành" on the bill list, its answer lost after the server completed the bill,
    // then the row's "Hoàn thành" again: the server's check (which refuses a completed bill) and the
    // payment sheet are not asked again, and nothing is sent twice.
    void aCompletionOnTheListWhoseAnswerWasLostIsPaidOnce_data() { kmt::test::e2eLayouts(); }
    void aCompletionOnTheListWhoseAnswerWasLostIsPaidOnce() {
        QFETCH(bool, tablet);
        auto dones = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            loseFirstAnswer(QStringLiteral("PUT"), QStringLiteral("/bill/done-by-id"), dones);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(
            kmt::test::openMainPage(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone, {"HOME", "BILL"}));
        kmt::bill::OrderViewCtrl* list = kmt::test::openBillList(app, tablet);
        QVERIFY(list);
        const QString rowName = kmt::test::billRowAtRest(app, kLostProcessingBill);
        QVERIFY(!rowName.isEmpty());
        const auto complete = [&app, rowName] {
            return WindowDriver::findIn(app.ui.find(rowName), QStringLiteral("billRowButton_bills_complete"));
        };
        KMT_TRY_AT_REST(complete());
        QVERIFY(app.ui.click(complete()));
        QVERIFY(kmt::test::paymentSheetAtRest(app));
        KMT_CLICK(app.ui, "payConfirm");
        QTRY_COMPARE_WITH_TIMEOUT(*dones, 1, 10000);
        closeTheLostAnswersFailure(app);
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        QCOMPARE(kmt::test::sampleBillStatus(app.server, kLostProcessingBill), 1);
        QTest::qWait(2100);

        // The row still offers "Hoàn thành": the list was not read again.
        KMT_TRY_AT_REST(complete());
        QVERIFY(app.ui.click(complete()));
        QTRY_COMPARE_WITH_TIMEOUT(shownSnackText(app), kmt::tr(QStringLiteral("bills_doneFoundOnServer")),
                                  10000);
        QVERIFY(!paymentSheetOpensAgain(program, kmt::test::widenedMs(2000)));
        QCOMPARE(*dones, 1);
        const QJsonObject bill = lostSampleBill(app.server, kLostProcessingBill);
        QCOMPARE(bill.value("payment").toObject().value("amount").toDouble(),
                 bill.value("totalAmount").toDouble());
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Two identical walk-in take-aways of one Bạc xỉu (32,000 ₫), paid in cash, with the same order
    // date to the second (as when the page resets within the second of the first sale); the
    // second's create is dropped on its way, before the server. "Thanh toán" again does not take
    // the first sale's bill for it: the payment is taken and the sale sent again, and the server
    // holds two bills. With the default tax-authority code every bill of the company shares, and
    // with a company's own code.
    void twoIdenticalTakeAwaysAreTwoBills_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("ownCode");
        QTest::newRow("phone, the default code") << false << false;
        QTest::newRow("tablet, the company's own code") << true << true;
    }
    void twoIdenticalTakeAwaysAreTwoBills() {
        QFETCH(bool, tablet);
        QFETCH(bool, ownCode);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = [creates](const QString& method, const QString& path) {
            if (method != QLatin1String("POST") || !path.endsWith(QLatin1String("/bill/create")))
                return LostAnswer::None;
            return ++*creates == 2 ? LostAnswer::NotTaken : LostAnswer::None;
        };
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone));
        if (ownCode) {
            program.appInfor.lastCompany.taxAuthCodePrefix = QStringLiteral("PCAN1");
            program.appInfor.lastCompany.deviceCode = QStringLiteral("001");
            program.appInfor.lastCompany.invoicePattern = QStringLiteral("1C25TAA");
            kmt::test::await(program.appInfor.saveLastCompany());
        }
        const qsizetype before = madeBills(app.server).size();
        kmt::bill::CreateOrderCtrl* order = kmt::test::openTakeAwayOrder(app);
        QVERIFY(order);
        int row = -1;
        QVERIFY(kmt::test::orderLineOf(app, *order, 4102, 1, tablet, row));
        QCOMPARE(order->calc.orderModel.totalAmount, 32000.0);
        QVERIFY(payTheOrder(app));
        QCOMPARE(closeReceiptsUntilTheNextOrder(app, *order), 1);
        QCOMPARE(madeBills(app.server).size(), before + 1);
        const QJsonObject first = madeBills(app.server).last().toObject();
        QCOMPARE(first.value("taxAuthorityCode").toString() !=
                     QLatin1String(kmt::bill::kDefaultTaxAuthorityCode),
                 ownCode);

        // The same sale, dated the first's second.
        QVERIFY(kmt::test::backToProducts(app, *order, tablet));
        QVERIFY(kmt::test::orderLineOf(app, *order, 4102, 1, tablet, row));
        const QDateTime firstDate = QDateTime::fromString(
            first.value("billDate").toString().replace(u'T', u' '), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(firstDate.isValid());
        // As the date row's picker chooses it.
        bool chosen = false;
        QVERIFY(QMetaObject::invokeMethod(order, "selectDateOrder", Q_RETURN_ARG(bool, chosen),
                                          Q_ARG(QDateTime, firstDate)));
        QVERIFY(chosen);
        QVERIFY(payTheOrder(app));
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 2, 10000);
        QString said;
        QVERIFY(kmt::test::closeErrorDialog(app, &said));
        QCOMPARE(said, kmt::tr(QStringLiteral("order_saveAnswerLost")));
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QCOMPARE(madeBills(app.server).size(), before + 1);
        QCOMPARE(order->calc.listProductOrder.size(), 1);
        QTest::qWait(500);

        QVERIFY(payTheOrder(app));
        QCOMPARE(closeReceiptsUntilTheNextOrder(app, *order), 1);
        QCOMPARE(*creates, 3);
        const QJsonArray made = madeBills(app.server);
        QCOMPARE(made.size(), before + 2);
        const QJsonObject second = made.last().toObject();
        QVERIFY(second.value("id").toInteger() != first.value("id").toInteger());
        QCOMPARE(second.value("totalAmount").toDouble(), 32000.0);
        QCOMPARE(second.value("status").toInt(), 1);
        QCOMPARE(second.value("payment").toObject().value("amount").toDouble(), 32000.0);
        QCOMPARE(QDateTime::fromString(second.value("billDate").toString().replace(u'T', u' '),
                                       QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 firstDate);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A take-away paid, its answer lost after the server made the paid bill, and the bill then
    // cancelled at another till: "Thanh toán" again finds it whatever its status now, the payment
    // sheet does not open a second time, its receipt prints once, and the server holds one bill.
    void aLostPaymentCancelledAtAnotherTillIsFoundOnce_data() { kmt::test::e2eLayouts(); }
    void aLostPaymentCancelledAtAnotherTillIsFoundOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/bill/create"), creates);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone));
        const qsizetype before = madeBills(app.server).size();
        kmt::bill::CreateOrderCtrl* order = kmt::test::openTakeAwayOrder(app);
        QVERIFY(order);
        int row = -1;
        QVERIFY(kmt::test::orderLineOf(app, *order, 4102, 1, tablet, row));
        QVERIFY(payTheOrder(app));
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QString said;
        QVERIFY(kmt::test::closeErrorDialog(app, &said));
        QCOMPARE(said, kmt::tr(QStringLiteral("order_saveAnswerLost")));
        QTRY_COMPARE_WITH_TIMEOUT(order->runningActions(), 0, 10000);
        QCOMPARE(madeBills(app.server).size(), before + 1);
        // Another till cancels it.
        QJsonObject& file = app.server.fixture(QStringLiteral("bills.json"));
        QJsonArray bills = file.value("bills").toArray();
        QJsonObject bill = bills.last().toObject();
        QCOMPARE(bill.value("status").toInt(), 1);
        bill.insert("status", 2);
        bills.replace(bills.size() - 1, bill);
        file.insert("bills", bills);
        QTest::qWait(500);

        QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
        QVERIFY(bar);
        QQuickItem* pay = WindowDriver::findIn(bar, QStringLiteral("multiMainButton"));
        KMT_TRY_AT_REST(pay);
        QVERIFY(app.ui.click(pay));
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
        QCOMPARE(madeBills(app.server).size(), before + 1);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eBillLostAnswers)
#include "tst_e2e_bill_lost_answers.moc"
