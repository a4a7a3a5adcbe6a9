// The report pages' records and table rules as plain values: the profit and inventory answers as
// read, the tablet sort and the phone header states, the table rows and totals, and the invoice
// shares.

#include "kmt_core/utils/json.h"
#include "kmt_feat_report/controller/chart_points.h"
#include "kmt_feat_report/controller/ordered_rows_model.h"
#include "kmt_feat_report/controller/report_tables.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace kmt;
using namespace kmt::report;

namespace {

// The numbers are cast to whole ones, so a fraction passed in is lost: 2.7 would become 2. All
// three get the integer kind, and id and unitName keep their defaults.
ReportProductProfitStatsDetail profitRow(const QString& name, double quantity, double revenue,
                                         double profit) {
    ReportProductProfitStatsDetail d;
    d.name = name;
    d.quantity = ReportNumber::ofInteger(qint64(quantity));
    d.revenue = ReportNumber::ofInteger(qint64(revenue));
    d.profit = ReportNumber::ofInteger(qint64(profit));
    return d;
}

// Reduces rows to their names so that an order can be compared as a short list. This works because
// the names in kTableRows differ.
QStringList namesOf(const profit_sorting::Rows& rows) {
    QStringList out;
    for (const auto& r : rows)
        out.append(r.name);
    return out;
}

// Shared by the sorting and list tests, which rely on these values. Ascending quantity gives an,
// Bo, Ăn; ascending revenue gives an, Ăn, Bo; ascending profit gives Ăn, Bo, an. Changing a number
// or the order of the rows changes the expected lists below.
const profit_sorting::Rows kTableRows = {profitRow("Bo", 5, 300, 30), profitRow("an", 2, 100, 50),
                                         profitRow("Ăn", 9, 200, -10)};

} // namespace

