// The home chart block and its charts in both layouts, simple and full mode, with the figures a
// server on loopback gave. With KMT_SCREENSHOT_DIR set, each is saved as a picture.

#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_report/home_chart/chart_controller.h"
#include "kmt_feat_report/utils/money_format.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::report;

namespace {

// The tests pass this one object as both of the last two constructor arguments of ChartController,
// so a "create bill" click in the page ends in a counter that a test can compare.
class SilentHost : public QObject, public ChartHost {
public:
    // Qt Test runs each test function on the same test object, and the host is a plain member of
    // it, so the count would carry over from one test to the next. init() sets it back to 0.
    int createBills = 0;
    // The callback is dropped, neither stored nor called, so no reload can reach the charts by way
    // of this host.
    void onReportCallback(std::function<void()>) override {}
    void onCreateBill() override { ++createBills; }
};

// An object of a page that is not an item (a tooltip's popup) by its name. They
// hang off the items that declare them, so the search walks the visual tree.
QObject* homeObject(test::PageFixture& driver, const QString& name) {
    // The walk is breadth first: items are taken from the front and their children added at the
    // back, so of several objects with the same name the one nearest the window's root is met
    // first.
    QList<QQuickItem*> items{driver.window().contentItem()};
    while (!items.isEmpty()) {
        QQuickItem* item = items.takeFirst();
        // findChildren() goes down the QObject children, while childItems() further on goes down
        // the visual children. The two trees can differ in QML, for instance for delegates, so
        // both are needed. A visual item that happens to bear the name is passed over.
        for (QObject* o : item->findChildren<QObject*>(name))
            if (!qobject_cast<QQuickItem*>(o))
                return o;
        items.append(item->childItems());
    }
    // Null means that the whole visual tree was walked without a match, for instance because the
    // page is not shown yet.
    return nullptr;
}

// A missing item gives a text that names it, so a failed QCOMPARE tells which item was absent and
// the test does not stop on a null pointer. An item without a "text" property gives an empty
// string.
QString textOf(test::WindowDriver& driver, const QString& name) {
    QQuickItem* item = driver.find(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

QUrl chartUrl(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Report/home_chart/") + QLatin1String(file));
}

} // namespace

// Each test gets a new page, server, date manager and chart session from init(), with the answers
// below already in place. A test that needs other answers or stored values must set them before
// startChartBlock(), since the block loads as it starts.
class TestHomeChartPage : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    // Owned here, as is the session: the registry is given plain pointers to both, so neither may
    // be replaced in the middle of a test.
    std::unique_ptr<DateFilterManager> dates;
    std::unique_ptr<ChartSession> session;
    SilentHost host;

    // Brings up the whole block for one device kind and returns it once its three charts have
    // loaded. The services are set up first because ReportServices::from() reads them out of the
    // registry.
    ChartController* startChartBlock(bool tablet) {
        page->services(tablet);
        auto* block = page->start(new ChartController(ReportServices::from(page->registry), &host, &host));
        // A block still loading fails the test here, not at a later, less telling check.
        [&] {
            // QVERIFY leaves its function with a bare return, which does not compile in one that
            // returns a pointer; hence the void lambda. On a timeout only the lambda ends: the
            // failure is recorded and the block is still returned.
            QVERIFY(QTest::qWaitFor(
                [block] {
                    // The line chart is also asked for its running actions, so the wait covers
                    // work that goes on there after its loading flag has dropped.
                    return !block->flat()->isLoading() && !block->pie()->isLoading() &&
                           !block->line()->isLoading() && block->line()->runningActions() == 0;
                },
                kmt::test::widenedMs(5000)));
        }();
        return block;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        host.createBills = 0;
        page = std::make_unique<test::PageFixture>();
        // "Today" is pinned to 5 June 2024, the date in the answers below, so the tests do not
        // depend on the day they run. It also makes "this month" June 2024.
        page->clock.setNow(QDateTime(QDate(2024, 6, 5), QTime(10, 0)));
        page->appInfor.lastCompany.id = 2001;
        dates = std::make_unique<DateFilterManager>(page->clock, &page->registry);
        page->registry.put(dates.get());
        dates->init();
        session = std::make_unique<ChartSession>(&page->registry);
        page->registry.put(session.get());
        // The fields that the bill, invoice, product and stock answers have in common. It holds no
        // count at all, so sent on its own it is a valid answer without figures.
        const QJsonObject head{
            {"comId", 2001}, {"fromDate", "2024-06-05"}, {"toDate", "2024-06-05"}, {"createTime", "x"}};
        // A QJsonObject copy is detached on its first change, so the inserts leave `head` as it
        // was for the other answers.
        QJsonObject bills = head;
        bills.insert("allCount", 1500);
        bills.insert("processingCount", 12);
        QJsonObject invoices = head;
        // The first element is spelled out as std::pair because the type of the list is deduced
        // from it; the bare braces after it could not be deduced. The three states add up to the
        // total: 2 + 3 + 3 = 8.
        for (const auto& [k, v] :
             {std::pair{"newCount", 2}, {"processingCount", 3}, {"doneCount", 3}, {"allCount", 8}})
            invoices.insert(QLatin1String(k), v);
        // The two hours add up to the totals: 1000000 + 1500000 = 2500000 of revenue and 200000 -
        // 200000 = 0 of profit. The zero is deliberate, as a total of 0 is shown as "no data".
        const QJsonObject revenue{
            {"type", 3},
            {"revenue", 2500000},
            {"profit", 0},
            {"detail",
             QJsonArray{QJsonObject{{"fromDate", "09:00:00"}, {"revenue", 1000000}, {"profit", 200000}},
                        QJsonObject{{"fromDate", "10:00:00"}, {"revenue", 1500000}, {"profit", -200000}}}}};
        // Calling on() again for the same path replaces the answer, which is how single tests
        // override these defaults.
        page->server.on("GET", ReportUrl::bill, test::FakeReply::json(200, test::accepted(bills)));
        page->server.on("GET", ReportUrl::invoice, test::FakeReply::json(200, test::accepted(invoices)));
        page->server.on("GET", ReportUrl::revenue, test::FakeReply::json(200, test::accepted(revenue)));
        page->server.on("GET", ReportUrl::revenueByProduct, test::FakeReply::json(200, test::accepted(head)));
        page->server.on("GET", ReportUrl::stock, test::FakeReply::json(200, test::accepted(head)));
    }
    // The order matters. The pages go first, while the session that holds the chart controllers
    // they show still exists; then the session, while the registry it was built with still exists;
    // then the fixture with that registry.
    void cleanup() {
        page->closePages();
        session.reset();
        page.reset();
        dates.reset();
    }

    // Qt Test calls the function with the _data suffix first and then runs the test once for each
    // row, here with the column "tablet" that QFETCH reads.
    void theBlockShowsTodaysFiguresInTheLayoutsOrder_data() { test::layouts(); }
    void theBlockShowsTodaysFiguresInTheLayoutsOrder() {
        QFETCH(bool, tablet);
        ChartController* block = startChartBlock(tablet);
        QVERIFY(page->show(chartUrl(tablet ? "HomeChartWidgetW.qml" : "HomeChartWidget.qml"), block, tablet));
        // Large counts are shortened: 1500 reads "1.5K", while the 8 invoices stay as they are.
        // Money goes by millions, so 2500000 reads "2.5Tr", and the profit of 0 reads as "no data"
        // and not as "0".
        QCOMPARE(textOf(*page, "billSimpleFigure"), QStringLiteral("1.5K"));
        QCOMPARE(textOf(*page, "invoiceSimpleTotal"), QStringLiteral("8"));
        QCOMPARE(textOf(*page, "summaryFigure_0"), QStringLiteral("2.5Tr"));
        QCOMPARE(textOf(*page, "summaryFigure_1"), QStringLiteral("home_chartNoData"));
        QCOMPARE(textOf(*page, "chartFilterLabel"), QStringLiteral("HOME_TODAY"));
        QQuickItem* bills = page->find("homeChart_1");
        QQuickItem* revenue = page->find("homeChart_2");
        QVERIFY(bills && revenue);
        // The tablet layout puts the bills above the revenue and has no third chart. On a phone
        // the order from the top is revenue, bills, then homeChart_3.
        if (tablet) {
            QVERIFY(bills->y() < revenue->y());
            QVERIFY(!page->find("homeChart_3"));
        } else {
            QVERIFY(revenue->y() < bills->y());
            QVERIFY(bills->y() < page->find("homeChart_3")->y());
        }
        KMT_CLICK(*page, "billCreateSimple");
        QCOMPARE(host.createBills, 1);
        KMT_CLICK(*page, "summaryItem_0");
        // The tip may come up some time after the click, so both its existence and its visibility
        // are polled. The first half of the condition keeps the second from reading a null item.
        QTRY_VERIFY(page->find("summaryTip_0") && page->find("summaryTip_0")->property("visible").toBool());
        // The name differs by layout, otherwise the second row would write over the picture of the
        // first.
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("home_charts_tablet") : QStringLiteral("home_charts_phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The totals' names stay on one line beside their icon inside their half of a narrow block:
    // the name shrinks rather than pushing the icon out.
    void summaryNamesShrinkToFitANarrowBlock() {
        ChartController* block = startChartBlock(false);
        // A size is given here in place of the device flag: at 200 wide each of the two totals has
        // about 100 for its icon and name.
        QVERIFY(page->show(chartUrl("HomeChartWidget.qml"), block, QSize(200, 860)));
        for (int i = 0; i < 2; ++i) {
            const QString index = QString::number(i);
            QQuickItem* head = page->find(QStringLiteral("summaryHead_") + index);
            QQuickItem* item = page->find(QStringLiteral("summaryItem_") + index);
            QVERIFY(head && item);
            QVERIFY2(head->width() <= item->width(),
                     qPrintable(QStringLiteral("%1 > %2").arg(head->width()).arg(item->width())));
            // The width check alone would also pass if the name had wrapped to a second line, so
            // the line count is checked as well.
            QCOMPARE(page->find(QStringLiteral("summaryName_") + index)->property("lineCount").toInt(), 1);
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Without figures the bill block reads "no data" in its large type: on a phone its link to a
    // new order still stands whole inside the block.
    void theBillLinkStaysInsideWithoutFigures_data() { test::layouts(); }
    void theBillLinkStaysInsideWithoutFigures() {
        QFETCH(bool, tablet);
        // The same fields as `head` in init(), with no counts. It replaces the default bill answer
        // before the block starts and asks for it.
        const QJsonObject empty{
            {"comId", 2001}, {"fromDate", "2024-06-05"}, {"toDate", "2024-06-05"}, {"createTime", "x"}};
        page->server.on("GET", ReportUrl::bill, test::FakeReply::json(200, test::accepted(empty)));
        ChartController* block = startChartBlock(tablet);
        QVERIFY(page->show(chartUrl(tablet ? "HomeChartWidgetW.qml" : "HomeChartWidget.qml"), block, tablet));
        QCOMPARE(textOf(*page, "billSimpleFigure"), QStringLiteral("home_chartNoData"));
        QQuickItem* link = page->find("billCreateSimple");
        QQuickItem* chart = page->find("homeChart_1");
        QVERIFY(link && chart);
        // The link and the chart have different parents, so their own x values cannot be compared;
        // both boxes are mapped to the scene first. The half pixel allowed below absorbs rounding
        // in the layout.
        const QRectF linkBox = link->mapRectToScene(QRectF(0, 0, link->width(), link->height()));
        const QRectF chartBox = chart->mapRectToScene(QRectF(0, 0, chart->width(), chart->height()));
        QVERIFY2(linkBox.right() <= chartBox.right() + 0.5,
                 qPrintable(QStringLiteral("link ends at %1, its block at %2")
                                .arg(linkBox.right())
                                .arg(chartBox.right())));
        // The figure's text keeps to its own room, clear of "(Tổng số)" after it.
        QQuickItem* figure = page->find("billSimpleFigure");
        QQuickItem* unit = page->find("billSimpleUnit");
        QVERIFY(figure && unit);
        // contentWidth is what the text really paints and may be larger than the width of the
        // item. Comparing only the item's edges would miss text that spills over the unit beside
        // it.
        QVERIFY2(figure->property("contentWidth").toReal() <= figure->width() + 0.5,
                 qPrintable(QStringLiteral("the figure draws %1 wide in %2")
                                .arg(figure->property("contentWidth").toReal())
                                .arg(figure->width())));
        // The right edge of the figure against the left edge of the unit, again in scene
        // coordinates.
        QVERIFY(figure->mapToScene(QPointF(figure->width(), 0)).x() <=
                unit->mapToScene(QPointF(0, 0)).x() + 0.5);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A count laid out first in a block too narrow for it (a window coming up, a rotation) reads
    // whole once the block has its room, not as the "…" it showed meanwhile.
    void aCountReadsWholeOnceItHasRoom_data() { test::layouts(); }
    void aCountReadsWholeOnceItHasRoom() {
        QFETCH(bool, tablet);
        QJsonObject bills{{"comId", 2001},     {"fromDate", "2024-06-05"}, {"toDate", "2024-06-05"},
                          {"createTime", "x"}, {"allCount", 57},           {"processingCount", 3}};
        page->server.on("GET", ReportUrl::bill, test::FakeReply::json(200, test::accepted(bills)));
        ChartController* block = startChartBlock(tablet);
        // At 60 wide the count has too little room. The "text" property still reads "57" at that
        // size, since eliding changes what is painted and not the property, so the later check has
        // to look at "truncated".
        QQuickItem* shown = page->show(chartUrl(tablet ? "HomeChartWidgetW.qml" : "HomeChartWidget.qml"),
                                       block, QSize(60, 860));
        QVERIFY(shown);
        QCOMPARE(textOf(*page, "billSimpleFigure"), QStringLiteral("57"));
        // The window and the shown item are both given the new size, so the block gets its room
        // without relying on the item to follow the window.
        page->window().resize(test::sizeOf(tablet));
        shown->setSize(test::sizeOf(tablet));
        // There is no signal to wait for here, so the event loop gets a fixed time to lay the text
        // out again.
        QTest::qWait(200);
        QQuickItem* figure = page->find("billSimpleFigure");
        QVERIFY(figure);
        QVERIFY2(!figure->property("truncated").toBool(),
                 qPrintable(QStringLiteral("\"57\" elided to %1 of its %2")
                                .arg(figure->width())
                                .arg(figure->implicitWidth())));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The charts share one range for the run: only a range picked in the sheet moves it; a
    // dismissed sheet and "Bỏ lọc" leave it as it was.
    void theFilterButtonTakesOnlyAPickedRange_data() {
        QTest::addColumn<int>("answer"); // 0 dismissed, 1 reset, 2 this month picked
        QTest::newRow("dismissed") << 0;
        QTest::newRow("reset") << 1;
        QTest::newRow("picked") << 2;
    }
    void theFilterButtonTakesOnlyAPickedRange() {
        QFETCH(int, answer);
        const QUrl blank(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"));
        // A blank page with a plain BaseController takes the place of the date sheet. The button
        // can open its route as usual, and the test then gives the sheet's answer itself through
        // navigator.back().
        page->navigator.addRoutes(
            {{QString(route_names::dateFilter),
              blank,
              {},
              [](Registry&, const QVariantMap&) -> BaseController* { return new BaseController(); }}});
        ChartController* block = startChartBlock(false);
        QVERIFY(page->show(chartUrl("HomeChartWidget.qml"), block, false));
        auto* shared = page->registry.find<SharedDateFilter>();
        QVERIFY(shared);
        DateFilterModel* before = shared->model();
        // value() gives null for an index outside the list, which the check below catches. That
        // check also makes sure the month is not the current range already, or the "picked" row
        // would pass without any change.
        DateFilterModel* thisMonth =
            dates->suggestTimeFilterModels().value(DateFilterManager::thisMonthIndex);
        QVERIFY(thisMonth && thisMonth != before);

        KMT_CLICK(*page, "chartFilterButton");
        // The sheet must be the current route before back() is called, otherwise the answer would
        // not be given on its behalf.
        QTRY_COMPARE(page->navigator.currentRoute(), QString(route_names::dateFilter));
        QVariantMap result;
        if (answer == 1)
            result.insert(QLatin1String(DateFilterManager::resultKey),
                          QString(QLatin1String(DateFilterManager::resetResult)));
        else if (answer == 2)
            result.insert(QLatin1String(DateFilterManager::resultKey), QVariant::fromValue(thisMonth));
        // A dismissed sheet returns an invalid QVariant and not an empty map. Reset returns a
        // marker string under resultKey, and a pick returns the pointer to the model under that
        // same key.
        page->navigator.back(answer == 0 ? QVariant() : QVariant(result));

        // A change can be polled for, but the absence of one cannot: the other two answers get 50
        // ms to do harm before the range is compared. The models are compared by pointer, so the
        // shared filter must hold the very model that was picked.
        if (answer == 2)
            QTRY_COMPARE(shared->model(), thisMonth);
        else {
            QTest::qWait(50);
            QCOMPARE(shared->model(), before);
            QCOMPARE(textOf(*page, "chartFilterLabel"), QStringLiteral("HOME_TODAY"));
        }
    }
    void aStoredOrderMovesTheInvoicesUp() {
        // Stored and awaited before the block starts. The phone's default from the top is 2, 1, 3;
        // with this entry it becomes 3, 2, 1.
        test::await(
            page->appBox.put(QStringLiteral("key_chart_order"),
                             QStringLiteral(R"({"key_pie_chart":3,"key_line_chart":2,"key_flat_chart":1})")));
        ChartController* block = startChartBlock(false);
        QVERIFY(page->show(chartUrl("HomeChartWidget.qml"), block, false));
        QVERIFY(page->find("homeChart_3")->y() < page->find("homeChart_2")->y());
        QVERIFY(page->find("homeChart_2")->y() < page->find("homeChart_1")->y());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theChartsInFullMode_data() { test::layouts(); }
    void theChartsInFullMode() {
        QFETCH(bool, tablet);
        ChartController* block = startChartBlock(tablet);
        // The charts live in the run's session; closing the pages closes the block only.
        FlatChartController* flat = block->flat();
        PieChartController* pie = block->pie();
        LineChartController* line = block->line();
        // Each chart is shown as a page of its own, with simpleMode turned off as an initial
        // property. Once the first closePages() below has run, `block` must not be used any more,
        // only the three pointers taken from it.
        QVERIFY(page->show(chartUrl("HomeBillChart.qml"), flat, tablet, {{"simpleMode", false}}));
        // Figure 0 is allCount, 1500, and figure 1 is processingCount, which at 12 is too small to
        // be shortened.
        QCOMPARE(textOf(*page, "billFigure_0"), QStringLiteral("1.5K"));
        QCOMPARE(textOf(*page, "billFigure_1"), QStringLiteral("12"));
        QVERIFY(page->find("billCreateFullButton"));
        KMT_SCREENSHOT(*page, QStringLiteral("bill_chart_full"));
        page->closePages();

        QVERIFY(page->show(chartUrl("HomePieChartWrapper.qml"), pie, tablet, {{"simpleMode", false}}));
        QCOMPARE(textOf(*page, "invoiceHoleTotal"), QStringLiteral("8"));
        QVERIFY(page->find("invoiceDoughnut"));
        // The doughnut keeps its height in the card, whatever room the card has left.
        QCOMPARE(page->find("invoiceDoughnutArea")->height(), 400.0);
        // A tapped slice tells its state and count.
        QVERIFY(
            QMetaObject::invokeMethod(homeObject(*page, "invoiceSliceTip"), "revealSlice", Q_ARG(int, 1)));
        // The tip is not a visual item, so find() would not do; homeObject() looks it up again on
        // each poll.
        QTRY_VERIFY(homeObject(*page, "invoiceSliceTip")->property("visible").toBool());
        // The expected text is built from the controller's own slice. A missing count becomes -1,
        // which no count in the answer equals.
        QCOMPARE(homeObject(*page, "invoiceSliceTip")->property("text").toString(),
                 pie->invoices().at(1).x + QStringLiteral(": %1").arg(pie->invoices().at(1).y.value_or(-1)));
        KMT_SCREENSHOT(*page, QStringLiteral("invoice_chart_full"));
        page->closePages();

        QVERIFY(page->show(chartUrl("HomeLineChart.qml"), line, tablet, {{"simpleMode", false}}));
        QVERIFY(page->find("revenueLines")->isVisible());
        // One point for each entry in the answer's "detail", 09:00 and 10:00.
        QCOMPARE(line->revenue().size(), 2);
        // Each line in the colour of its total.
        QCOMPARE(page->find("homeLineChart")->property("revenueLineColor").value<QColor>(),
                 line->summaryData().at(0).color.value_or(QColor()));
        QCOMPARE(page->find("homeLineChart")->property("profitLineColor").value<QColor>(),
                 line->summaryData().at(1).color.value_or(QColor()));
        // A tapped point tells its period and the full amount.
        QVERIFY(QMetaObject::invokeMethod(homeObject(*page, "revenuePointTip"), "revealPoint", Q_ARG(int, 0),
                                          Q_ARG(double, 1.2)));
        QTRY_VERIFY(homeObject(*page, "revenuePointTip")->property("visible").toBool());
        QVERIFY(homeObject(*page, "revenuePointTip")
                    ->property("text")
                    .toString()
                    .endsWith(MoneyFormatForNullableType::toFullMoneyFormat(line->revenue().at(1).yValue)));
        KMT_SCREENSHOT(*page, QStringLiteral("revenue_chart_full"));
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// Defines main(), so this test is an executable of its own. The .moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestHomeChartPage)
#include "tst_home_chart_page.moc"
