// The report page's controllers against a server on loopback: the best sellers and their order,
// the paged inventory (pages by device, load-more, a new period, offline), the profit report (no
// grouping sent, sorts that survive a reload, empty answers) and the page's tabs, title and
// presets.

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_feat_report/controller/report_page_controllers.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::report;

namespace {

// The unit is a QJsonValue and not a string so that a test can send null for a product without
// one.
QJsonObject seller(int id, const QString& name, double amount, double quantity, const QJsonValue& unit) {
    return {{"id", id},
            {"name", name},
            {"unitName", unit},
            {"totalAmount", amount},
            {"totalQuantity", quantity},
            {"image", QJsonValue::Null}};
}

// An inventory page: `count` products numbered from `first`.
QJsonObject inventoryPage(int first, int count, double onHand = 7.9) {
    // The id, code and name all follow the running number, so a row tells which page it came from:
    // inventoryPage(4, 2) gives the products 4 and 5 with the codes SP4 and SP5.
    QJsonArray detail;
    for (int i = 0; i < count; ++i)
        detail.append(QJsonObject{{"id", first + i},
                                  {"code2", QStringLiteral("SP%1").arg(first + i)},
                                  {"name", QStringLiteral("Món %1").arg(first + i)},
                                  {"toOnHand", onHand},
                                  {"toValue", 1500}});
    // The totals are fixed and do not depend on the rows: 80 on hand and a value of 2500 whatever
    // `count` is. A test can thus tell a total read from the answer from one added up out of rows.
    return {{"comId", 2001},   {"keyword", QJsonValue::Null},         {"toOnHand", 80},
            {"toValue", 2500}, {"createTime", "2024-06-05T10:00:00"}, {"detail", detail}};
}

// The default of 600 is the sum of the three lines most used here, 300 + 100 + 200. It stays 600
// for other lines unless the caller passes another value.
QJsonObject profitAnswer(const QJsonArray& detail, double totalRevenue = 600) {
    return {{"comId", 2001},      {"fromDate", "2024-06-05"},     {"toDate", "2024-06-05"},
            {"totalQuantity", 7}, {"totalRevenue", totalRevenue}, {"totalProfit", 90},
            {"detail", detail}};
}

QJsonObject profitLine(int id, const QString& name, double quantity, double revenue, double profit) {
    return {{"id", id}, {"name", name}, {"quantity", quantity}, {"revenue", revenue}, {"profit", profit}};
}

// Keeps the rows in the order given, so comparing the names checks the sort itself and not just
// which rows are there.
QStringList profitNames(const QList<ReportProductProfitStatsDetail>& rows) {
    QStringList out;
    for (const auto& r : rows)
        out.append(r.name);
    return out;
}

} // namespace

