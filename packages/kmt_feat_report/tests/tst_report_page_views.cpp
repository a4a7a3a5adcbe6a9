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
#include "support/window_driver.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <algorithm>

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

// A card's corner radius and its shadow's colour (invalid without a shadow).
struct CardLook {
    qreal radius = -1;
    QColor shadow;
};
CardLook cardLook(QQuickItem* card) {
    CardLook look;
    if (!card)
        return look;
    for (QQuickItem* part : card->childItems()) {
        if (part->objectName() == QLatin1String("cardBox"))
            look.radius = part->property("radius").toReal();
        else if (part->objectName() == QLatin1String("cardShadow") && !look.shadow.isValid())
            look.shadow =
                qvariant_cast<QObject*>(part->property("border"))->property("color").value<QColor>();
    }
    return look;
}

// One text the chart drew, where it stands in the chart.
struct DrawnText {
    QString text;
    QRectF rect;
};

// The texts a chart drew, left to right then top to bottom: the visible texts of the chart's own
// scene that `where` keeps (given each one's place and the plot area). This is what the chart
// paints, after it cut or hid what did not fit.
template <typename Where>
QList<DrawnText> chartTexts(QQuickItem* chart, Where where) {
    QList<DrawnText> out;
    auto* scene = chart ? chart->findChild<QGraphicsScene*>() : nullptr;
    if (!scene)
        return out;
    const QRectF plot = chart->property("plotArea").toRectF();
    for (QGraphicsItem* item : scene->items()) {
        auto* label = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (!label || !label->isVisible())
            continue;
        const QString text = label->toPlainText().remove(QChar(0x200B));
        const QRectF rect = label->sceneBoundingRect();
        if (!text.isEmpty() && where(rect, plot))
            out.append({text, rect});
    }
    std::sort(out.begin(), out.end(), [](const DrawnText& a, const DrawnText& b) {
        return a.rect.left() != b.rect.left() ? a.rect.left() < b.rect.left() : a.rect.top() < b.rect.top();
    });
    return out;
}

// The labels under the plot, the legend's series names left out.
QList<DrawnText> periodLabelsDrawn(QQuickItem* chart, const QStringList& legend) {
    QList<DrawnText> out =
        chartTexts(chart, [](QRectF rect, QRectF plot) { return rect.top() >= plot.bottom() - 1; });
    out.removeIf([&](const DrawnText& t) { return legend.contains(t.text); });
    return out;
}

// The labels left of the plot (the value axis), as texts.
QStringList valueLabelsDrawn(QQuickItem* chart) {
    QStringList out;
    for (const DrawnText& t : chartTexts(chart, [](QRectF rect, QRectF plot) {
             return rect.right() <= plot.left() + 1 && rect.top() < plot.bottom();
         }))
        out.append(t.text);
    return out;
}

