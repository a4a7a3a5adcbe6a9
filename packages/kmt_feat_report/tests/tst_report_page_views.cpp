// The report page and the profit page in both layouts, with the figures a server on loopback gave:
// every tab's parts are found and show their texts, the headers sort, the chips and the presets
// reload. With KMT_SCREENSHOT_DIR set, each tab and page is saved as a picture.

#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_feat_report/controller/report_page_controllers.h"
#include "kmt_feat_report/route/route_page_report.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/paging_steps.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::report;

namespace {

QUrl reportPageUrl(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Report/report_page/") + QLatin1String(file));
}

// An object of a page that is not an item (a tooltip's popup) by its name. They
// hang off the items that declare them, so the search walks the visual tree.
QObject* reportObject(test::PageFixture& driver, const QString& name) {
    QList<QQuickItem*> items{driver.window().contentItem()};
    while (!items.isEmpty()) {
        QQuickItem* item = items.takeFirst();
        for (QObject* o : item->findChildren<QObject*>(name))
            if (!qobject_cast<QQuickItem*>(o))
                return o;
        items.append(item->childItems());
    }
    return nullptr;
}

QString shownText(test::WindowDriver& driver, const QString& name) {
    QQuickItem* item = driver.find(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

QColor shownColor(test::WindowDriver& driver, const QString& name) {
    QQuickItem* item = driver.find(name);
    return item ? item->property("color").value<QColor>() : QColor();
}

} // namespace

class TestReportPageViews : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    std::unique_ptr<DateFilterManager> dates;
    std::unique_ptr<ChartSession> session;

    ReportServices viewServices(bool tablet) {
        page->services(tablet);
        return ReportServices::from(page->registry);
    }

    static void settled(BaseController* c) { QTRY_VERIFY(!c->isLoading() && c->runningActions() == 0); }

    ReportPageController* openReport(bool tablet) {
        auto* report = page->start(new ReportPageController(viewServices(tablet)));
        for (BaseController* c : std::initializer_list<BaseController*>{
                 report->line(), report->flat(), report->pie(), report->hotSales(), report->inventory()})
            settled(c);
        return report;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        page = std::make_unique<test::PageFixture>();
        page->clock.setNow(QDateTime(QDate(2024, 6, 5), QTime(10, 0)));
        page->appInfor.lastCompany.id = 2001;
        dates = std::make_unique<DateFilterManager>(page->clock, &page->registry);
        page->registry.put(dates.get());
        dates->init();
        session = std::make_unique<ChartSession>(&page->registry);
        page->registry.put(session.get());
        const QJsonObject head{
            {"comId", 2001}, {"fromDate", "2024-06-05"}, {"toDate", "2024-06-05"}, {"createTime", "x"}};
        QJsonObject bills = head;
        bills.insert("allCount", 2500);
        bills.insert("processingCount", 12);
        QJsonObject invoices = head;
        for (const auto& [k, v] :
             {std::pair{"newCount", 2}, {"processingCount", 3}, {"doneCount", 3}, {"allCount", 8}})
            invoices.insert(QLatin1String(k), v);
        const QJsonObject revenue{
            {"type", 3},
            {"revenue", 0},
            {"profit", 700000},
            {"detail",
             QJsonArray{QJsonObject{{"fromDate", "09:00:00"}, {"revenue", 1000000}, {"profit", 200000}},
                        QJsonObject{{"fromDate", "10:00:00"}, {"revenue", 1500000}, {"profit", 500000}}}}};
        QJsonArray stock;
        for (int i = 1; i <= 4; ++i)
            stock.append(QJsonObject{{"id", i},
                                     {"code2", QStringLiteral("SP%1").arg(i)},
                                     {"name", QStringLiteral("Món %1").arg(i)},
                                     {"toOnHand", 7.9},
                                     {"toValue", 120000}});
        const QJsonArray sellers{
            QJsonObject{{"id", 1},
                        {"name", "Trà sữa"},
                        {"unitName", "Ly"},
                        {"totalAmount", 2500000},
                        {"totalQuantity", 12}},
            QJsonObject{{"id", 2}, {"name", "Bánh <mì>"}, {"totalAmount", 900000}, {"totalQuantity", 30}}};
        page->server.on("GET", ReportUrl::bill, test::FakeReply::json(200, test::accepted(bills)));
        page->server.on("GET", ReportUrl::invoice, test::FakeReply::json(200, test::accepted(invoices)));
        page->server.on("GET", ReportUrl::revenue, test::FakeReply::json(200, test::accepted(revenue)));
        page->server.on("GET", ReportUrl::hotSales,
                        test::FakeReply::json(200, test::accepted(QJsonObject{{"detail", sellers}})));
        page->server.on(
            "GET", ReportUrl::inventory,
            test::FakeReply::json(
                200, test::accepted(QJsonObject{
                         {"comId", 2001}, {"toOnHand", 31.6}, {"toValue", 480000}, {"detail", stock}})));
        // Written by hand: "3.0" stays a real only in the answer's text.
        page->server.on(
            "GET", ReportUrl::productProfit,
            test::FakeReply::raw(
                200,
                QByteArrayLiteral(
                    R"({"status":true,"reason":null,"message":[],"data":{"comId":2001,)"
                    R"("fromDate":"2024-06-05","toDate":"2024-06-05","totalQuantity":7,)"
                    R"("totalRevenue":600000,"totalProfit":80000,"detail":[)"
                    R"({"id":1,"name":"Bo","unitName":"Ly","quantity":3,"revenue":300000,"profit":30000},)"
                    R"({"id":2,"name":"an","quantity":3.0,"revenue":100000,"profit":50000},)"
                    R"({"id":3,"name":"Ăn","quantity":1,"revenue":200000,"profit":0}]}})"),
                "application/json"));
    }
    void cleanup() {
        page->closePages();
        session.reset();
        page.reset();
        dates.reset();
    }

    void tabletTabs() {
        ReportPageController* report = openReport(true);
        QVERIFY(page->show(reportPageUrl("ReportPageW.qml"), report, true));
        QCOMPARE(shownText(*page, "reportTabLabel_2"), QStringLiteral("REPORT_INVENTORY_COMMON_STATS_TITLE"));
        QVERIFY(!page->find("reportTabLabel_3"));
        // The selected tab's title in dark blue, the others in grey.
        QCOMPARE(shownColor(*page, "reportTabLabel_0"), AppColors::primaryDark());
        QCOMPARE(shownColor(*page, "reportTabLabel_1"), AppColors::tabInactive());
        // Finance: the figures (0 revenue: no data), the curves and the best sellers.
        KMT_WAIT_FOR_ITEM(*page, "reportSplineChart");
        QCOMPARE(shownText(*page, "reportFigure_0"), QStringLiteral("home_chartNoData"));
        QCOMPARE(shownText(*page, "reportFigure_1"), QStringLiteral("700K"));
        QCOMPARE(shownText(*page, "hotSalesItem_0Rank"), QStringLiteral("1"));
        QCOMPARE(shownText(*page, "hotSalesItem_1Subtitle"), QString());
        QVERIFY(page->find("hotSalesItem_1Placeholder")->isVisible());
        QCOMPARE(shownText(*page, "financeDatesFromValue"), QStringLiteral("05/06/2024"));
        KMT_CLICK(*page, "reportFigure_0");
        KMT_SCREENSHOT(*page, QStringLiteral("report_finance_tablet"));
        // Bills and invoices.
        KMT_CLICK(*page, "reportTab_1");
        KMT_WAIT_FOR_ITEM(*page, "reportInvoiceDoughnut");
        QCOMPARE(shownText(*page, "billCardsValue_0"), QStringLiteral("2.5K"));
        QCOMPARE(shownText(*page, "reportInvoiceTotal"), QStringLiteral("8"));
        QCOMPARE(shownColor(*page, "reportInvoiceTotal"), AppColors::primaryDark());
        QCOMPARE(shownColor(*page, "reportTabLabel_1"), AppColors::primaryDark());
        QCOMPARE(shownColor(*page, "reportTabLabel_0"), AppColors::tabInactive());
        QCOMPARE(report->pie()->percentLabels(), (QStringList{"25.00%", "37.50%", "37.50%"}));
        // A tapped slice tells its state, count and share.
        QVERIFY(QMetaObject::invokeMethod(reportObject(*page, "reportInvoiceSliceTip"), "revealSlice",
                                          Q_ARG(int, 2)));
        QTRY_VERIFY(reportObject(*page, "reportInvoiceSliceTip")->property("visible").toBool());
        QCOMPARE(reportObject(*page, "reportInvoiceSliceTip")->property("text").toString(),
                 report->pie()->invoices().at(2).x + QStringLiteral(": 3 (37.50%)"));
        KMT_SCREENSHOT(*page, QStringLiteral("report_bills_tablet"));
        // Inventory: figures and the table.
        KMT_CLICK(*page, "reportTab_2");
        KMT_WAIT_FOR_ITEM(*page, "inventoryTableRow_3");
        QCOMPARE(shownText(*page, "inventoryTableRow_3Cell_3"), QStringLiteral("7"));
        QCOMPARE(shownText(*page, "inventoryCardsValue_0"), QStringLiteral("480K"));
        KMT_SCREENSHOT(*page, QStringLiteral("report_inventory_tablet"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void phoneTabs() {
        ReportPageController* report = openReport(false);
        QVERIFY(page->show(reportPageUrl("ReportPage.qml"), report, false));
        QCOMPARE(shownText(*page, "reportTabLabel_2"), QStringLiteral("HOME_INVOICE"));
        KMT_WAIT_FOR_ITEM(*page, "hotSalesPage");
        QVERIFY(
            shownText(*page, "hotSalesLineName_1").contains(QStringLiteral("[] </font></b>Bánh &lt;mì&gt;")));
        // The unit in the secondary black (54 %).
        QVERIFY(shownText(*page, "hotSalesLineName_0")
                    .startsWith(QStringLiteral("<b><font color=\"%1\">[Ly] ")
                                    .arg(AppColors::textSecondary().name(QColor::HexArgb))));
        // The sales amount in teal above the quantity.
        QCOMPARE(shownColor(*page, "hotSalesLineAmount_0"), AppColors::teal());
        // The best sellers end the revenue chart: scrolled to.
        QQuickItem* financeTab = page->find("reportFinancePhoneTab");
        financeTab->setProperty("contentY", std::max(0.0, financeTab->property("contentHeight").toDouble() -
                                                              financeTab->height()));
        QVERIFY(test::atRest(page->find("hotSalesChip_1")));
        const qsizetype asked = page->server.requestsTo("GET", ReportUrl::hotSales).size();
        // The chosen chip sends nothing; the other one asks by quantity.
        KMT_CLICK(*page, "hotSalesChip_0");
        QTest::qWait(50);
        QCOMPARE(page->server.requestsTo("GET", ReportUrl::hotSales).size(), asked);
        KMT_CLICK(*page, "hotSalesChip_1");
        QTRY_COMPARE(page->server.requestsTo("GET", ReportUrl::hotSales).size(), asked + 1);
        QVERIFY(page->server.requestsTo("GET", ReportUrl::hotSales).last().rawQuery.endsWith("type=1"));
        settled(report->hotSales());
        KMT_SCREENSHOT(*page, QStringLiteral("report_finance_phone"));
        KMT_CLICK(*page, "reportTab_1");
        KMT_WAIT_FOR_ITEM(*page, "reportBillPhoneTab");
        KMT_CLICK(*page, "reportTab_2");
        KMT_WAIT_FOR_ITEM(*page, "reportInvoicePhoneTab");
        KMT_SCREENSHOT(*page, QStringLiteral("report_invoices_phone"));
        KMT_CLICK(*page, "reportTab_3");
        KMT_WAIT_FOR_ITEM(*page, "inventoryItem_3");
        QCOMPARE(shownText(*page, "inventoryItemOnHand_0"),
                 QStringLiteral("report_product_profit_stats_title_quantity: 7"));
        QCOMPARE(shownText(*page, "inventorySummaryFigure_0"), QStringLiteral("480K"));
        KMT_SCREENSHOT(*page, QStringLiteral("report_inventory_phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The inventory opened through "/report": its first page does not fill the view, so page 1
    // comes unasked; the empty page 2 ends the filling; a pull-up then asks the page after it.
    void inventoryFillsItsViewThenEachPullAsksOn_data() { test::layouts(); }
    void inventoryFillsItsViewThenEachPullAsksOn() {
        QFETCH(bool, tablet);
        const auto stockPage = [](int from, int count) {
            QJsonArray rows;
            for (int i = from; i < from + count; ++i)
                rows.append(QJsonObject{{"id", i},
                                        {"code2", QStringLiteral("SP%1").arg(i)},
                                        {"name", QStringLiteral("Món %1").arg(i)},
                                        {"toOnHand", 2},
                                        {"toValue", 1000}});
            return test::FakeReply::json(
                200, test::accepted(QJsonObject{
                         {"comId", 2001}, {"toOnHand", 31.6}, {"toValue", 480000}, {"detail", rows}}));
        };
        page->server.on("GET", ReportUrl::inventory + "?page=1", stockPage(5, 2));
        page->server.on("GET", ReportUrl::inventory + "?page=2", stockPage(0, 0));
        page->server.on("GET", ReportUrl::inventory + "?page=3", stockPage(7, 1));
        const auto pagesAsked = [this] { return test::pagesAsked(page->server, ReportUrl::inventory); };
        QVERIFY(page->showNavigator(tablet, ReportPageRoute::route()));
        page->navigator.open(QStringLiteral("/report"));
        KMT_WAIT_FOR_ITEM(*page, "reportTabBar");
        KMT_CLICK(*page, tablet ? "reportTab_2" : "reportTab_3");
        const QString row = tablet ? QStringLiteral("inventoryTableRow_") : QStringLiteral("inventoryItem_");
        KMT_WAIT_FOR_ITEM(*page, row + "5");
        QTRY_COMPARE(pagesAsked(), (QStringList{"0", "1", "2"}));
        QTest::qWait(300);
        QCOMPARE(pagesAsked(), (QStringList{"0", "1", "2"}));
        QVERIFY(!page->find(row + "6"));
        // A pull-up past the end asks page 3, whose row follows the others.
        QVERIFY(test::pullUp(page->find(tablet ? QStringLiteral("inventoryTableList")
                                               : QStringLiteral("inventoryPhoneList"))));
        QTRY_VERIFY(pagesAsked().size() >= 4);
        QCOMPARE(pagesAsked().mid(0, 4), (QStringList{"0", "1", "2", "3"}));
        KMT_WAIT_FOR_ITEM(*page, row + "6");
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Before the tabs are ready the body shows nothing.
    void theBodyWaitsForTheTabs() {
        auto* report = page->adopt(new ReportPageController(viewServices(true)));
        QVERIFY(page->show(reportPageUrl("ReportPageW.qml"), report, true));
        QVERIFY(!page->find("reportTabBar") || !page->find("reportTabBar")->isVisible());
        QVERIFY(!page->find("reportFinanceTab"));
        page->start(report);
        KMT_WAIT_FOR_ITEM(*page, "reportFinanceTab");
        settled(report->line());
        settled(report->hotSales());
        settled(report->inventory());
    }

    void tabletProfitTableSortsByItsHeaders() {
        auto* profit = page->start(new ProductProfitStatsController(viewServices(true)));
        settled(profit);
        QVERIFY(page->show(reportPageUrl("ReportProfitW.qml"), profit, true));
        KMT_WAIT_FOR_ITEM(*page, "profitTableRow_2");
        QCOMPARE(shownText(*page, "profitTableFoot_3"), QStringLiteral("600,000 bills_vnd"));
        for (int i = 0; i < 3; ++i)
            KMT_CLICK(*page, "profitTableHead_3");
        QCOMPARE(profit->sortType(), SortProfitType::revenueAsc);
        QCOMPARE(shownText(*page, "profitTableRow_0Cell_1"), QStringLiteral("an"));
        KMT_CLICK(*page, "profitTableHead_1");
        QCOMPARE(shownText(*page, "profitTableRow_0Cell_1"), QStringLiteral("Bo"));
        QCOMPARE(shownText(*page, "profitTableRow_2Cell_1"), QStringLiteral("Ăn"));
        QCOMPARE(page->find("profitTableHeadIcon_3")->property("name").toString(),
                 QStringLiteral("unfold_more"));
        QCOMPARE(shownText(*page, "profitFromValue"), QStringLiteral("05/06/2024"));
        KMT_SCREENSHOT(*page, QStringLiteral("report_profit_tablet"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // An answer without products: the tablet shows the text alone, the phone the text and the
    // totals line.
    void anEmptyProfitAnswer_data() { test::layouts(); }
    void anEmptyProfitAnswer() {
        QFETCH(bool, tablet);
        page->server.on("GET", ReportUrl::productProfit,
                        test::FakeReply::json(200, test::accepted(QJsonObject{{"comId", 2001},
                                                                              {"fromDate", "2024-06-05"},
                                                                              {"toDate", "2024-06-05"},
                                                                              {"totalQuantity", 0},
                                                                              {"totalRevenue", 0},
                                                                              {"totalProfit", 0},
                                                                              {"detail", QJsonArray{}}})));
        auto* profit = page->start(new ProductProfitStatsController(viewServices(tablet)));
        settled(profit);
        QVERIFY(
            page->show(reportPageUrl(tablet ? "ReportProfitW.qml" : "ReportProfitPage.qml"), profit, tablet));
        KMT_WAIT_FOR_ITEM(*page, "profitEmpty");
        if (tablet) {
            QVERIFY(!page->find("profitTableHeader")->isVisible());
        } else {
            KMT_WAIT_FOR_ITEM(*page, "profitTotalItem");
            QCOMPARE(shownText(*page, "profitTotalItemRevenue"), QStringLiteral("home_chartNoData"));
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void phoneProfitListSortsByItsHeaders() {
        auto* profit = page->start(new ProductProfitStatsController(viewServices(false)));
        settled(profit);
        QVERIFY(page->show(reportPageUrl("ReportProfitPage.qml"), profit, false));
        KMT_WAIT_FOR_ITEM(*page, "profitItem_2");
        QCOMPARE(shownText(*page, "profitItem_0Quantity"), QStringLiteral("3"));
        QCOMPARE(shownText(*page, "profitItem_1Quantity"), QStringLiteral("3.0"));
        QCOMPARE(shownText(*page, "profitItem_2Profit"), QStringLiteral("home_chartNoData"));
        QCOMPARE(shownText(*page, "profitTotalItemName"),
                 QStringLiteral("report_product_profit_stats_total"));
        KMT_CLICK(*page, "profitHeader_3");
        QTRY_COMPARE(shownText(*page, "profitItem_0Name"), QStringLiteral("an"));
        QCOMPARE(page->find("profitHeaderIcon_3")->property("name").toString(),
                 QStringLiteral("arrow_downward"));
        KMT_CLICK(*page, "profitHeader_1");
        QCOMPARE(profit->headers().at(3).sort, Sort::none);
        KMT_CLICK(*page, "profitHeader_0");
        QTRY_COMPARE(shownText(*page, "profitItem_0Name"), QStringLiteral("Bo"));
        KMT_SCREENSHOT(*page, QStringLiteral("report_profit_phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

QTEST_MAIN(TestReportPageViews)
#include "tst_report_page_views.moc"
