// The chart frame against a server on loopback: the shared query and range, one fetch per live
// chart on a new range, late answers, the host's refresh, the callbacks, the stored chart order
// and a change of company.

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_report/home_chart/chart_controller.h"
#include "kmt_feat_report/utils/money_format.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::report;

namespace {

// The dates are fixed to the day that init() puts on the clock. Tests tell one bill answer from
// another by the "all" count, such as 111 against 222, so give a new answer a count of its own.
QJsonObject billSummary(qint64 all, qint64 processing = 0) {
    return {{"comId", 2001},   {"fromDate", "2024-06-05"},      {"toDate", "2024-06-05"},
            {"allCount", all}, {"processingCount", processing}, {"createTime", "2024-06-05T10:00:00"}};
}

// The total is passed in and not added up here, so a caller keeps the figures consistent itself:
// init() passes 2, 3 and 3 with a total of 8.
QJsonObject invoiceSummary(qint64 fresh, qint64 processing, qint64 done, qint64 all) {
    return {{"comId", 2001},     {"fromDate", "2024-06-05"},           {"toDate", "2024-06-05"},
            {"newCount", fresh}, {"processingCount", processing},      {"doneCount", done},
            {"allCount", all},   {"createTime", "2024-06-05T10:00:00"}};
}

// The five paths that a starting block requests. Tests loop over them to check the count per path,
// so a chart with a new endpoint has to be added here and in anyLoading().
const QStringList kHomePaths = {ReportUrl::revenue, ReportUrl::invoice, ReportUrl::bill,
                                ReportUrl::revenueByProduct, ReportUrl::stock};

// A host that counts what the block asks of it.
class CountingHost : public QObject, public ChartHost {
public:
    // Empty until a block registers its callback; a test may call it only after startBlock().
    std::function<void()> refresh;
    int createBills = 0;
    void onReportCallback(std::function<void()> r) override { refresh = std::move(r); }
    void onCreateBill() override { ++createBills; }
};

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of a
// data-driven one, so tests share no server, registry or stored order. A test with a _data twin
// runs once per row. The helpers up to callsTo() are outside the slots section, so Qt Test does
// not run them as tests.
class TestChartFrame : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    // Owned here, while the registry is given bare pointers to both. cleanup() therefore decides
    // when they go.
    std::unique_ptr<DateFilterManager> dates;
    std::unique_ptr<ChartSession> session;

    // The fixture call is made for its effect and its result dropped; the services come from the
    // registry, where init() has put the date manager and the session.
    ReportServices frameServices(bool tablet = false) {
        page->services(tablet); // switches the navigator's layout
        return ReportServices::from(page->registry);
    }

    // The host goes in twice because it is both the QObject and the ChartHost. On return the first
    // five answers have been handled, so a test can take its request counts from here. A test that
    // needs the state before the answers has to call page->start() itself.
    ChartController* startBlock(CountingHost* host, bool tablet = false) {
        auto* block = page->start(new ChartController(frameServices(tablet), host, host));
        waitIdle();
        return block;
    }

    // QTRY_VERIFY runs the event loop while it polls, which lets replies arrive. On a time-out it
    // records the failure and returns from this helper only, so the calling test still goes on to
    // its next line.
    void waitIdle() { QTRY_VERIFY(!anyLoading()); }

    // Looks the charts up by type in the registry and skips those not found, so it also works with
    // no block or with fewer charts. A chart counts as busy while it loads or has an action
    // running. The casts give the list one element type.
    bool anyLoading() const {
        for (BaseController* c : {static_cast<BaseController*>(page->registry.find<LineChartController>()),
                                  static_cast<BaseController*>(page->registry.find<PieChartController>()),
                                  static_cast<BaseController*>(page->registry.find<FlatChartController>()),
                                  static_cast<BaseController*>(page->registry.find<ProductChartController>()),
                                  static_cast<BaseController*>(page->registry.find<StockChartController>())})
            if (c && (c->isLoading() || c->runningActions() > 0))
                return true;
        return false;
    }