// The tests call the record readers and the table, sorting and chart helpers directly, with no
// server or window. They follow the data in order: JSON into records, records into a sort order,
// then into cells, footers and labels. The rows are constant and each test builds its own state,
// so the tests don't depend on the order they run in.
class TestReportTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // Integer and real quantities keep their kind through a read and a write.
    void profitNumbersKeepTheirKind() {
        // The text mixes the cases on purpose: 3 beside 3.0, a toDate with a time part, and a
        // second line without a unit. The raw bytes are kept because they are needed again after
        // parsing.
        const QByteArray text = R"({"comId":7,"fromDate":"2024-06-01","toDate":"2024-06-30T00:00:00",
            "totalQuantity":6.0,"totalRevenue":0,"totalProfit":5,
            "detail":[{"id":1,"name":"Trà","unitName":"Ly","quantity":3,"revenue":30000,"profit":10000},
                      {"id":2,"name":"Bánh","quantity":3.0,"revenue":1500.5,"profit":0}]})";
        ReportProductProfitStats stats =
            ReportProductProfitStats::fromJson(QJsonDocument::fromJson(text).object());
        // The parser reads a whole 3.0 as an integer; the answer's text tells them apart.
        stats.applyNumberKinds(text);
        QCOMPARE(stats.fromDate, QDate(2024, 6, 1));
        // The time part of toDate is dropped; only the day is kept.
        QCOMPARE(stats.toDate, QDate(2024, 6, 30));
        QCOMPARE(stats.detail.size(), 2);
        QCOMPARE(stats.detail.at(0).quantity.text(), QStringLiteral("3"));
        QCOMPARE(stats.detail.at(1).quantity.text(), QStringLiteral("3.0"));
        // A missing unit is allowed and leaves the optional empty, unlike a missing profit, which
        // makes the read fail.
        QVERIFY(!stats.detail.at(1).unitName);
        QCOMPARE(stats.totalQuantity.text(), QStringLiteral("6.0"));
        // The totals row: id -1, its name translated, no unit, the total profit as a real.
        const ReportProductProfitStatsDetail total = stats.totalRow();
        QCOMPARE(total.id, -1);
        QCOMPARE(total.name, QStringLiteral("report_product_profit_stats_total"));
        QVERIFY(!total.unitName);
        // The answer sent the total profit as the integer 5, yet the totals row shows "5.0", so
        // the kind here comes from totalRow and not from the text.
        QCOMPARE(total.profit.text(), QStringLiteral("5.0"));
        // Written back, the kinds hold.
        const QByteArray written = QJsonDocument(stats.toJson()).toJson(QJsonDocument::Compact);
        ReportProductProfitStats again =
            ReportProductProfitStats::fromJson(QJsonDocument::fromJson(written).object());
        // The kinds have to be applied again after every read, and with the bytes that this very
        // record was read from.
        again.applyNumberKinds(written);
        QCOMPARE(again.detail.at(0).quantity, stats.detail.at(0).quantity);
        QCOMPARE(again.fromDate, stats.fromDate);
        QVERIFY(written.contains("\"fromDate\":\"2024-06-01\""));
    }

    // A name that holds the key's text is no number of the line.
    void aKeyInsideANameIsNoNumber() {
        // The name imitates the quantity key followed by a real. QJsonObject writes its keys in
        // sorted order, so name comes before quantity in the text and a search that took the first
        // hit would land in the name and give "2.0".
        const QJsonObject line{
            {"id", 1}, {"name", "Trà \"quantity\":2.0"}, {"quantity", 2}, {"revenue", 1}, {"profit", 1}};
        const QJsonObject data{{"comId", 7},
                               {"fromDate", "2024-06-01"},
                               {"toDate", "2024-06-01"},
                               {"totalQuantity", 2},
                               {"totalRevenue", 1},
                               {"totalProfit", 1},
                               {"detail", QJsonArray{line}}};
        // The text is written from the same object the record is read from, so the lines of both
        // match.
        const QByteArray text = QJsonDocument(data).toJson(QJsonDocument::Compact);
        ReportProductProfitStats stats = ReportProductProfitStats::fromJson(data);
        stats.applyNumberKinds(text);
        QCOMPARE(stats.detail.first().quantity.text(), QStringLiteral("2"));
    }

    // Each row is valid JSON with one thing wrong, so the failure can only come from that. An
    // empty detail list is fine, as the first row has one; leaving the key out is not. A number
    // sent as text is refused and not converted.
    void unreadableProfitAnswersFail_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("date that is no date")
            << QByteArray(R"({"comId":7,"fromDate":"hôm qua","toDate":"2024-06-30","totalQuantity":0,
                "totalRevenue":0,"totalProfit":0,"detail":[]})");
        QTest::newRow("no detail") << QByteArray(
            R"({"comId":7,"fromDate":"2024-06-01","toDate":"2024-06-30","totalQuantity":0,"totalRevenue":0,"totalProfit":0})");
        QTest::newRow("quantity as text")
            << QByteArray(R"({"comId":7,"fromDate":"2024-06-01","toDate":"2024-06-30","totalQuantity":0,
                "totalRevenue":0,"totalProfit":0,"detail":[{"id":1,"name":"a","quantity":"3","revenue":1,"profit":1}]})");
        QTest::newRow("line without profit")
            << QByteArray(R"({"comId":7,"fromDate":"2024-06-01","toDate":"2024-06-30","totalQuantity":0,
                "totalRevenue":0,"totalProfit":0,"detail":[{"id":1,"name":"a","quantity":3,"revenue":1}]})");
    }
    void unreadableProfitAnswersFail() {
        QFETCH(QByteArray, text);
        // The texts all parse, so the exception has to come from fromJson and not from a broken
        // document.
        QVERIFY_THROWS_EXCEPTION(JsonError,
                                 ReportProductProfitStats::fromJson(QJsonDocument::fromJson(text).object()));
    }

    // The values separate cutting from its neighbours: rounding would turn 7.9 into 8, and
    // rounding down would turn -2.5 into -3. A stock of 0.4 shows "0", not the no-data text.
    void onHandIsCutTowardZero_data() {
        QTest::addColumn<double>("onHand");
        QTest::addColumn<QString>("shown");
        QTest::newRow("7.9") << 7.9 << "7";
        QTest::newRow("-2.5") << -2.5 << "-2";
        QTest::newRow("0.4") << 0.4 << "0";
        QTest::newRow("12") << 12.0 << "12";
    }
    void onHandIsCutTowardZero() {
        QFETCH(double, onHand);
        QFETCH(QString, shown);
        const QJsonObject data{
            {"comId", 7},
            {"toOnHand", 1},
            {"toValue", 2},
            {"createTime", "not a time"},
            {"detail",
             QJsonArray{QJsonObject{
                 {"id", 1}, {"code2", "SP01"}, {"name", "Cà phê"}, {"toOnHand", onHand}, {"toValue", 0}}}}};
        const ReportInventoryCommonStats stats = ReportInventoryCommonStats::fromJson(data);
        // An unreadable createTime is dropped and the rest of the answer is kept, whereas an
        // unreadable fromDate in the profit answer makes the whole read fail.
        QVERIFY(!stats.createTime);
        QVERIFY(stats.keyword.isNull());
        const TableRowModel row = inventory_table::row(0, stats.detail.first());
        // The row index starts at 0 and the first cell at 1. The value of 0 becomes the no-data
        // text, though a stock that is cut to 0 stays a number.
        QCOMPARE(row.cells, (QStringList{"1", "SP01", "Cà phê", shown, "home_chartNoData"}));
    }

    // The line lacks only code2 compared with the one in the test above, and one such line is
    // enough to fail the whole answer.
    void anInventoryLineWithoutACodeFails() {
        const QJsonObject data{
            {"comId", 7},
            {"toOnHand", 1},
            {"toValue", 2},
            {"detail", QJsonArray{QJsonObject{{"id", 1}, {"name", "a"}, {"toOnHand", 1}, {"toValue", 0}}}}};
        QVERIFY_THROWS_EXCEPTION(JsonError, ReportInventoryCommonStats::fromJson(data));
    }

    // Tablet: a column's first tap sorts it ascending, further taps alternate, another column
    // starts ascending; names compare by character code.
    void tabletColumnTapsSortAFreshCopy() {
        using S = SortProfitType;
        // The sort is a plain value: tappedColumn takes the present one and returns the next, so
        // the caller has to store the result. The columns are 0 rank, 1 name, 2 quantity, 3
        // revenue and 4 profit.
        S sort = S::none;
        QList<S> seen;
        for (int i = 0; i < 3; ++i) {
            sort = profit_sorting::tappedColumn(sort, 3);
            seen.append(sort);
        }
        // After the first tap the column only switches between the two directions; a third tap
        // does not lead back to none.
        QCOMPARE(seen, (QList<S>{S::revenueAsc, S::revenueDesc, S::revenueAsc}));
        QCOMPARE(namesOf(profit_sorting::sortWindow(kTableRows, S::revenueAsc)),
                 (QStringList{"an", "Ăn", "Bo"}));
        sort = profit_sorting::tappedColumn(sort, 1);
        QCOMPARE(sort, S::nameAsc);
        // Compared by code, "B" is 66, "a" is 97 and "Ă" is 258, so the capital comes first and
        // the accented letter last. A comparison by language rules would order them differently.
        QCOMPARE(namesOf(profit_sorting::sortWindow(kTableRows, sort)), (QStringList{"Bo", "an", "Ăn"}));
        QCOMPARE(namesOf(profit_sorting::sortWindow(kTableRows, S::nameDesc)),
                 (QStringList{"Ăn", "an", "Bo"}));
        // Profits of 50, 30 and -10, so the loss goes last.
        QCOMPARE(namesOf(profit_sorting::sortWindow(kTableRows, S::profitDesc)),
                 (QStringList{"an", "Bo", "Ăn"}));
        // The rank column does nothing; the answer's order is kept by none.
        QCOMPARE(profit_sorting::tappedColumn(S::quantityDesc, 2), S::quantityAsc);
        // Column 0 hands the present sort back unchanged, so a tap on it keeps the order on
        // screen.
        QCOMPARE(profit_sorting::tappedColumn(S::quantityDesc, 0), S::quantityDesc);
        QCOMPARE(namesOf(profit_sorting::sortWindow(kTableRows, S::none)), (QStringList{"Bo", "an", "Ăn"}));
        // The revenue column shows its arrow, the product column its default mark back.
        const auto columns = profit_table::columns(S::revenueDesc, std::nullopt);
        QCOMPARE(columns.at(3).sortIcon, QStringLiteral("down"));
        QCOMPARE(columns.at(1).sortIcon, QStringLiteral("nameDefault"));
        QCOMPARE(columns.at(2).sortIcon, QStringLiteral("default"));
        QVERIFY(!columns.at(0).tappable);
    }

    // The list shows rows[order[row]] and makes a row only when it is read; a new order starts
    // afresh.
    void anOrderedListMakesTheRowsItShows() {
        OrderedRowsModel<ProfitItemRow> model;
        QList<qsizetype> made;
        // The callback gets the row shown and the index into the source rows, and only the index
        // matters here. It notes each call in made, so the test can tell a row that was built from
        // one that was stored.
        const auto make = [&made](qsizetype, qsizetype index) {
            made.append(index);
            return profit_table::item(kTableRows.at(index));
        };
        // Row 0 shows source 2, row 1 source 0 and row 2 source 1, which gives Ăn, Bo, an.
        model.replace({2, 0, 1}, make);
        QCOMPARE(model.rowCount(), 3);
        QVERIFY(made.isEmpty());
        // Role numbers are looked up by name, so the test does not depend on how the model numbers
        // them.
        const int nameRole = model.roleNames().key("name");
        QCOMPARE(model.data(model.index(0), nameRole).toString(), QStringLiteral("Ăn"));
        QCOMPARE(model.data(model.index(0), nameRole).toString(), QStringLiteral("Ăn"));
        QCOMPARE(model.data(model.index(2), nameRole).toString(), QStringLiteral("an"));
        // Row 0 was read twice but built once, so the model keeps what it made. Row 1 has not been
        // read yet, so source 0 is absent.
        QCOMPARE(made, (QList<qsizetype>{2, 1}));
        QCOMPARE(model.get(1).value<ProfitItemRow>().name, QStringLiteral("Bo"));
        // A row past the end gives an invalid value instead of failing.
        QVERIFY(!model.get(3).isValid());

        // The new order must drop the stored rows, or row 0 would still show Ăn. The get above
        // left source 0 as the last one built, so a last entry of 1 proves that source 1 was built
        // a second time.
        model.replace({1}, make);
        QCOMPARE(model.count(), 1);
        QCOMPARE(model.data(model.index(0), nameRole).toString(), QStringLiteral("an"));
        QCOMPARE(made.last(), 1);
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    void phoneHeaderTaps() {
        QList<ProfitHeaderModel> headers = profit_sorting::initialHeaders();
        // The headers are captured by reference, so each call reads the states as the latest tap
        // left them.
        const auto states = [&headers] {
            QList<Sort> out;
            for (const auto& h : headers)
                out.append(h.sort);
            return out;
        };
        // The first header has the state nothing and keeps it through every tap, while none marks
        // a column that can be sorted but isn't at the moment.
        QCOMPARE(states(), (QList<Sort>{Sort::nothing, Sort::none, Sort::none, Sort::none}));
        // The orders are worked out once from the rows; a tap only changes the header states, and
        // activeOrder picks the list that fits them.
        const profit_sorting::PhoneOrders orders = profit_sorting::prepareOrders(kTableRows);
        // The phone has its own column numbers: 1 is quantity and 3 is profit, whereas 3 is
        // revenue on the tablet. The first tap also sorts descending here, not ascending.
        profit_sorting::tapHeader(headers, 3);
        QCOMPARE(states(), (QList<Sort>{Sort::nothing, Sort::none, Sort::none, Sort::desc}));
        QCOMPARE(namesOf(profit_sorting::activeOrder(headers, kTableRows, orders)),
                 (QStringList{"an", "Bo", "Ăn"}));
        profit_sorting::tapHeader(headers, 3);
        QCOMPARE(states(), (QList<Sort>{Sort::nothing, Sort::none, Sort::none, Sort::asc}));
        QCOMPARE(namesOf(profit_sorting::activeOrder(headers, kTableRows, orders)),
                 (QStringList{"Ăn", "Bo", "an"}));
        // Tapping another header puts the earlier one back to none, so a single column is active
        // at a time. Quantities of 9, 5 and 2 give Ăn, Bo, an.
        profit_sorting::tapHeader(headers, 1);
        QCOMPARE(states(), (QList<Sort>{Sort::nothing, Sort::desc, Sort::none, Sort::none}));
        QCOMPARE(namesOf(profit_sorting::activeOrder(headers, kTableRows, orders)),
                 (QStringList{"Ăn", "Bo", "an"}));
        // A tap on the first header clears the sort and brings back the answer's own order. On the
        // tablet the same column leaves the sort alone.
        profit_sorting::tapHeader(headers, 0);
        QCOMPARE(states(), (QList<Sort>{Sort::nothing, Sort::none, Sort::none, Sort::none}));
        QCOMPARE(namesOf(profit_sorting::activeOrder(headers, kTableRows, orders)), namesOf(kTableRows));
    }

    // One line serves both layouts: item for the phone list and row for the table. Its zero
    // revenue and its loss check that 0 turns into the no-data text while a negative amount is
    // still written out.
    void profitCellsAndTotals() {
        ReportProductProfitStatsDetail line = profitRow("Trà", 3, 0, -1500);
        line.unitName = QStringLiteral("Ly");
        const ProfitItemRow item = profit_table::item(line);
        QCOMPARE(item.unit, QStringLiteral("(Ly)"));
        QCOMPARE(item.quantity, QStringLiteral("3"));
        QCOMPARE(item.revenue, QStringLiteral("home_chartNoData"));
        // The list text ends with a space and has no currency, while the table cell below adds the
        // currency text after the same number.
        QCOMPARE(item.profit, QStringLiteral("-1,500 "));
        line.unitName = QStringLiteral("  ");
        // A unit of blanks counts as no unit, so no empty brackets are shown.
        QCOMPARE(profit_table::item(line).unit, QString());
        const TableRowModel row = profit_table::row(0, line);
        QCOMPARE(row.cells.at(0), QStringLiteral("1"));
        QCOMPARE(row.cells.at(2), QStringLiteral("3"));
        QCOMPARE(row.cells.at(4), QStringLiteral("-1,500 bills_vnd"));
        // Without a totals row: "0" under the quantity, nothing under the money.
        const auto bare = profit_table::columns(SortProfitType::none, std::nullopt);
        QCOMPARE(bare.at(0).footer, QStringLiteral("report_product_profit_stats_total"));
        QCOMPARE(bare.at(2).footer, QStringLiteral("0"));
        QCOMPARE(bare.at(3).footer, QString());
        // A totals row whose revenue is 0 shows the no-data text.
        const auto withTotal = profit_table::columns(SortProfitType::none, profitRow("t", 12, 0, 2000000));
        // The quantity footer is a plain number, while the profit footer is grouped and carries
        // the currency.
        QCOMPARE(withTotal.at(2).footer, QStringLiteral("12"));
        QCOMPARE(withTotal.at(3).footer, QStringLiteral("home_chartNoData"));
        QCOMPARE(withTotal.at(4).footer, QStringLiteral("2,000,000 bills_vnd"));
    }

    // The labels divide by all and the shown flag looks at the counts, so the two can differ. With
    // all at 0 the labels stay empty instead of dividing by zero, yet a new count of 2 still has
    // them shown. Shares are rounded one by one: 2 of 8 gives 25.00%, and three thirds add up to
    // 99.99% with no correction.
    void invoiceShares_data() {
        QTest::addColumn<QList<qint64>>("counts");
        QTest::addColumn<qint64>("all");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("shown");
        QTest::newRow("8 of 2, 3, 3")
            << QList<qint64>{2, 3, 3} << qint64(8) << QStringList{"25.00%", "37.50%", "37.50%"} << true;
        QTest::newRow("all 0") << QList<qint64>{0, 0, 0} << qint64(0) << QStringList{"", "", ""} << false;
        QTest::newRow("all 0 with new 2")
            << QList<qint64>{2, 0, 0} << qint64(0) << QStringList{"", "", ""} << true;
        QTest::newRow("a third") << QList<qint64>{1, 1, 1} << qint64(3)
                                 << QStringList{"33.33%", "33.33%", "33.33%"} << true;
    }
    void invoiceShares() {
        QFETCH(QList<qint64>, counts);
        QFETCH(qint64, all);
        QFETCH(QStringList, labels);
        QFETCH(bool, shown);
        InvoiceReportResponse summary;
        summary.newCount = counts.at(0);
        summary.processingCount = counts.at(1);
        summary.doneCount = counts.at(2);
        summary.allCount = all;
        // The helpers take an optional because a page may have no summary yet.
        const std::optional<InvoiceReportResponse> s = summary;
        // The points are made from the same summary as the labels, so each label stands beside its
        // own share.
        QCOMPARE(points::invoicePercentLabels(s, points::invoicePoints(s)), labels);
        QCOMPARE(points::invoiceLabelsShown(s), shown);
        // No summary yet: hidden, and no label.
        QVERIFY(!points::invoiceLabelsShown(std::nullopt));
    }
};

// Each test file has its own main, so the two build as separate programs.
QTEST_MAIN(TestReportTables)
#include "tst_report_tables.moc"