// Why the drawn labels do not read: a label that is no period (cut), two that overlap, one
// outside the chart, or fewer than `least`. Empty when every label reads whole.
QString unreadable(const QList<DrawnText>& drawn, const QStringList& periods, qreal chartWidth, int least) {
    if (drawn.size() < least)
        return QStringLiteral("%1 labels drawn, %2 wanted").arg(drawn.size()).arg(least);
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        if (!periods.contains(drawn[i].text))
            return QStringLiteral("label \"%1\" is no period").arg(drawn[i].text);
        if (drawn[i].rect.left() < 0 || drawn[i].rect.right() > chartWidth)
            return QStringLiteral("label \"%1\" leaves the chart").arg(drawn[i].text);
        if (i > 0 && drawn[i].rect.left() < drawn[i - 1].rect.right())
            return QStringLiteral("\"%1\" overlaps \"%2\"").arg(drawn[i - 1].text, drawn[i].text);
    }
    return {};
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

    // A report card's period choice on a narrow card: the box takes half the row (200 at most), so
    // the chosen preset reads whole where a quarter of the row cut it ("Hôm...", "Thá...").
    void aNarrowCardsPeriodChoiceReadsWhole_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("chosen");
        QTest::newRow("narrow, this month") << 360 << 1;
        QTest::newRow("narrow, today") << 360 << 0;
        QTest::newRow("wide, this month") << 900 << 1;
    }
    void aNarrowCardsPeriodChoiceReadsWhole() {
        QFETCH(int, width);
        QFETCH(int, chosen);
        page->window().resize(QSize(width + 40, 300));
        page->window().show();
        auto* row = qobject_cast<QQuickItem*>(page->loadText(QByteArrayLiteral(R"(
import QtQuick
import Kmt.Feat.Report
ReportCardTitle {
    objectName: "periodTitle"
    title: "Doanh thu"
    hint: "report_statistics_by"
    items: ["Hôm nay", "Tháng này", "7 ngày trước"]
}
)"),
                                                             {{"width", width}, {"chosen", chosen}}));
        QVERIFY(row);
        row->setParentItem(page->window().contentItem());
        QQuickItem* box = page->find(QStringLiteral("periodTitleChoice"))->parentItem();
        QVERIFY(box);
        QVERIFY(box->width() <= 200.5);
        QTRY_COMPARE(test::notWhole(box, row), QString());
        QVERIFY(box->mapToScene(QPointF(box->width(), 0)).x() <=
                row->mapToScene(QPointF(row->width(), 0)).x() + 0.5);
        KMT_VERIFY_QML_CLEAN(*page);
    }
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
        // The tab bar and the report cards: corners of 4 over a shadow in the shared blue.
        for (const char* card : {"reportTabCard", "reportRevenueProfit", "reportHotSalesCard"}) {
            QCOMPARE(cardLook(page->find(QLatin1String(card))).radius, 4.0);
            QCOMPARE(cardLook(page->find(QLatin1String(card))).shadow, AppColors::primary());
        }
        // The way to the profit report ends in the back arrow.
        QCOMPARE(page->find("reportDetailIcon")->property("name").toString(), QStringLiteral("arrow_back"));
        KMT_SCREENSHOT(*page, QStringLiteral("report_finance_tablet"));
        // Bills and invoices.
        KMT_CLICK(*page, "reportTab_1");
        KMT_WAIT_FOR_ITEM(*page, "reportInvoiceDoughnut");
        QCOMPARE(shownText(*page, "billCardsValue_0"), QStringLiteral("2.5K"));
        for (const char* card : {"reportBill", "reportInvoice"}) {
            QCOMPARE(cardLook(page->find(QLatin1String(card))).radius, 4.0);
            QCOMPARE(cardLook(page->find(QLatin1String(card))).shadow, AppColors::primary());
        }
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
        // On phones the tab bar stands bare.
        QVERIFY(!cardLook(page->find("reportTabCard")).shadow.isValid());
        KMT_WAIT_FOR_ITEM(*page, "hotSalesPage");
        // The best sellers stand on a card of their own below the revenue chart's.
        QQuickItem* salesCard = page->find("hotSalesCard");
        QVERIFY(salesCard && salesCard->isAncestorOf(page->find("hotSalesPage")));
        QVERIFY(cardLook(salesCard).shadow.isValid());
        QVERIFY(!salesCard->isAncestorOf(page->find("homeLineChart")));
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
        if (!tablet) {
            // A divider between two entries, none after the last one loaded.
            QVERIFY(page->find("inventoryDivider_4")->isVisible());
            QVERIFY(!page->find("inventoryDivider_5")->isVisible());
        }
        // A pull-up past the end asks page 3, whose row follows the others.
        QVERIFY(test::pullUp(page->find(tablet ? QStringLiteral("inventoryTableList")
                                               : QStringLiteral("inventoryPhoneList"))));
        QTRY_VERIFY(pagesAsked().size() >= 4);
        QCOMPARE(pagesAsked().mid(0, 4), (QStringList{"0", "1", "2", "3"}));
        KMT_WAIT_FOR_ITEM(*page, row + "6");
        // The entry that was last is followed by the next page's: now a divider stands under it.
        if (!tablet)
            QTRY_VERIFY(page->find("inventoryDivider_5")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The revenue curves' periods under the plot, through "/report": each label drawn reads
    // whole and stands clear of its neighbours; where the width does not hold them all, fewer
    // are written, spread over the range.
    void periodLabelsReadWhole_data() {
        test::layoutColumns();
        // The range chosen (a preset; -1 leaves today's), which sets how the points are grouped.
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("fromDates");
        QTest::addColumn<QStringList>("periods");
        QTest::addColumn<int>("least");
        const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        QStringList days, dayLabels, hours, hourLabels, months, monthLabels, longRange, longLabels;
        for (int d = 1; d <= 31; ++d) {
            days.append(QStringLiteral("2024-05-%1 00:00:00").arg(two(d)));
            dayLabels.append(two(d));
        }
        for (int h = 0; h < 24; ++h) {
            hours.append(two(h) + QStringLiteral(":00:00"));
            hourLabels.append(two(h));
        }
        for (int m = 1; m <= 12; ++m) {
            months.append(QStringLiteral("2024-%1-01").arg(two(m)));
            monthLabels.append(two(m));
        }
        // A range longer than a month: days of the two months read alike.
        for (int d = 0; d < 45; ++d) {
            const QDate day = QDate(2024, 5, 1).addDays(d);
            longRange.append(day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
            longLabels.append(two(day.day()));
        }
        const int month = DateFilterManager::thisMonthIndex;
        const int year = 3; // "Năm nay"
        for (bool tablet : {false, true}) {
            test::layoutRow(tablet, "a month of days") << month << 2 << days << dayLabels << 5;
            test::layoutRow(tablet, "a day of hours") << -1 << 3 << hours << hourLabels << 5;
            test::layoutRow(tablet, "a year of months") << year << 1 << months << monthLabels << 5;
            test::layoutRow(tablet, "45 days") << month << 2 << longRange << longLabels << 5;
            test::layoutRow(tablet, "three days: each")
                << month << 2 << days.mid(0, 3) << dayLabels.mid(0, 3) << 3;
        }
    }
    void periodLabelsReadWhole() {
        QFETCH(bool, tablet);
        QFETCH(int, preset);
        QFETCH(int, type);
        QFETCH(QStringList, fromDates);
        QFETCH(QStringList, periods);
        QFETCH(int, least);
        QJsonArray detail;
        for (qsizetype i = 0; i < fromDates.size(); ++i)
            detail.append(QJsonObject{
                {"fromDate", fromDates[i]}, {"revenue", 100000 * (i % 5 + 1)}, {"profit", 20000}});
        page->server.on(
            "GET", ReportUrl::revenue,
            test::FakeReply::json(
                200, test::accepted(QJsonObject{
                         {"type", type}, {"revenue", 1000000}, {"profit", 200000}, {"detail", detail}})));
        QVERIFY(page->showNavigator(tablet, ReportPageRoute::route()));
        page->navigator.open(QStringLiteral("/report"));
        const QString name = tablet ? QStringLiteral("reportSplineChart") : QStringLiteral("revenueLines");
        KMT_WAIT_FOR_ITEM(*page, name);
        if (preset >= 0) {
            auto* report = qobject_cast<ReportPageController*>(
                page->find("reportPage")->property("controller").value<QObject*>());
            QVERIFY(report);
            report->line()->choosePreset(preset);
            QTRY_COMPARE(report->line()->params()->type, std::optional<int>(type));
            settled(report->line());
        }
        QQuickItem* chart = page->find(name);
        const QStringList legend = tablet ? QStringList{"report_estimated_revenue", "report_estimated_profit"}
                                          : QStringList{"home_revenue", "home_profit"};
        QTRY_COMPARE(unreadable(periodLabelsDrawn(chart, legend), periods, chart->width(), least), QString());
        // The first period is always written, under the first point.
        QCOMPARE(periodLabelsDrawn(chart, legend).first().text, periods.first());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A new range with other figures: the value axis shows the new ticks alone, none of the
    // last range's left behind.
    void valueLabelsFollowANewRange_data() { test::layouts(); }
    void valueLabelsFollowANewRange() {
        QFETCH(bool, tablet);
        QVERIFY(page->showNavigator(tablet, ReportPageRoute::route()));
        page->navigator.open(QStringLiteral("/report"));
        const QString name = tablet ? QStringLiteral("reportSplineChart") : QStringLiteral("revenueLines");
        KMT_WAIT_FOR_ITEM(*page, name);
        auto* report = qobject_cast<ReportPageController*>(
            page->find("reportPage")->property("controller").value<QObject*>());
        QVERIFY(report);
        settled(report->line());
        QQuickItem* chart = page->find(name);
        const auto ticksShown = [&] {
            QStringList labels;
            const QVariantList ticks = report->line()->axisTicks();
            for (qsizetype k = 1; k < ticks.size(); ++k)
                labels.append(ticks[k].toMap().value("label").toString());
            std::sort(labels.begin(), labels.end());
            QStringList drawn = valueLabelsDrawn(chart);
            std::sort(drawn.begin(), drawn.end());
            return drawn == labels ? QString()
                                   : drawn.join(' ') + QStringLiteral(" against ") + labels.join(' ');
        };
        QTRY_COMPARE(ticksShown(), QString());
        const QStringList before = valueLabelsDrawn(chart);
        page->server.on("GET", ReportUrl::revenue,
                        test::FakeReply::json(
                            200, test::accepted(QJsonObject{
                                     {"type", 2},
                                     {"revenue", 90000000},
                                     {"profit", 9000000},
                                     {"detail", QJsonArray{QJsonObject{{"fromDate", "2024-06-01 00:00:00"},
                                                                       {"revenue", 20000000},
                                                                       {"profit", 2000000}},
                                                           QJsonObject{{"fromDate", "2024-06-02 00:00:00"},
                                                                       {"revenue", 70000000},
                                                                       {"profit", 7000000}}}}})));
        report->line()->choosePreset(DateFilterManager::thisMonthIndex);
        QTRY_COMPARE(report->line()->revenue().size(), qsizetype(2));
        settled(report->line());
        QTRY_COMPARE(ticksShown(), QString());
        QVERIFY(valueLabelsDrawn(chart) != before);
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
        // The period's label is the text alone; only the date boxes add ":".
        QCOMPARE(shownText(*page, "profitPeriodLabel"), QStringLiteral("report_product_profit_stats_time"));
        // The outlined period choice: 200 by 42.
        QQuickItem* periodBox = page->find("profitPeriodBox");
        QVERIFY(periodBox);
        QCOMPARE(periodBox->size(), QSizeF(200, 42));
        QCOMPARE(shownText(*page, "profitFromLabel"),
                 QStringLiteral("report_product_profit_stats_from_date:"));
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
        // The lines are separated by dividers: one between two lines, none after the last.
        QVERIFY(page->find("profitDivider_0")->isVisible());
        QVERIFY(page->find("profitDivider_1")->isVisible());
        QVERIFY(!page->find("profitDivider_2")->isVisible());
        // A header's name is followed by its icon, the two placed by the header's alignment: the
        // quantity's in the middle of its cell, the profit's at its end.
        for (const char* part : {"profitHeader_1", "profitHeaderContent_1", "profitHeaderName_1",
                                 "profitHeaderIcon_1", "profitHeader_3", "profitHeaderContent_3"})
            QVERIFY2(page->find(part), part);
        const QQuickItem* quantityContent = page->find("profitHeaderContent_1");
        QCOMPARE(qRound(quantityContent->x() * 2 + quantityContent->width()),
                 qRound(page->find("profitHeader_1")->width()));
        QCOMPARE(page->find("profitHeaderIcon_1")->x(), page->find("profitHeaderName_1")->width() + 2);
        const QQuickItem* profitContent = page->find("profitHeaderContent_3");
        QCOMPARE(profitContent->x() + profitContent->width(), page->find("profitHeader_3")->width());
        KMT_CLICK(*page, "profitHeader_3");
        QTRY_COMPARE(shownText(*page, "profitItem_0Name"), QStringLiteral("an"));
        QCOMPARE(page->find("profitHeaderIcon_3")->property("name").toString(),
                 QStringLiteral("arrow_downward"));
        // The sorted header in teal, the others in black.
        QCOMPARE(shownColor(*page, "profitHeaderName_3"), AppColors::teal());
        QCOMPARE(shownColor(*page, "profitHeaderIcon_3"), AppColors::teal());
        QCOMPARE(shownColor(*page, "profitHeaderName_1"), AppColors::black());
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