// A test sets its answers, makes a controller with servicesFor(), starts it and lets it settle,
// then compares the requests the server recorded with what the controller shows. Server and
// registry are new for each test, so request counts start from zero.
class TestReportControllers : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    // The date manager and the session are owned here and lent to the registry as plain pointers;
    // cleanup() sets when each may go.
    std::unique_ptr<DateFilterManager> dates;
    std::unique_ptr<ChartSession> session;

    // The device kind goes into the registry before the services are read from it, so a controller
    // made from the result pages and sorts for that device.
    ReportServices servicesFor(bool tablet) {
        page->services(tablet);
        return ReportServices::from(page->registry);
    }

    // Returns the concrete type, so a test can create, start and settle a controller in one line.
    // If settling times out, the failure is recorded inside settle() and the controller is
    // returned all the same.
    template <typename C>
    C* startSettled(C* controller) {
        page->start(controller);
        settle(controller);
        return controller;
    }

    // Both conditions are needed: a controller may have lowered its loading flag while an action
    // is still running. QTRY_VERIFY returns from this function alone, not from the test that
    // called it.
    static void settle(BaseController* c) { QTRY_VERIFY(!c->isLoading() && c->runningActions() == 0); }

    // All GET requests to one path since init(), oldest first, so first() is the initial load and
    // last() the newest.
    QList<test::RecordedRequest> sentTo(const QString& path) const {
        return page->server.requestsTo("GET", path);
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        page = std::make_unique<test::PageFixture>();
        // The pinned day decides the dates in every expected query: today is 2024-06-05, and this
        // month runs from 2024-06-01 to 2024-06-30.
        page->clock.setNow(QDateTime(QDate(2024, 6, 5), QTime(10, 0)));
        page->appInfor.lastCompany.id = 2001;
        dates = std::make_unique<DateFilterManager>(page->clock, &page->registry);
        page->registry.put(dates.get());
        dates->init();
        session = std::make_unique<ChartSession>(&page->registry);
        page->registry.put(session.get());
        const QJsonObject head{
            {"comId", 2001}, {"fromDate", "2024-06-05"}, {"toDate", "2024-06-05"}, {"createTime", "x"}};
        // Plain accepted answers for each report, so a test sets just the one it is about and the
        // others load without an error. The inventory has three products by default, a number that
        // the paging tests build on.
        page->server.on("GET", ReportUrl::bill, test::FakeReply::json(200, test::accepted(head)));
        page->server.on("GET", ReportUrl::invoice, test::FakeReply::json(200, test::accepted(head)));
        page->server.on("GET", ReportUrl::revenue, test::FakeReply::json(200, test::accepted(QJsonObject{})));
        page->server.on("GET", ReportUrl::hotSales,
                        test::FakeReply::json(200, test::accepted(QJsonObject{{"detail", QJsonArray{}}})));
        page->server.on("GET", ReportUrl::inventory,
                        test::FakeReply::json(200, test::accepted(inventoryPage(1, 3))));
        page->server.on("GET", ReportUrl::productProfit,
                        test::FakeReply::json(200, test::accepted(profitAnswer(QJsonArray{}))));
    }
    // Pages close while the session still exists, and the session goes while the registry it was
    // built with is still there. The date manager is released last, after the fixture whose
    // registry points to it.
    void cleanup() {
        page->closePages();
        session.reset();
        page.reset();
        dates.reset();
    }

    // ---- best sellers ----------------------------------------------------------------------------

    void bestSellersFollowTheirOrder() {
        // Set before the controller is made, because starting it sends the first request. The
        // second product has no unit, and its larger quantity but smaller amount makes the two
        // orders differ.
        page->server.on(
            "GET", ReportUrl::hotSales,
            test::FakeReply::json(
                200, test::accepted(QJsonObject{
                         {"detail", QJsonArray{seller(1, "Trà sữa", 2500000, 12, "Ly"),
                                               seller(2, "Bánh", 900000, 30, QJsonValue::Null)}}})));
        auto* sellers = startSettled(new ProductHotSalesController(servicesFor(true)));
        // Starting sends exactly one request, and the order at the start is type 0.
        QCOMPARE(sentTo(ReportUrl::hotSales).size(), 1);
        QCOMPARE(sentTo(ReportUrl::hotSales).first().rawQuery,
                 QStringLiteral("comId=2001&fromDate=2024-06-05&toDate=2024-06-05&type=0"));
        QVERIFY(sellers->hasData());
        // Ranks count from 1 by position in the answer, and 2500000 is shortened to "2.5Tr".
        const QVariantList rows = sellers->qmlRows();
        QCOMPARE(rows.at(0).toMap().value("rank").toString(), QStringLiteral("1"));
        QCOMPARE(rows.at(0).toMap().value("amountShort").toString(), QStringLiteral("2.5Tr"));
        // No unit: an empty subtitle (and "[]" before the name on phones).
        QCOMPARE(rows.at(1).toMap().value("unit").toString(), QString());
        // The shared query carries a grouping; the best sellers send their order in its place.
        sellers->params()->type = 2;
        // The shared query now says 2 and the chosen order is 1. The request below must carry
        // type=1, which shows that the grouping is replaced and not sent along.
        sellers->setType(1);
        settle(sellers);
        QCOMPARE(sentTo(ReportUrl::hotSales).size(), 2);
        QCOMPARE(sentTo(ReportUrl::hotSales).last().rawQuery,
                 QStringLiteral("comId=2001&fromDate=2024-06-05&toDate=2024-06-05&type=1"));
        // The order already chosen sends nothing.
        sellers->setType(1);
        // Time for a stray request to reach the server; without the wait the count could be
        // compared before it arrived.
        QTest::qWait(50);
        settle(sellers);
        QCOMPARE(sentTo(ReportUrl::hotSales).size(), 2);
    }

    void anAnswerWithoutDetailIsEmpty() {
        // The answer has no "detail" key at all. It still counts as an answer: data() holds an
        // empty list, while hasData() is false because there is nothing to show.
        page->server.on("GET", ReportUrl::hotSales,
                        test::FakeReply::json(200, test::accepted(QJsonObject{})));
        auto* sellers = startSettled(new ProductHotSalesController(servicesFor(false)));
        QVERIFY(sellers->data().has_value());
        QVERIFY(!sellers->hasData());
        // A refusal keeps the list and shows nothing.
        page->server.on("GET", ReportUrl::hotSales, test::FakeReply::json(200, test::refused("no")));
        // A refusal arrives with HTTP status 200 and is told only by the envelope. data() must
        // still hold its value afterwards, and no message may have been raised.
        sellers->refetch();
        settle(sellers);
        QVERIFY(sellers->data().has_value());
        QVERIFY(page->feedback.calls().isEmpty());
    }

    // Only the newest call lowers the spinner.
    void aCancelledCallLeavesTheSpinnerUp() {
        auto* sellers = startSettled(new ProductHotSalesController(servicesFor(true)));
        // Queued answers are handed out one per request, before the standing one. The first takes
        // 200 ms and the second 1200 ms, so the older call is due while the newer one is still on
        // its way.
        page->server.queue(
            "GET", ReportUrl::hotSales,
            {test::FakeReply::json(
                 200, test::accepted(QJsonObject{{"detail", QJsonArray{seller(1, "Cũ", 1, 1, "Ly")}}}), 200),
             test::FakeReply::json(
                 200, test::accepted(QJsonObject{{"detail", QJsonArray{seller(2, "Mới", 2, 2, "Ly")}}}),
                 1200)});
        sellers->setType(1);
        // Each request must have reached the server before the next is made, so that "Cũ" surely
        // goes to the first and "Mới" to the second.
        QTRY_COMPARE(sentTo(ReportUrl::hotSales).size(), 2);
        sellers->setType(0);
        QTRY_COMPARE(sentTo(ReportUrl::hotSales).size(), 3);
        // After 500 ms the older answer's 200 ms are over and the newer one's 1200 ms are not.
        // Were the older call to lower the spinner, it would be down at this point.
        QTest::qWait(500);
        QVERIFY(sellers->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!sellers->isLoading(), 5000);
        // The list comes from the newer call; the older answer must not end up in it.
        QCOMPARE(sellers->data()->first().name, QStringLiteral("Mới"));
    }

    // ---- inventory -------------------------------------------------------------------------------

    void inventoryPagesByDevice_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("size");
        QTest::newRow("phone") << false << "10";
        QTest::newRow("tablet") << true << "20";
    }
    void inventoryPagesByDevice() {
        QFETCH(bool, tablet);
        QFETCH(QString, size);
        auto* inventory = startSettled(new InventoryCommonStatsController(servicesFor(tablet)));
        // A keyword that is not set is sent as a bare name, without "=". Pages count from 0, and
        // the size is 10 on a phone and 20 on a tablet.
        QCOMPARE(sentTo(ReportUrl::inventory).first().rawQuery,
                 QStringLiteral("comId=2001&keyword&fromDate=2024-06-05&toDate=2024-06-05&page=0&size=") +
                     size);
        QCOMPARE(inventory->items()->count(), 3);
        // The quantity on hand is cut and not rounded: 7.9 shows as "7". The value below is the
        // answer's total of 2500, not the 3 x 1500 of the rows.
        QCOMPARE(inventory->items()->at(0).cells.at(3), QStringLiteral("7"));
        QCOMPARE(inventory->valueShort(), QStringLiteral("2.5K"));
    }

    void loadMoreAppendsTheNextPagesAndANewPeriodStartsAgain() {
        auto* inventory = startSettled(new InventoryCommonStatsController(servicesFor(true)));
        // The first page from init() held the products 1 to 3. These two bring 4 and 5, then 6, so
        // the numbers run on without a gap.
        page->server.queue("GET", ReportUrl::inventory,
                           {test::FakeReply::json(200, test::accepted(inventoryPage(4, 2, -2.5))),
                            test::FakeReply::json(200, test::accepted(inventoryPage(6, 1)))});
        inventory->onLoadMore();
        // The first load must end before the second pull-up, so that each one asks for a page of
        // its own. Pages shorter than the size of 20 do not stop the loading of more.
        QTRY_VERIFY(!inventory->loadingMore());
        inventory->onLoadMore();
        QTRY_VERIFY(!inventory->loadingMore());
        const auto sent = sentTo(ReportUrl::inventory);
        QCOMPARE(sent.size(), 3);
        QVERIFY(sent.at(1).rawQuery.endsWith(QStringLiteral("page=1&size=20")));
        QVERIFY(sent.at(2).rawQuery.endsWith(QStringLiteral("page=2&size=20")));
        // The page number is that of the last page taken in, so it is 2 after three pages, and the
        // rows add up to 3 + 2 + 1 = 6.
        QCOMPARE(inventory->page(), 2);
        QCOMPARE(inventory->items()->count(), 6);
        QCOMPARE(inventory->items()->at(3).cells.mid(0, 2), (QStringList{"4", "SP4"}));
        // Cutting goes towards zero for negative stock too: -2.5 shows as "-2", where rounding
        // down would give "-3".
        QCOMPARE(inventory->items()->at(3).cells.at(3), QStringLiteral("-2"));
        QCOMPARE(inventory->items()->at(5).cells.at(0), QStringLiteral("6"));
        // Another period: page 0 of it replaces the rows.
        page->server.on("GET", ReportUrl::inventory,
                        test::FakeReply::json(200, test::accepted(inventoryPage(1, 3))));
        // Changing the period is a new load and not a further page: the query goes back to page=0
        // and the rows number 3 again, not 6 + 3.
        inventory->choosePreset(DateFilterManager::thisMonthIndex);
        settle(inventory);
        QCOMPARE(sentTo(ReportUrl::inventory).last().rawQuery,
                 QStringLiteral("comId=2001&keyword&fromDate=2024-06-01&toDate=2024-06-30&page=0&size=20"));
        QCOMPARE(inventory->page(), 0);
        QCOMPARE(inventory->items()->count(), 3);
    }

    // A page that does not arrive is asked again by the next pull-up, not skipped, and the
    // indicator ends.
    void aLostPageIsAskedAgain() {
        auto* inventory = startSettled(new InventoryCommonStatsController(servicesFor(false)));
        // The first pull-up gets a server error and the second a good page with the products 11
        // and 12.
        page->server.queue("GET", ReportUrl::inventory,
                           {test::FakeReply::json(500, QJsonObject{{"message", "boom"}}),
                            test::FakeReply::json(200, test::accepted(inventoryPage(11, 2)))});
        inventory->onLoadMore();
        QTRY_VERIFY(!inventory->loadingMore());
        // The page number moves on only when a page has arrived. It is still 0 after the error, so
        // the next pull-up asks for page=1 once more and ends with 3 + 2 = 5 rows.
        QCOMPARE(inventory->page(), 0);
        QCOMPARE(inventory->items()->count(), 3);
        inventory->onLoadMore();
        QTRY_VERIFY(!inventory->loadingMore());
        QVERIFY(sentTo(ReportUrl::inventory).last().rawQuery.endsWith(QStringLiteral("page=1&size=10")));
        QCOMPARE(inventory->page(), 1);
        QCOMPARE(inventory->items()->count(), 5);
    }

    void offlineNothingIsAsked() {
        auto* inventory = startSettled(new InventoryCommonStatsController(servicesFor(false)));
        // Cutting the link is not enough by itself for the test: it goes on only once the
        // connectivity service reports offline, since a request made earlier could still be sent.
        page->link.set(false);
        page->connectivity.connectTallyra();
        QTRY_VERIFY(page->connectivity.isOffline());
        // Counted after going offline, so the initial load is in the number and anything above it
        // was sent by the three calls below.
        const qsizetype before = sentTo(ReportUrl::inventory).size();
        inventory->onLoadMore();
        // The pull-up and refresh indicators must end by themselves even though no answer will
        // come; otherwise they would turn for as long as the device is offline.
        QTRY_VERIFY(!inventory->loadingMore());
        inventory->onRefresh();
        QTRY_VERIFY(!inventory->refreshing());
        inventory->refetch();
        settle(inventory);
        QCOMPARE(sentTo(ReportUrl::inventory).size(), before);
        QCOMPARE(inventory->page(), 0);
        QCOMPARE(inventory->items()->count(), 3);
    }

    // ---- product profit --------------------------------------------------------------------------

    void profitSendsNoGroupingAndKeepsItsSortsAcrossReloads_data() { test::layouts(); }
    void profitSendsNoGroupingAndKeepsItsSortsAcrossReloads() {
        QFETCH(bool, tablet);
        // The revenues 300, 100 and 200 are not in order, so a sort by revenue has to move rows in
        // either direction.
        page->server.on(
            "GET", ReportUrl::productProfit,
            test::FakeReply::json(200, test::accepted(profitAnswer(QJsonArray{
                                           profitLine(1, "Bo", 3, 300, 30), profitLine(2, "an", 1, 100, 50),
                                           profitLine(3, "Ăn", 3.0, 200, 10)}))));
        // Not made through startSettled() in one step, because the grouping has to be set on the
        // query after construction and before the first request goes out.
        auto* profit = new ProductProfitStatsController(servicesFor(tablet));
        // A grouping left by the revenue chart is cleared on the shared query itself.
        profit->params()->type = 2;
        startSettled(profit);
        // The query ends in a bare "type": the name is still sent, without a value. The check
        // after it shows that the value is gone from the shared query too, and not just left out
        // of this request.
        QCOMPARE(sentTo(ReportUrl::productProfit).first().rawQuery,
                 QStringLiteral("comId=2001&fromDate=2024-06-05&toDate=2024-06-05&type"));
        QVERIFY(!profit->params()->type);
        // The next answer has its smaller revenue first, 50 before 900. If the sort were lost in
        // the reload, the rows would show in this order.
        page->server.on("GET", ReportUrl::productProfit,
                        test::FakeReply::json(
                            200, test::accepted(profitAnswer(QJsonArray{profitLine(4, "Cà phê", 2, 50, 5),
                                                                        profitLine(5, "Dừa", 1, 900, 1)}))));
        if (tablet) {
            // On a tablet the first tap on the column sorts upwards and the second downwards,
            // giving 300, 200, 100. The rows are then in windowShownRows(), and the list for
            // phones stays empty.
            profit->tapColumn(3);
            profit->tapColumn(3);
            QCOMPARE(profit->sortType(), SortProfitType::revenueDesc);
            QCOMPARE(profitNames(profit->windowShownRows()), (QStringList{"Bo", "Ăn", "an"}));
            QVERIFY(profit->shownRows().isEmpty());
            profit->choosePreset(DateFilterManager::thisMonthIndex);
            settle(profit);
            QCOMPARE(profitNames(profit->windowShownRows()), (QStringList{"Dừa", "Cà phê"}));
            // The total is the one in the answer. The new rows would add up to 950, so it is not
            // worked out from them.
            QCOMPARE(profit->windowTotal()->revenue.value, 600.0);
        } else {
            // On a phone one tap on this header sorts downwards at once, where the tablet's column
            // needs two.
            profit->tapHeader(2);
            QCOMPARE(profitNames(profit->shownRows()), (QStringList{"Bo", "Ăn", "an"}));
            QCOMPARE(profit->shownRowsModel()->rowCount(), 3);
            QVERIFY(profit->windowShownRows().isEmpty());
            profit->choosePreset(DateFilterManager::thisMonthIndex);
            settle(profit);
            QCOMPARE(profitNames(profit->shownRows()), (QStringList{"Dừa", "Cà phê"}));
            QCOMPARE(profit->headers().at(2).sort, Sort::desc);
            // Another header takes the order over from the revenue: the row with 50 now stands
            // before the one with 900.
            profit->tapHeader(0);
            QCOMPARE(profitNames(profit->shownRows()), (QStringList{"Cà phê", "Dừa"}));
        }
        QVERIFY(sentTo(ReportUrl::productProfit)
                    .last()
                    .rawQuery.endsWith(QStringLiteral("toDate=2024-06-30&type")));
    }

    // The sorts are made off the GUI thread before the answer is taken in: a column tapped in
    // between still orders the answer it shows.
    void aColumnTappedWhileTheAnswerIsPreparedOrdersIt() {
        const ReportProductProfitStats stats = ReportProductProfitStats::fromJson(
            profitAnswer(QJsonArray{profitLine(1, "Bo", 3, 300, 30), profitLine(2, "an", 1, 100, 50),
                                    profitLine(3, "Ăn", 3.0, 200, 10)}));
        // Not started, so no request is sent; prepare() and apply() are called by hand to fix the
        // moment of the tap between them.
        ProductProfitStatsController profit{servicesFor(true)};
        // The sort type is passed in as it stands now, before the tap, so the prepared rows are in
        // an order that is out of date by the time they are applied.
        PreparedProfit prepared = ProductProfitStatsController::prepare(stats, true, profit.sortType());
        profit.tapColumn(3);
        profit.apply(std::move(prepared));
        // A single tap means upwards: 100, 200, 300, hence "an", "Ăn", "Bo". The names would come
        // out otherwise if apply() took the prepared order as it was.
        QCOMPARE(profit.sortType(), SortProfitType::revenueAsc);
        QCOMPARE(profitNames(profit.windowShownRows()), (QStringList{"an", "Ăn", "Bo"}));
        // The table's rows are ranked by their place in the order shown.
        GadgetListModelBase* table = profit.windowShownRowsModel();
        QCOMPARE(table->rowCount(), 3);
        // The last row is "Bo", whose id is 1 and whose place is 3. The first cell reads "3", so
        // it is the place and not the id.
        const auto cells =
            table->data(table->index(2), GadgetListModelBase::ModelDataRole).value<TableRowModel>().cells;
        QCOMPARE(cells.at(0), QStringLiteral("3"));
        QCOMPARE(cells.at(1), QStringLiteral("Bo"));
    }

    void anEmptyProfitAnswerKeepsItsTotals_data() { test::layouts(); }
    void anEmptyProfitAnswerKeepsItsTotals() {
        QFETCH(bool, tablet);
        // An answer with no lines and a total revenue of 0, which replaces the default of 600.
        page->server.on("GET", ReportUrl::productProfit,
                        test::FakeReply::json(200, test::accepted(profitAnswer(QJsonArray{}, 0))));
        auto* profit = startSettled(new ProductProfitStatsController(servicesFor(tablet)));
        QVERIFY(profit->hasStats());
        QVERIFY(profit->windowShownRows().isEmpty());
        QVERIFY(profit->shownRows().isEmpty());
        // Only the phone shows a total for an empty answer. Its revenue of 0 reads as "no data",
        // in the same way as on the home charts.
        QCOMPARE(profit->hasTotal(), !tablet);
        if (!tablet)
            QCOMPARE(profit_table::item(*profit->total()).revenue, QStringLiteral("home_chartNoData"));
        // A refusal leaves everything as it was.
        page->server.on("GET", ReportUrl::productProfit, test::FakeReply::json(200, test::refused("x")));
        profit->search();
        settle(profit);
        QVERIFY(profit->hasStats());
        QCOMPARE(profit->hasTotal(), !tablet);
    }

    // ---- the page --------------------------------------------------------------------------------

    void tabsByDevice_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QStringList>("labels");
        // The phone has a tab for the invoices that the tablet does not, so the inventory is the
        // fourth tab on one and the third on the other.
        QTest::newRow("phone") << false
                               << QStringList{"home_homeFinance", "home_homeBill", "HOME_INVOICE",
                                              "REPORT_INVENTORY_COMMON_STATS_TITLE"};
        QTest::newRow("tablet") << true
                                << QStringList{"home_homeFinance", "home_homeBill",
                                               "REPORT_INVENTORY_COMMON_STATS_TITLE"};
    }
    void tabsByDevice() {
        QFETCH(bool, tablet);
        QFETCH(QStringList, labels);
        auto* report = new ReportPageController(servicesFor(tablet));
        // The tabs are built by starting the controller and not by its constructor, so nothing may
        // read them before start().
        QVERIFY(!report->isInitTabs());
        page->start(report);
        QVERIFY(report->isInitTabs());
        QCOMPARE(report->currentTab(), 0);
        QStringList seen;
        for (const QVariant& tab : report->tabs())
            seen.append(tab.toMap().value("label").toString());
        QCOMPARE(seen, labels);
        QCOMPARE(report->title(), QStringLiteral("report_title"));
        // Nothing is checked after this. It lets the revenue load finish before cleanup() closes
        // the pages.
        settle(report->line());
    }

    void theStoresNameForTheReportIsTheTitle() {
        DisplayConfigModel entry;
        entry.code = QStringLiteral("REPORT");
        entry.displayName = QStringLiteral("Thống kê");
        entry.active = true;
        // Awaited before the controller is made, so the store's name is in place when the title is
        // read. Without such an entry the title is "report_title", as in the test above.
        test::await(page->appInfor.updateDisplayConfig({entry}));
        auto* report = page->start(new ReportPageController(servicesFor(true)));
        QCOMPARE(report->title(), QStringLiteral("Thống kê"));
    }

    // A preset chosen on the page reloads every report and chart, and the home charts follow.
    void aPresetReloadsEveryTab() {
        auto* report = page->start(new ReportPageController(servicesFor(true)));
        settle(report->line());
        settle(report->hotSales());
        settle(report->inventory());
        QCOMPARE(report->line()->chosenPreset(), 0);
        // The paths that a change of period must ask for again, one for each of the five
        // controllers settled below.
        const QStringList paths{ReportUrl::revenue, ReportUrl::bill, ReportUrl::invoice, ReportUrl::hotSales,
                                ReportUrl::inventory};
        QMap<QString, qsizetype> before;
        // The counts are taken as a base, since each report has already loaded once or more by now
        // and only what the preset adds matters.
        for (const QString& p : paths)
            before[p] = sentTo(p).size();
        // Chosen on the line chart alone. The other four controllers follow through the range they
        // share, without being told one by one.
        report->line()->choosePreset(DateFilterManager::thisMonthIndex);
        for (BaseController* c : std::initializer_list<BaseController*>{
                 report->line(), report->flat(), report->pie(), report->hotSales(), report->inventory()})
            settle(c);
        for (const QString& p : paths) {
            // Exactly one more request for each path: none would mean that a report was left on
            // the old period, and two that the change reached it twice.
            QCOMPARE(sentTo(p).size(), before[p] + 1);
            QVERIFY2(
                sentTo(p).last().rawQuery.contains(QStringLiteral("fromDate=2024-06-01&toDate=2024-06-30")),
                qPrintable(p));
        }
        QCOMPARE(report->flat()->chosenPreset(), DateFilterManager::thisMonthIndex);
        QCOMPARE(report->filter()->filterLabel(), dates->suggestTimeFilterModels().at(2)->displayName());
        // A range picked with the date boxes has no name: no preset is chosen.
        report->line()->pickFromDate(QDate(2024, 6, 3));
        // -1 stands for "no preset". Moving the start to 3 June keeps the end at 30 June from the
        // month chosen before, and the pie chart shows both although the line chart was the one
        // changed. The boxes write the day first, unlike the queries.
        QCOMPARE(report->pie()->chosenPreset(), -1);
        QCOMPARE(report->pie()->fromText(), QStringLiteral("03/06/2024"));
        QCOMPARE(report->pie()->toText(), QStringLiteral("30/06/2024"));
        settle(report->line());
    }
};

// This test, too, has a main() of its own and needs its .moc include for the class declared above.
QTEST_MAIN(TestReportControllers)
#include "tst_report_controllers.moc"