    // Counts since init(), not since the last check: a path stands at 1 after the block starts and
    // at 2 after one more fetch.
    int callsTo(const QString& path) const { return int(page->server.requestsTo("GET", path).size()); }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        page = std::make_unique<test::PageFixture>();
        // Today is 5 June 2024 for the tests below. The date manager is built and initialised
        // after this, so that its ranges start from this day and not from the real one.
        page->clock.setNow(QDateTime(QDate(2024, 6, 5), QTime(10, 0)));
        page->appInfor.lastCompany.id = 2001;
        dates = std::make_unique<DateFilterManager>(page->clock, &page->registry);
        page->registry.put(dates.get());
        dates->init();
        session = std::make_unique<ChartSession>(&page->registry);
        page->registry.put(session.get());
        // These answers serve repeated requests. A test changes one by calling on() again for the
        // same path, before startBlock() if the first fetch should already get it.
        page->server.on("GET", ReportUrl::bill,
                        test::FakeReply::json(200, test::accepted(billSummary(1500, 3))));
        page->server.on("GET", ReportUrl::invoice,
                        test::FakeReply::json(200, test::accepted(invoiceSummary(2, 3, 3, 8))));
        page->server.on(
            "GET", ReportUrl::revenue,
            test::FakeReply::json(
                200, test::accepted(QJsonObject{{"type", 3}, {"revenue", 2000000}, {"profit", -1500}})));
        // This answer and the stock one have no detail lines, and "a" and "b" merely fill the date
        // fields; tests that need products put their own answer in place.
        page->server.on(
            "GET", ReportUrl::revenueByProduct,
            test::FakeReply::json(
                200, test::accepted(QJsonObject{{"comId", 2001}, {"fromDate", "a"}, {"toDate", "b"}})));
        page->server.on(
            "GET", ReportUrl::stock,
            test::FakeReply::json(
                200, test::accepted(QJsonObject{{"comId", 2001}, {"fromDate", "a"}, {"toDate", "b"}})));
    }
    // The pages close first, while the session, the dates and the registry still exist for the
    // controllers that use them. The session then goes before the page fixture that holds the
    // registry it was built with.
    void cleanup() {
        page->closePages();
        session.reset();
        page.reset();
        dates.reset();
    }

    void theBlockStartsFiveCallsOverToday() {
        CountingHost host;
        ChartController* block = startBlock(&host);
        for (const QString& path : kHomePaths)
            QCOMPARE(callsTo(path), 1);
        // The revenue chart groups one day by hour, and the calls after it carry that grouping.
        QCOMPARE(page->server.requestsTo("GET", ReportUrl::revenue).first().rawQuery,
                 QStringLiteral("comId=2001&fromDate=2024-06-05&toDate=2024-06-05&type=3"));
        QCOMPARE(page->server.requestsTo("GET", ReportUrl::bill).first().rawQuery,
                 QStringLiteral("comId=2001&fromDate=2024-06-05&toDate=2024-06-05&type=3"));
        // Each chart is checked against its answer from init(): 1500 bills format as 1.5K, the
        // invoice total is 8, and the loss of 1500 keeps its minus sign as the second summary
        // value.
        QCOMPARE(MoneyFormatForNullableType::toMoneyFormat(block->flat()->data().at(0).yValue),
                 QStringLiteral("1.5K"));
        QCOMPARE(block->pie()->total(), QStringLiteral("8"));
        QVERIFY(block->pie()->labelsShown());
        QCOMPARE(block->line()->summaryData().at(1).yValue, -1500.0);
        QCOMPARE(block->filter()->filterLabel(), QStringLiteral("HOME_TODAY"));
        // The block has handed its refresh callback to the host.
        QVERIFY(host.refresh);
    }

    // Each row pairs a chip key with the product codes in the order expected, largest value first.
    // The last key is not a chip and must give an empty list, not a default order.
    void theProductChipsMapToTheirSortsAndStockHasFourEntries_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("codes");
        QTest::newRow("revenue") << "home_productChartFilterByRevenue"
                                 << "B,A,C";
        QTest::newRow("quantity") << "home_productChartFilterByQuantity"
                                  << "A,C,B";
        QTest::newRow("profit") << "home_productChartFilterByProfit"
                                << "C,B,A";
        QTest::newRow("discount") << "home_productChartFilterByDiscount"
                                  << "A,B,C";
        QTest::newRow("no such chip") << "home_productChartFilterByName"
                                      << "";
    }
    void theProductChipsMapToTheirSortsAndStockHasFourEntries() {
        QFETCH(QString, key);
        QFETCH(QString, codes);
        QJsonArray products;
        // The figures are formatted text and give each chip its own order. By revenue, "1,000" has
        // to rank above "100" and "10", giving B, A, C; compared as text it would come last. By
        // profit, "(5)" has to come after 70 and 50, giving C, B, A.
        for (const auto& [code, revenue, quantity, profit, discount] :
             {std::tuple{"A", "100", "9", "(5)", "30"}, std::tuple{"B", "1,000", "1", "50", "20"},
              std::tuple{"C", "10", "3", "70", "10"}})
            products.append(QJsonObject{{"productCode", code},
                                        {"revenue", revenue},
                                        {"quantity", quantity},
                                        {"sumProfit", profit},
                                        {"discountAmount", discount}});
        page->server.on(
            "GET", ReportUrl::revenueByProduct,
            test::FakeReply::json(
                200, test::accepted(QJsonObject{
                         {"comId", 2001}, {"fromDate", "a"}, {"toDate", "b"}, {"details", products}})));
        CountingHost host;
        startBlock(&host);
        auto* productChart = page->registry.find<ProductChartController>();
        QVERIFY(productChart);
        QCOMPARE(ProductChartController::chipKeys().size(), 4);
        QStringList shown;
        for (const RevenueByProductDetailResponse& line : productChart->chip(key))
            shown.append(line.productCode);
        QCOMPARE(shown.join(u','), codes);

        // The stock chart's four entries, the first chosen, before and after its answer.
        auto* stock = page->registry.find<StockChartController>();
        QVERIFY(stock);
        // The stock answer from init() carries no amounts, yet the entries with ids 0 to 3 are
        // there and id 0 is selected.
        const QList<StockReportModel> entries{{0}, {1}, {2}, {3}};
        QCOMPARE(stock->data(), entries);
        QCOMPARE(stock->selectId(), 0);
        QCOMPARE(stock->chips().size(), 4);
    }

    void aNewRangeMakesEveryLiveChartFetchOnce() {
        CountingHost host;
        ChartController* block = startBlock(&host);
        // Taken after the block is idle, so the difference below holds only what the new range
        // causes. Five in total and two per path together rule out a second fetch of one chart and
        // a request to some other path.
        const int seen = int(page->server.requests().size());
        DateFilterModel* thisMonth = dates->suggestTimeFilterModels().at(DateFilterManager::thisMonthIndex);
        block->line()->setDateFilterMode(thisMonth);
        waitIdle();
        QCOMPARE(int(page->server.requests().size()) - seen, 5);
        for (const QString& path : kHomePaths)
            QCOMPARE(callsTo(path), 2);
        // "This month" on 5 June runs to 30 June, past today, and the longer range changes the
        // grouping from type=3 to type=2.
        QCOMPARE(page->server.requestsTo("GET", ReportUrl::revenue).last().rawQuery,
                 QStringLiteral("comId=2001&fromDate=2024-06-01&toDate=2024-06-30&type=2"));
        QCOMPARE(block->filter()->filterLabel(), thisMonth->displayName());
        // The same range again still counts as a change.
        block->line()->setDateFilterMode(thisMonth);
        waitIdle();
        // Three bill calls: the start, the first choice of the month and its repeat.
        QCOMPARE(callsTo(ReportUrl::bill), 3);
    }

    void aPickedTodayShowsTodayAgain() {
        CountingHost host;
        ChartController* block = startBlock(&host);
        // The text is day first, so this is 5 June, the clock's today. The model has no name of
        // its own, and the label still has to fall back to the one for today, with the filter
        // counted as off.
        auto* picked = new DateFilterModel(QString(), "05/06/2024", "05/06/2024", block);
        block->filter()->setDateFilterMode(picked);
        QVERIFY(!block->filter()->isFilter());
        QCOMPARE(block->filter()->filterLabel(), QStringLiteral("HOME_TODAY"));
        auto* range = new DateFilterModel(QString(), "01/06/2024", "15/06/2024", block);
        block->filter()->setDateFilterMode(range);
        QCOMPARE(block->filter()->filterLabel(), QStringLiteral("01/06/2024 - 15/06/2024"));
        // Lets the fetches started by the two ranges end while the local host still exists.
        waitIdle();
    }

    // A newer call's spinner stays up when the older, cancelled call ends, and a late answer of
    // the older call never replaces the newer one.
    void aStaleAnswerNeitherLowersTheSpinnerNorLands() {
        CountingHost host;
        ChartController* block = startBlock(&host);
        FlatChartController* flat = block->flat();
        // The queued answers go out in request order: 111 after 300 ms for the first refetch, 222
        // after 1200 ms for the second.
        page->server.queue("GET", ReportUrl::bill,
                           {test::FakeReply::json(200, test::accepted(billSummary(111)), 300),
                            test::FakeReply::json(200, test::accepted(billSummary(222)), 1200)});
        flat->refetch();
        // The first request must have reached the server before the second refetch; otherwise the
        // second could take the answer meant for the first.
        QTRY_COMPARE(callsTo(ReportUrl::bill), 2);
        flat->refetch(); // cancels the first
        QTRY_COMPARE(callsTo(ReportUrl::bill), 3);
        // 600 ms lies between the two delays: the cancelled call's answer is due by then and the
        // newer one is not, so the spinner can only be up for the newer call.
        QTest::qWait(600);
        QVERIFY(flat->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!flat->isLoading(), 5000);
        QCOMPARE(flat->summary()->allCount, 222);
    }

    void theHostsRefreshFetchesLineThenBillsThenInvoices() {
        CountingHost host;
        startBlock(&host);
        const qsizetype seen = page->server.requests().size();
        host.refresh();
        // Waiting for three requests shows that they come; the size check after waitIdle() shows
        // that no fourth follows.
        QTRY_COMPARE(page->server.requests().size(), seen + 3);
        waitIdle();
        const auto sent = page->server.requests().mid(seen);
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.at(0).path, ReportUrl::revenue);
        QCOMPARE(sent.at(1).path, ReportUrl::bill);
        QCOMPARE(sent.at(2).path, ReportUrl::invoice);
    }

    void theLastCallbackPutWins() {
        CountingHost first;
        CountingHost second;
        ChartController* a = startBlock(&first);
        // The clock is set by hand, so this gives the second block a later start than the first.
        page->clock.setNow(page->clock.now().addSecs(1));
        ChartController* b = startBlock(&second);
        // The call is made on the first block but has to reach the second host, since the callback
        // put last serves both blocks.
        a->createBill();
        QCOMPARE(second.createBills, 1);
        QCOMPARE(first.createBills, 0);
        Q_UNUSED(b)
    }

    // The register keeps a callback after its block has gone: the last one put still wins, and
    // once its host has gone as well it does nothing.
    void aGoneBlocksCallbackStaysTheLastPut() {
        CountingHost first;
        auto second = std::make_unique<CountingHost>();
        ChartController* a = startBlock(&first);
        page->clock.setNow(page->clock.now().addSecs(1));
        // Built by hand and not through page->start(), so that the test can destroy this block
        // while the first one lives. It therefore has to set the feedback and call onInit() and
        // onClose() itself.
        auto b = std::make_unique<ChartController>(frameServices(), second.get(), second.get());
        b->setFeedback(&page->feedback);
        b->onInit();
        waitIdle();
        b->onClose();
        b.reset();
        a->createBill();
        QCOMPARE(second->createBills, 1);
        QCOMPARE(first.createBills, 0);
        second.reset();
        // With the second host gone the call must not fall back to the first host, whose count
        // stays at 0.
        a->createBill();
        QCOMPARE(first.createBills, 0);
    }

    void aRefusedOrFailedAnswerKeepsTheFigures() {
        CountingHost host;
        ChartController* block = startBlock(&host);
        // Two kinds of failure are tried in turn: a refusal in a well-formed answer with status
        // 200, then a 500 whose body is not JSON. Both leave the 1500 from the start in place, and
        // neither shows the user a message.
        page->server.on("GET", ReportUrl::bill, test::FakeReply::json(200, test::refused("x")));
        block->flat()->refetch();
        waitIdle();
        QCOMPARE(block->flat()->summary()->allCount, 1500);
        page->server.on("GET", ReportUrl::bill, test::FakeReply::raw(500, "down"));
        block->flat()->refetch();
        waitIdle();
        QCOMPARE(block->flat()->summary()->allCount, 1500);
        QVERIFY(page->feedback.calls().isEmpty());
    }

    // "Xem tất cả" passes the gate without a right: only offline stops it.
    void viewAllPassesTheInvoiceGate_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("opened");
        // The right is granted in this row, so only the missing connection can explain the dialog.
        QTest::newRow("offline: the no-connection dialog") << false << true << "noInternet" << 0;
        QTest::newRow("without the invoice right: opened") << true << false << "" << 1;
        QTest::newRow("with it: opened") << true << true << "" << 1;
    }
    void viewAllPassesTheInvoiceGate() {
        QFETCH(bool, online);
        QFETCH(bool, granted);
        QFETCH(QString, shown);
        QFETCH(int, opened);
        // The invoice list as a bare page.
        page->navigator.addRoutes({{QString(kmt::route_names::invoices),
                                    QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml")),
                                    {},
                                    {}}});
        QStringList rights = page->permission.codes();
        // Starts from the fixture's full list and takes out one code, so the rows differ in that
        // right alone.
        if (!granted)
            rights.removeAll(QStringLiteral("0802"));
        page->permission.grantFromLogin(rights);
        if (!online) {
            // Cutting the link is not enough: the check is awaited so that the connectivity
            // service knows of it before the button is used.
            page->link.set(false);
            test::await(page->connectivity.checkConnect(false));
        }
        CountingHost host;
        ChartController* block = startBlock(&host);
        block->viewAllInvoices();
        if (!shown.isEmpty())
            QCOMPARE(page->feedback.callsOf(shown).size(), 1);
        QCOMPARE(page->feedback.callsOf("errorMessage").size(), 0);
        // The block started by the fixture does not count as a route, so the depth is 0 when
        // nothing was opened and 1 when the invoice list was.
        QCOMPARE(page->navigator.depth(), opened);
        if (opened)
            QCOMPARE(page->navigator.currentRoute(), QString(kmt::route_names::invoices));
    }

    // In the stored text 1 is the flat chart, 2 the line chart and 3 the pie chart. The order of
    // the keys is the order on screen, so the texts are compared as strings; a QJsonObject would
    // sort the keys and lose it.
    void theChartOrder_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QString>("writtenBack");
        // The three stored keys keep their places and the missing ones, 4, 5 and 6, are added
        // behind them.
        const QString full =
            R"({"key_pie_chart":3,"key_line_chart":2,"key_flat_chart":1,"key_product_chart":4,"key_product_chart_by_items":5,"key_stock":6})";
        QTest::newRow("phone, first start: nothing written") << false << "" << QList<int>{2, 1, 3} << "";
        QTest::newRow("tablet, first start") << true << "" << QList<int>{1, 2} << "";
        QTest::newRow("phone, three stored: filled up to six and written back")
            << false << R"({"key_pie_chart":3,"key_line_chart":2,"key_flat_chart":1})" << QList<int>{3, 2, 1}
            << full;
        // The pie chart is added to the stored text as 3 but is not among the charts shown on a
        // tablet.
        QTest::newRow("tablet, two stored")
            << true << R"({"key_line_chart":2,"key_flat_chart":1})" << QList<int>{2, 1}
            << R"({"key_line_chart":2,"key_flat_chart":1,"key_pie_chart":3,"key_product_chart":4,"key_product_chart_by_items":5,"key_stock":6})";
        // Six keys are already there, so nothing is filled up although the pie chart is missing.
        // The unknown key_x counts towards the six and shows no chart.
        QTest::newRow("six without the invoices: no invoice chart")
            << false
            << R"({"key_line_chart":2,"key_flat_chart":1,"key_product_chart":4,"key_product_chart_by_items":5,"key_stock":6,"key_x":9})"
            << QList<int>{2, 1} << "";
    }
    void theChartOrder() {
        QFETCH(bool, tablet);
        QFETCH(QString, stored);
        QFETCH(QList<int>, shown);
        QFETCH(QString, writtenBack);
        // Stored and awaited before the block starts, so that the block finds this order at its
        // start.
        if (!stored.isEmpty())
            test::await(page->appBox.put(QStringLiteral("key_chart_order"), stored));
        CountingHost host;
        ChartController* block = startBlock(&host, tablet);
        QCOMPARE(block->charts(), shown);
        const QString now = page->appBox.get(QStringLiteral("key_chart_order")).toString();
        QTRY_COMPARE(now, writtenBack.isEmpty() ? stored : writtenBack);
    }

    void movingTheInvoicesUpStoresThreeKeysInOrder() {
        CountingHost host;
        ChartController* block = startBlock(&host);
        // From the default order 2, 1, 3 the chart at index 2 goes to index 0, which gives 3, 2,
        // 1. Only these three keys are stored; filling up to six belongs to a later start, as in
        // theChartOrder.
        block->moveChart(2, 0);
        QCOMPARE(block->charts(), (QList<int>{3, 2, 1}));
        QTRY_COMPARE(page->appBox.get(QStringLiteral("key_chart_order")).toString(),
                     QStringLiteral(R"({"key_pie_chart":3,"key_line_chart":2,"key_flat_chart":1})"));
    }

    // A new company's block never shows the old company's figures: its charts are new ones.
    void aChangeOfCompanyDropsTheOldFigures() {
        CountingHost host;
        ChartController* first = startBlock(&host);
        QCOMPARE(first->flat()->summary()->allCount, 1500);
        page->closePages();
        page->appInfor.lastCompany.id = 2002;
        // The 500 ms delay leaves time to see the new block before its bill answer. For the same
        // reason the block is started directly below: startBlock() would wait until the answer had
        // come.
        page->server.on("GET", ReportUrl::bill,
                        test::FakeReply::json(200, test::accepted(billSummary(7)), 500));
        CountingHost again;
        auto* second = page->start(new ChartController(frameServices(), &again, &again));
        // No summary at all is expected here; 1500 would mean that the old company's chart was
        // used again.
        QVERIFY(!second->flat()->summary());
        QTRY_VERIFY(second->flat()->summary());
        QCOMPARE(second->flat()->summary()->allCount, 7);
        QVERIFY(page->server.requestsTo("GET", ReportUrl::bill).last().rawQuery.startsWith("comId=2002&"));
        waitIdle();
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc file has to be included after it.
QTEST_MAIN(TestChartFrame)
#include "tst_chart_frame.moc"
