// The report query, the answers' records and their readings, the money texts and the chart
// figures as plain functions; the repository against a server on loopback (an answer that does
// not come, is cancelled or does not decode gives the empty envelope).

#include "kmt_feat_report/controller/chart_controllers.h"
#include "kmt_feat_report/controller/chart_points.h"
#include "kmt_feat_report/repository/report_answer.h"
#include "kmt_feat_report/repository/report_repository.h"
#include "kmt_feat_report/utils/money_format.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/bytes_reading.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QCborValue>
#include <QJsonArray>
#include <QTest>

#include <limits>
#include <memory>

using namespace kmt;
using namespace kmt::report;

namespace {

// One day as its own range: both dates come out as 2024-06-05 and the type stays unset. The
// expected query strings below are spelled out from these values, so changing the day or the
// default 12 breaks them.
ReportParamsRequest june5(qint64 comId = 12) {
    return ReportParamsRequest::defaultParams(comId, QDate(2024, 6, 5));
}

// The answer read as the repository reads it (from its bytes) against the same bytes read through
// QJsonDocument, the records' fromJson and applyNumberKinds (every field compared, the numbers
// read from the amounts and the numbers' kinds too).
template <typename T>
void compareReadings(const QByteArray& body, bool reads) {
    // The first reader is the reference, going through the JSON map; the second is the direct one.
    // The flag says whether the body is expected to read at all, so a row can also pin that both
    // refuse it.
    test::comparePosReadings(
        body, reads,
        [](const QByteArray& b) {
            auto out = BaseResponsePos<T>::fromJson(json::parseObject(b),
                                                    [](const QJsonObject& d) { return T::fromJson(d); });
            // The call is compiled in just for records that have applyNumberKinds; the other
            // records skip it. It takes the bytes again because the parsed map no longer tells a
            // number written 3 from one written 3.0.
            if constexpr (requires(T & t) { t.applyNumberKinds(b); }) {
                // A refusal carries "data":null and still reads, so there may be no record to
                // apply the kinds to.
                if (out.data)
                    out.data->applyNumberKinds(b);
            }
            return out;
        },
        [](const QByteArray& b) { return readReportAnswer<T>(b); });
}

// The data is spliced in as it stands, without parsing or escaping. That keeps spellings such as
// 3.0, 1e3 or a repeated key, which building the body from a QJsonObject would lose. The caller
// must pass one complete JSON value.
QByteArray envelopeText(const QByteArray& data) {
    return R"({"message":[],"reason":"","status":true,"data":)" + data + "}";
}

} // namespace

// Every test function gets its own application fixture with a loopback server. Tests of the
// repository register a reply first, then await the call and look at the envelope or at the
// request the server saw; the other tests call plain functions on values. Slots ending in _data
// fill the rows for the slot of the same name, and Qt Test runs that slot once for each row.
class TestReportRecords : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Qt Test calls this before each test function and before each data row, so the server's list
    // of requests starts empty. The checks that exactly one request arrived rely on that.
    void init() { app = std::make_unique<test::AppFixture>(); }
    // Runs after a failed check too, because QCOMPARE returns from the test function and Qt Test
    // then goes on to cleanup.
    void cleanup() { app.reset(); }

    void theDefaultQueryGoesOutWithABareType() {
        // The owner and the repository hold pointers into the fixture. As locals they are gone
        // when the test returns, before cleanup destroys what they point to.
        BaseController owner(&app->request);
        ReportRepository repository(&app->request, &owner);
        app->server.on("GET", ReportUrl::bill, test::FakeReply::json(200, test::accepted(QJsonObject{})));
        test::await(repository.getReportBill(june5()));
        const auto sent = app->server.requestsTo("GET", ReportUrl::bill);
        QCOMPARE(sent.size(), 1);
        // An unset type still goes out as a key, but with no "=" and no value. The comparison is
        // on the raw query, so the order of the keys counts as well.
        QCOMPARE(sent.first().rawQuery,
                 QStringLiteral("comId=12&fromDate=2024-06-05&toDate=2024-06-05&type"));
    }

    // The rows pin the number sent for each order: 1 for quantity and 0 for revenue.
    void theBestSellersSendTheirOrderFourth_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("query");
        QTest::newRow("by quantity: 1, though the shared query groups by day")
            << int(ProductHotSalesStatsOrder::quantityDesc)
            << "comId=12&fromDate=2024-06-05&toDate=2024-06-05&type=1";
        QTest::newRow("by revenue: 0") << int(ProductHotSalesStatsOrder::revenueDesc)
                                       << "comId=12&fromDate=2024-06-05&toDate=2024-06-05&type=0";
    }
    void theBestSellersSendTheirOrderFourth() {
        QFETCH(int, order);
        QFETCH(QString, query);
        BaseController owner(&app->request);
        ReportRepository repository(&app->request, &owner);
        app->server.on("GET", ReportUrl::hotSales, test::FakeReply::json(200, test::accepted(QJsonObject{})));
        ProductHotSalesStatsRequestParams params;
        params.params = june5();
        // A grouping the request must not send: the type in the query has to come from the order
        // set on the next line. If the shared value leaked through, the query would end in type=2,
        // which neither row expects.
        params.params.type = 2;
        params.type = ProductHotSalesStatsOrder(order);
        const auto reply = test::await(repository.getProductHotSalesStats(params));
        QCOMPARE(app->server.requestsTo("GET", ReportUrl::hotSales).first().rawQuery, query);
        QVERIFY(reply.status);
        // The accepted data is an empty object, so a missing detail list reads as an empty one and
        // not as a failure.
        QVERIFY(reply.data && reply.data->detail.isEmpty());
    }

    void aRangeBecomesServerDays() {
        // The range comes in day first, as the pickers write it, and goes out year first.
        // 01/05/2024 is 1 May, so a reading with the month first would give 2024-01-05 here.
        const auto p = ReportParamsRequest::fromRange(7, "01/05/2024", "31/05/2024");
        QCOMPARE(p.fromDate, QStringLiteral("2024-05-01"));
        QCOMPARE(p.toDate, QStringLiteral("2024-05-31"));
        QVERIFY(!p.type);
    }

    // Commas, dots and parentheses are dropped before the digits are read, so "(500)" gives 500
    // and "12.5" gives 125. A minus sign survives, inside parentheses too: "(-1,500)" gives -1500.
    void wholeNumberReading_data() {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("thousands") << QVariant("1,250") << qint64(1250);
        QTest::newRow("a loss in parentheses reads positive") << QVariant("(500)") << qint64(500);
        QTest::newRow("a minus sign stays") << QVariant("-200") << qint64(-200);
        QTest::newRow("empty") << QVariant("") << qint64(0);
        QTest::newRow("none") << QVariant() << qint64(0);
        QTest::newRow("a decimal point is dropped too") << QVariant("12.5") << qint64(125);
        QTest::newRow("a loss with its sign inside") << QVariant("(-1,500)") << qint64(-1500);
        // Sixty zeros and then "1,250", 65 characters in all. The length of the text must not
        // matter, since the zeros add nothing to the value.
        QTest::newRow("longer than a usual amount")
            << QVariant(QString(60, u'0') + QStringLiteral("1,250")) << qint64(1250);
        QTest::newRow("eighteen digits")
            << QVariant("-999,999,999,999,999,999") << qint64(-999999999999999999);
        // Exactly the top of qint64: one more would no longer fit, so the last digit must be added
        // without overflowing on the way.
        QTest::newRow("the largest whole number")
            << QVariant("9,223,372,036,854,775,807") << std::numeric_limits<qint64>::max();
    }
    void wholeNumberReading() {
        QFETCH(QVariant, text);
        QFETCH(qint64, value);
        // An invalid QVariant stands for no text at all, while QVariant("") is a text that is
        // empty. The two rows reach wholeNumber as different inputs and both give 0.
        const std::optional<QString> t =
            text.isValid() ? std::optional<QString>(text.toString()) : std::nullopt;
        QCOMPARE(reading::wholeNumber(t), value);
    }

    // A line's amounts keep the server's text, read once into their numbers, and are written back
    // as they came: an empty revenue reads as none, an empty quantity stays empty.
    void aLineKeepsItsAmountsAsSent_data() {
        QTest::addColumn<QJsonValue>("revenue");
        QTest::addColumn<QJsonValue>("quantity");
        QTest::addColumn<std::optional<QString>>("revenueText");
        QTest::addColumn<std::optional<QString>>("quantityText");
        QTest::addColumn<qint64>("revenueInt");
        QTest::newRow("thousands and a loss")
            << QJsonValue("1,250") << QJsonValue("(3)") << std::optional<QString>("1,250")
            << std::optional<QString>("(3)") << qint64(1250);
        QTest::newRow("empty texts") << QJsonValue("") << QJsonValue("") << std::optional<QString>()
                                     << std::optional<QString>("") << qint64(0);
        // Null and Undefined take different paths here: the revenue is present as null, the
        // quantity key is left out of the line.
        QTest::newRow("null and missing")
            << QJsonValue(QJsonValue::Null) << QJsonValue(QJsonValue::Undefined) << std::optional<QString>()
            << std::optional<QString>() << qint64(0);
    }
    void aLineKeepsItsAmountsAsSent() {
        QFETCH(QJsonValue, revenue);
        QFETCH(QJsonValue, quantity);
        QFETCH(std::optional<QString>, revenueText);
        QFETCH(std::optional<QString>, quantityText);
        QFETCH(qint64, revenueInt);
        QJsonObject line{{"productCode", "CF01"}};
        // An Undefined value means the key is not in the line at all, so it is not inserted.
        if (!revenue.isUndefined())
            line.insert("revenue", revenue);
        if (!quantity.isUndefined())
            line.insert("quantity", quantity);
        const auto read = RevenueByProductDetailResponse::fromJson(line);
        QCOMPARE(read.revenue.text(), revenueText);
        QCOMPARE(read.quantity.text(), quantityText);
        QCOMPARE(read.revenueInt, revenueInt);
        const QJsonObject written = read.toJson();
        // No text is written as an explicit null. QJsonObject::value gives Undefined for a key
        // that is not there, which differs from Null, so this also checks that the key is written.
        QCOMPARE(written.value("revenue"),
                 revenueText ? QJsonValue(*revenueText) : QJsonValue(QJsonValue::Null));
        QCOMPARE(written.value("quantity"),
                 quantityText ? QJsonValue(*quantityText) : QJsonValue(QJsonValue::Null));
        // Reading what was written gives an equal record. This holds for the empty revenue as
        // well: it read as none, was written as null, and null reads as none again.
        QVERIFY(fields::equal(RevenueByProductDetailResponse::fromJson(written), read));
    }

    // An amount must be a text: a number in its place fails the answer, as for any text field.
    void anAmountThatIsNoTextFailsTheAnswer() {
        // The value 1250 would be a fine amount as the text "1250"; it is the JSON type that makes
        // the reading throw.
        const QJsonObject product{{"productCode", "CF01"}, {"revenue", 1250}};
        QVERIFY_THROWS_EXCEPTION(JsonError, RevenueByProductDetailResponse::fromJson(product));
        const QJsonObject stock{{"productCode", "CF01"}, {"closingQuantity", true}};
        QVERIFY_THROWS_EXCEPTION(JsonError, StockDetailResponse::fromJson(stock));
    }

    void aProductWhoseNumberDoesNotReadFailsTheAnswer() {
        // The type is right here, a text, but the product record turns the revenue into a whole
        // number while reading and "abc" gives none. A stock line takes the same text, as the byte
        // reading rows show.
        const QJsonObject line{{"productCode", "CF01"}, {"revenue", "abc"}};
        QVERIFY_THROWS_EXCEPTION(JsonError, RevenueByProductDetailResponse::fromJson(line));
    }

    // The marks are dropped first and what is left must be a number as a whole: "12-3" gives 0,
    // not 12. Unlike the product amounts, a text that does not read gives 0 instead of an error.
    void realReading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("every dot goes") << "9.800" << 9800.0;
        QTest::newRow("not a number") << "abc" << 0.0;
        QTest::newRow("a loss") << "(12,000)" << 12000.0;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("leading zeros") << "0,001" << 1.0;
        QTest::newRow("eighteen digits") << "123,456,789,012,345,678" << 123456789012345678.0;
        // 22 digits do not fit a qint64, so the value has to be read as a double and not through a
        // whole number.
        QTest::newRow("more digits than a whole number holds")
            << "1234567890123456789012" << 1.234567890123456789012e21;
        QTest::newRow("an exponent") << "1e3" << 1000.0;
        QTest::newRow("a sign inside") << "12-3" << 0.0;
        QTest::newRow("a sign alone") << "-" << 0.0;
        QTest::newRow("nothing but marks") << "(.)" << 0.0;
    }
    void realReading() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(reading::real(text), value);
    }

    void outOfStockCountsClosingAtOrBelowZero() {
        QJsonArray details;
        // One line on each side of the limit and one on it: -3 and 0 count as out of stock, 1 does
        // not, which makes two.
        for (const char* closing : {"-3", "0", "1"})
            details.append(QJsonObject{{"productCode", "P"}, {"closingQuantity", closing}});
        const StockResponse stock = StockResponse::fromJson(
            {{"comId", 1}, {"fromDate", "2024-06-01"}, {"toDate", "2024-06-05"}, {"details", details}});
        QCOMPARE(stock.sumProductOutOfStock, 2);
        const auto lists = sorting::stockLists(stock.details);
        QCOMPARE(lists.at(2).size(), 1); // closing stock: the line of 1
        QCOMPARE(lists.at(3).size(), 2); // out of stock: -3 and 0
        // A missing details list is an empty one. The dates "a" and "b" are taken too, unlike in
        // the profit answer, where a date that does not parse fails the reading.
        QCOMPARE(StockResponse::fromJson({{"comId", 1}, {"fromDate", "a"}, {"toDate", "b"}}).details.size(),
                 0);
    }

    // A quantity past what a whole number holds keeps its sign (cut to the nearest whole number
    // held), so a vast stock is no out-of-stock line.
    void aQuantityPastTheWholeNumbersKeepsItsSign_data() {
        // The largest qint64 is about 9.2e18 and the vast rows are about 1.2e24 in size.
        // Converting such a double straight to a qint64 is undefined in C++ and could yield a
        // negative number, which would count the vast stock as out of stock. The values are
        // therefore held at the ends of the range.
        QTest::addColumn<QString>("closing");
        QTest::addColumn<qint64>("parsed");
        QTest::addColumn<int>("outOfStock");
        QTest::newRow("vast") << "1234567890123456789012345" << std::numeric_limits<qint64>::max() << 0;
        QTest::newRow("vast below zero")
            << "-1234567890123456789012345" << std::numeric_limits<qint64>::min() << 1;
        QTest::newRow("an exponent") << "1e300" << std::numeric_limits<qint64>::max() << 0;
    }
    void aQuantityPastTheWholeNumbersKeepsItsSign() {
        QFETCH(QString, closing);
        QFETCH(qint64, parsed);
        QFETCH(int, outOfStock);
        const StockResponse stock = StockResponse::fromJson(
            {{"comId", 1},
             {"fromDate", "2024-06-01"},
             {"toDate", "2024-06-05"},
             {"details", QJsonArray{QJsonObject{{"productCode", "P"}, {"closingQuantity", closing}}}}});
        // The count follows from the parsed quantity, so the sign kept here decides the next
        // check: the maximum gives 0 lines out of stock, the minimum gives 1.
        QCOMPARE(stock.details.at(0).closingQuantityParsed, parsed);
        QCOMPARE(stock.sumProductOutOfStock, outOfStock);
    }

    // A number written as digits alone past what a whole number holds is written back as a
    // number of its size, never cut to a whole number of another sign.
    void aWholeNumberPastTheRangeIsWrittenBackAsItsSize_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("written");
        QTest::addColumn<bool>("whole");
        // The literal has no exact double; the nearest one is 2 to the power 64, which ends in
        // 616. That is why the expected value differs from the one passed in by its last digit.
        QTest::newRow("past the largest") << 18446744073709551615.0 << 18446744073709551616.0 << false;
        QTest::newRow("past the smallest") << -1e19 << -1e19 << false;
        // 2 to the power 53, up to which a double counts in steps of one. It fits a qint64, so it
        // is written as a whole number.
        QTest::newRow("the largest a double counts") << 9007199254740992.0 << 9007199254740992.0 << true;
    }
    void aWholeNumberPastTheRangeIsWrittenBackAsItsSize() {
        QFETCH(double, value);
        QFETCH(double, written);
        QFETCH(bool, whole);
        // The true marks the number as written with digits alone. Even so, the first two rows must
        // come out as doubles, because their size does not fit a qint64.
        const QJsonValue out = ReportNumber(value, true).toJsonValue();
        QCOMPARE(out.toDouble(), written);
        QCOMPARE(QCborValue::fromJsonValue(out).isInteger(), whole);
    }

    void displayNameDropsNull() {
        StockDetailResponse line;
        line.productName = QStringLiteral("Trà null sữa");
        // Just the word is taken out, so the spaces on both sides of it stay and two remain in a
        // row.
        QCOMPARE(line.displayProductName(), QStringLiteral("Trà  sữa"));
        line.productName.reset();
        QCOMPARE(line.displayProductName(), QString());
    }

    // The orders compare numbers and not texts: as texts "1,000" would sort below "100", since a
    // comma comes before a digit. Each order is a list of positions in the answer's lines, hence
    // the lookups through details.at.
    void theProductSortsAreLargestFirst() {
        QJsonArray details;
        details.append(
            QJsonObject{{"productCode", "A"}, {"revenue", "100"}, {"quantity", "9"}, {"sumProfit", "(5)"}});
        details.append(
            QJsonObject{{"productCode", "B"}, {"revenue", "1,000"}, {"quantity", "1"}, {"sumProfit", "50"}});
        const auto answer = RevenueByProductResponse::fromJson(
            {{"comId", 1}, {"fromDate", "x"}, {"toDate", "y"}, {"details", details}});
        const ProductOrders orders = sorting::sortProducts(answer.details);
        QCOMPARE(answer.details.at(orders.byRevenue.first()).productCode, QStringLiteral("B"));
        QCOMPARE(answer.details.at(orders.byQuantity.first()).productCode, QStringLiteral("A"));
        QCOMPARE(answer.details.at(orders.byProfit.first()).productCode, QStringLiteral("B"));
        QCOMPARE(answer.details.at(orders.byRevenue.first()).revenueInt, 1000);
        // The lines carry no inPrice, and a missing amount stays none instead of turning into 0.
        QCOMPARE(answer.details.first().inPrice, std::nullopt);
    }

    // Each order sorts the one before it, so ties keep the earlier order's ranking; the answer's
    // lines keep the server's order.
    void equalValuesKeepTheEarlierOrdersRanking() {
        // By revenue the lines rank B 300, C 200, A 100. Sorting that by quantity puts C with 9
        // first and leaves B before A at 5 each. Sorting the server's order A, B, C instead would
        // give C,A,B.
        QJsonArray details;
        for (const auto& [code, revenue, quantity] :
             {std::tuple{"A", "100", "5"}, std::tuple{"B", "300", "5"}, std::tuple{"C", "200", "9"}})
            details.append(QJsonObject{{"productCode", code}, {"revenue", revenue}, {"quantity", quantity}});
        const auto answer = RevenueByProductResponse::fromJson(
            {{"comId", 1}, {"fromDate", "x"}, {"toDate", "y"}, {"details", details}});
        const ProductOrders orders = sorting::sortProducts(answer.details);
        // Turns an order's positions into the product codes they stand for, so that a whole
        // ranking can be compared as one text.
        const auto codes = [&answer](const LineOrder& order) {
            QStringList out;
            for (const qsizetype i : order)
                out.append(answer.details.at(i).productCode);
            return out.join(u',');
        };
        QCOMPARE(codes(orders.byRevenue), QStringLiteral("B,C,A"));
        QCOMPARE(codes(orders.byQuantity), QStringLiteral("C,B,A"));
        // No line has a discount, so all three are equal and the order by quantity comes through
        // unchanged. This needs a stable sort.
        QCOMPARE(codes(orders.byDiscount), QStringLiteral("C,B,A"));
        // The controller shows the same orders over the answer's lines.
        ProductChartController chart{ReportServices{}};
        // The answer is handed over directly, without a call to the server.
        chart.handleResponse(answer);
        QStringList shown;
        for (const auto& line : chart.byQuantity())
            shown.append(line.productCode);
        QCOMPARE(shown.join(u','), QStringLiteral("C,B,A"));
    }

    // The first period has no profit and the second no revenue, so the lines also show that either
    // may be missing.
    void aRevenueAnswerKeepsItsGroupingAndPeriods() {
        const QJsonObject data{
            {"type", 3},
            {"revenue", 1500},
            {"detail", QJsonArray{QJsonObject{{"fromDate", "09:00:00"}, {"revenue", 1000}},
                                  QJsonObject{{"fromDate", "10:00:00"}, {"profit", 20.5}}}}};
        const ReportResponse r = ReportResponse::fromJson(data);
        QCOMPARE(r.type, 3);
        QCOMPARE(r.detail.size(), 2);
        // Type 3 groups by hours, so "09:00:00" is labelled "09". With true the points carry the
        // profit: the 20.5 below is the second period's profit, as that period has no revenue to
        // take it from.
        const auto labels = points::seriesPoints(r, 3, true);
        QCOMPARE(labels.at(0).xValue, QStringLiteral("09"));
        QCOMPARE(labels.at(1).yValue, 20.5);
        // An answer without any key reads as one without periods. The bill summary in the next
        // test is stricter and throws.
        QCOMPARE(ReportResponse::fromJson({}).detail.size(), 0);
    }

    void aBillSummaryWithoutItsDatesDoesNotRead() {
        QVERIFY_THROWS_EXCEPTION(JsonError, BillReportResponse::fromJson({{"comId", 1}}));
    }

    // What reaches the chart when the call fails: the empty envelope, never an error.
    // The three large answers read straight from the reply's bytes read as through QJsonDocument:
    // the amounts' texts and numbers (digits read by hand, the rest by Qt), the profit numbers'
    // kinds as written, and the same refusals.
    void anAnswerReadFromItsBytesReadsAsThroughItsMap_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reads");
        // The amounts are further members and must bring their own leading comma; an empty text
        // gives a line with its names alone. The name holds the word null and letters past ASCII,
        // so each stock line built here tests those as well.
        const auto stockLine = [](const char* code, const QByteArray& amounts) {
            return "{\"productCode\":\"" + QByteArray(code) +
                   "\",\"productName\":\"Trà null sữa\",\"unitName\":\"Ly\"" + amounts + "}";
        };
        const QByteArray stockTop =
            R"("comId":2001,"fromDate":"2024-06-01","toDate":"2024-06-30","sumOpeningQuantity":"1,000")";
        const auto stock = [&](const QByteArray& lines) {
            return envelopeText("{" + stockTop + R"(,"details":[)" + lines + "]}");
        };
        // Line A leaves out owAmount and has an empty and a null amount; line B gives its keys in
        // another order and holds amounts that are no numbers, "12-3" and "abc". The whole answer
        // still reads, since a stock amount that is no number does not fail it.
        QTest::newRow("stock: amounts of every form")
            << "stock"
            << stock(stockLine(
                         "A",
                         R"(,"openingQuantity":"1,250","openingAmount":)"
                         "\"(500)\""
                         R"(,"iwQuantity":"9.800",)"
                         R"("iwAmount":"","owQuantity":null,"closingQuantity":"-0","closingAmount":"+5")") +
                     "," +
                     stockLine("B", R"(,"openingQuantity":" 12","openingAmount":"1e3","iwQuantity":"12-3",)"
                                    R"("iwAmount":"123456789012345678","owAmount":"1234567890123456789012",)"
                                    R"("owQuantity":)"
                                    "\"(-1,500)\""
                                    R"(,"closingQuantity":"abc","closingAmount":"0001")") +
                     "," + stockLine("C", R"(,"closingQuantity":"3")"))
            << true;
        // Amounts past the room kept in place, with letters past ASCII, or written with escapes.
        QTest::newRow("stock: amounts of any length and letter")
            << "stock"
            << stock(stockLine("A",
                               R"(,"openingQuantity":"1,234,567,890,123,456,789,012,345",)"
                               R"("openingAmount":"-9,223,372,036,854,775,807","iwQuantity":"1\u002c250",)"
                               "\"iwAmount\":\"１２\",\"owQuantity\":\"1\u00a0250\",\"owAmount\":\"(5đ)\"") +
                     "," +
                     stockLine("B",
                               R"(,"closingQuantity":"12,345,678,901,234,567,890,12","closingAmount":"7")"))
            << true;
        // The first line is complete, so the refusal comes from the second one: a bad line fails
        // the whole answer and is not skipped.
        QTest::newRow("stock: a line without its code")
            << "stock" << stock(stockLine("A", "") + R"(,{"productName":"x","closingQuantity":true})")
            << false;
        QTest::newRow("stock: an amount as a number")
            << "stock" << stock(stockLine("A", R"(,"closingQuantity":3)")) << false;
        QTest::newRow("stock: no company")
            << "stock" << envelopeText(R"({"fromDate":"a","toDate":"b","details":[]})") << false;
        // Reads although the status is false and the data null: a refusal is an answer in good
        // form, and its message and reason must come out the same from both readers.
        QTest::newRow("stock: a refusal")
            << "stock"
            << QByteArray(
                   R"({"message":[{"code":"E1","message":"Hết phiên"}],"reason":"x","status":false,"data":null})")
            << true;
        // The total "(12,000)" is put in by an ordinary literal, as it would close the raw one.
        const auto product = [](const QByteArray& lines) {
            return envelopeText(R"({"comId":1,"fromDate":"x","toDate":"y","sumProfit":)"
                                "\"(12,000)\""
                                R"(,"details":[)" +
                                lines + "]}");
        };
        // Line B names its productCode twice, first "B" and then "B2", and both readers must
        // settle on the same one. Its "(-3)" keeps the sign inside the parentheses and its "9.800"
        // loses the dot.
        QTest::newRow("products: amounts of every form")
            << "products"
            << product(R"({"productCode":"A","quantity":"","revenue":"","discountAmount":"1,000",)"
                       R"("sumProfit":)"
                       "\"(12,000)\""
                       R"(,"inPrice":"-0"},)"
                       R"({"productCode":"B","quantity":)"
                       "\"(-3)\""
                       R"(,"revenue":"9.800","productCode":"B2"})")
            << true;
        QTest::newRow("products: an amount that is no number")
            << "products" << product(R"({"productCode":"A","revenue":"abc"})") << false;
        // As a real "1e3" would be 1000, but the quantity of a product is read as a whole number
        // and the letter makes it fail.
        QTest::newRow("products: a fraction in a whole amount")
            << "products" << product(R"({"productCode":"A","quantity":"1e3"})") << false;
        QTest::newRow("products: data that is no map") << "products" << envelopeText("[1]") << false;
        // The two dates come in different forms, a day alone and a day with a time, and both must
        // read. The totals are passed in as text so that a row can choose how they are spelled.
        const auto profit = [](const QByteArray& totals, const QByteArray& lines) {
            return envelopeText(R"({"comId":7,"fromDate":"2024-06-01","toDate":"2024-06-30T00:00:00",)" +
                                totals + R"(,"totalProfit":5,"detail":[)" + lines + "]}");
        };
        // Pairs of equal value and different spelling: 3 against 3.0, 0.0 against -0.0, and 1e3
        // for a thousand. The last profit, 18446744073709551615, has digits alone but is past the
        // range of a qint64.
        QTest::newRow("profit: numbers of every kind")
            << "profit"
            << profit(R"("totalQuantity":6.0,"totalRevenue":0)",
                      // A name holding a key's text: no number of the line.
                      "{\"id\":1,\"name\":\"Trà \\\"quantity\\\":2.0\",\"unitName\":\"Ly\",\"quantity\":3,"
                      R"("revenue":30000,"profit":0.0},)"
                      R"({"id":2,"name":"Bánh","quantity":3.0,"revenue":1500.5,"profit":-0.0},)"
                      R"({"id":3,"name":"Kẹo","quantity":1e3,"revenue":-7,"profit":18446744073709551615})")
            << true;
        QTest::newRow("profit: a line without its profit")
            << "profit"
            << profit(R"("totalQuantity":1,"totalRevenue":1)",
                      R"({"id":1,"name":"a","quantity":3,"revenue":1})")
            << false;
        // The reverse of the stock and product answers: there an amount must be a text, here it
        // must be a number.
        QTest::newRow("profit: a quantity as text")
            << "profit"
            << profit(R"("totalQuantity":1,"totalRevenue":1)",
                      R"({"id":1,"name":"a","quantity":"3","revenue":1,"profit":1})")
            << false;
        QTest::newRow("profit: a date that is no date")
            << "profit"
            << envelopeText(R"({"comId":7,"fromDate":"hôm qua","toDate":"2024-06-30","totalQuantity":0,)"
                            R"("totalRevenue":0,"totalProfit":0,"detail":[]})")
            << false;
        QTest::newRow("profit: no total revenue")
            << "profit"
            << envelopeText(R"({"comId":7,"fromDate":"2024-06-01","toDate":"2024-06-30","totalQuantity":0,)"
                            R"("totalProfit":0,"detail":[]})")
            << false;
        // "1." has no digit after its point, which the JSON standard does not allow, but
        // QJsonDocument takes it. The direct reading must therefore give the same record and not a
        // refusal.
        QTest::newRow("profit: bytes only QJsonDocument reads")
            << "profit" << profit(R"("totalQuantity":1.,"totalRevenue":1)", "") << true;
        // The top part goes in before the detail list and must end with its own comma, unless it
        // is empty.
        const auto inventory = [](const QByteArray& top, const QByteArray& lines) {
            return envelopeText(R"({"comId":7,"toOnHand":12.5,"toValue":300000,)" + top + R"("detail":[)" +
                                lines + "]}");
        };
        // A quantity with a fraction, and a name with escaped quotes that must not be taken for
        // the end of the text.
        const QByteArray inventoryLine =
            "{\"id\":1,\"code2\":\"SP1\",\"name\":\"Trà \\\"đào\\\"\",\"toOnHand\":7.9,\"toValue\":0}";
        QTest::newRow("inventory: a page with every field")
            << "inventory"
            << inventory(R"("keyword":"trà","createTime":"2024-06-30T08:15:00",)",
                         inventoryLine +
                             R"(,{"id":2,"code2":"SP2","name":"Bánh","toOnHand":-2.5,"toValue":1e3})")
            << true;
        // The keyword and the time may be missing or unreadable without failing the page; the rows
        // further down show that the lines' fields and the totals may not.
        QTest::newRow("inventory: no keyword, a time that is no date")
            << "inventory" << inventory(R"("createTime":"hôm nay",)", inventoryLine) << true;
        QTest::newRow("inventory: a null keyword, a time that is no text")
            << "inventory" << inventory(R"("keyword":null,"createTime":5,)", "") << true;
        QTest::newRow("inventory: a line without its code")
            << "inventory" << inventory("", R"({"id":1,"name":"a","toOnHand":1,"toValue":1})") << false;
        QTest::newRow("inventory: a quantity as text")
            << "inventory" << inventory("", R"({"id":1,"code2":"a","name":"a","toOnHand":"1","toValue":1})")
            << false;
        QTest::newRow("inventory: a total that is no number")
            << "inventory" << envelopeText(R"({"comId":7,"toOnHand":"1","toValue":1,"detail":[]})") << false;
        // Here the list is required, whereas a stock answer without its details reads as an empty
        // one.
        QTest::newRow("inventory: no list")
            << "inventory" << envelopeText(R"({"comId":7,"toOnHand":1,"toValue":1})") << false;
        // The keyword is a number where a text belongs and is also spelled in a way just
        // QJsonDocument takes. It still reads, as an unfit keyword does not fail the page.
        QTest::newRow("inventory: bytes only QJsonDocument reads")
            << "inventory" << inventory(R"("keyword":1.,)", inventoryLine) << true;
    }

    // The report's name picks the record type at run time, since a data row cannot carry a
    // template argument. The last branch takes whatever is not matched above, so a new report
    // needs a branch of its own or it is read as a profit answer.
    void anAnswerReadFromItsBytesReadsAsThroughItsMap() {
        QFETCH(QString, report);
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        if (report == "stock")
            compareReadings<StockResponse>(body, reads);
        else if (report == "products")
            compareReadings<RevenueByProductResponse>(body, reads);
        else if (report == "inventory")
            compareReadings<ReportInventoryCommonStats>(body, reads);
        else
            compareReadings<ReportProductProfitStats>(body, reads);
    }

    // The repository reads the profit answer from its bytes: a whole number written "3.0" stays
    // a real through the loopback server, as the phone list shows it.
    void theProfitAnswerKeepsItsKindsThroughTheRepository() {
        BaseController owner(&app->request);
        ReportRepository repository(&app->request, &owner);
        // The reply is sent raw: built from a QJsonObject, the 3.0 and 6.0 would not be sure to
        // keep their point on the way out.
        app->server.on("GET", ReportUrl::productProfit,
                       test::FakeReply::raw(
                           200,
                           envelopeText(R"({"comId":7,"fromDate":"2024-06-01","toDate":"2024-06-30",)"
                                        R"("totalQuantity":6.0,"totalRevenue":0,"totalProfit":5,"detail":[)"
                                        R"({"id":1,"name":"Trà","quantity":3,"revenue":1,"profit":1},)"
                                        R"({"id":2,"name":"Bánh","quantity":3.0,"revenue":1,"profit":1}]})"),
                           "application/json"));
        const auto reply = test::await(repository.getProductProfitStats(june5()));
        QVERIFY(reply.status);
        QVERIFY(reply.data);
        QCOMPARE(reply.data->detail.size(), 2);
        // Both quantities are equal as numbers, so the check is on the texts, "3" and "3.0", which
        // show the kind that was kept.
        QCOMPARE(reply.data->detail.at(0).quantity.text(), QStringLiteral("3"));
        QCOMPARE(reply.data->detail.at(1).quantity.text(), QStringLiteral("3.0"));
        QCOMPARE(reply.data->totalQuantity.text(), QStringLiteral("6.0"));
    }

    // Four ways for a call to yield no record, which must all look the same to the caller.
    void failedCallsGiveTheEmptyEnvelope_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("a body that does not decode") << "undecodable";
        QTest::newRow("a status without an envelope") << "502";
        QTest::newRow("a required key missing") << "missing";
        QTest::newRow("cancelled") << "cancelled";
    }
    void failedCallsGiveTheEmptyEnvelope() {
        QFETCH(QString, how);
        BaseController owner(&app->request);
        ReportRepository repository(&app->request, &owner);
        // The replies differ in where the call breaks: a body that is no JSON, a body that is no
        // envelope under a 502, and a good envelope whose data has a comId but lacks other
        // required keys. The cancelled case has its reply held back by 2000 so that the cancel can
        // come first.
        if (how == "undecodable")
            app->server.on("GET", ReportUrl::invoice, test::FakeReply::raw(200, "{not json"));
        else if (how == "502")
            app->server.on("GET", ReportUrl::invoice, test::FakeReply::raw(502, "bad gateway"));
        else if (how == "missing")
            app->server.on("GET", ReportUrl::invoice,
                           test::FakeReply::json(200, test::accepted(QJsonObject{{"comId", 1}})));
        else
            app->server.on("GET", ReportUrl::invoice,
                           test::FakeReply::json(200, test::accepted(QJsonObject{}), 2000));
        // The task is kept and not awaited yet, so that the call can be cancelled while it is
        // under way.
        auto task = repository.getReportInvoice(june5());
        if (how == "cancelled") {
            // Waits until the server has seen the request. Cancelling earlier would test a call
            // that had not gone out.
            QTRY_COMPARE(app->server.requests().size(), 1);
            // The owner holds the tokens of the calls made on its behalf, and cancelling them ends
            // the call. The text given to cancel must not turn up as the envelope's reason, which
            // is checked to be empty below.
            for (const auto& token : owner.cancelTokens())
                token->cancel(QStringLiteral("Cancel by dev!!!"));
        }
        const auto reply = test::await(std::move(task));
        QVERIFY(!reply.status);
        QVERIFY(!reply.data);
        QVERIFY(reply.reason.isEmpty());
    }

    // The counterpart of the failed calls: the server did answer, so its reason reaches the
    // caller, although the status is false and there is no data in both cases.
    void aRefusalKeepsItsReason() {
        BaseController owner(&app->request);
        ReportRepository repository(&app->request, &owner);
        app->server.on("GET", ReportUrl::revenue, test::FakeReply::json(200, test::refused("no company")));
        const auto reply = test::await(repository.getRevenue(june5()));
        QVERIFY(!reply.status);
        QCOMPARE(reply.reason, QStringLiteral("no company"));
        QVERIFY(!reply.data);
    }

    // The numbers are the groupings of the revenue chart: 3 for hours, 2 for days, 1 for months.
    void typeRevenue_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("type");
        QTest::newRow("one day: hours") << QDate(2024, 5, 20) << QDate(2024, 5, 20) << 3;
        QTest::newRow("part of a month: days") << QDate(2024, 5, 1) << QDate(2024, 5, 20) << 2;
        QTest::newRow("a whole month: days") << QDate(2024, 5, 1) << QDate(2024, 5, 31) << 2;
        QTest::newRow("five months: months") << QDate(2024, 1, 1) << QDate(2024, 5, 31) << 1;
        // Twelve days in all, yet grouped by months: the length of the range alone does not
        // decide.
        QTest::newRow("across a new year: months") << QDate(2023, 12, 25) << QDate(2024, 1, 5) << 1;
        // 30 days before 10 January 2024 is 11 December 2023, another month than the range's own,
        // and these ten days are grouped by months.
        QTest::newRow("30 days before 10 January is December")
            << QDate(2024, 1, 1) << QDate(2024, 1, 10) << 1;
        // March has 31 days, so going back 30 from its last day stays in March. Though the range
        // is a single day, it is grouped by days and not by hours as 20 May is.
        QTest::newRow("30 days before 31 March is 1 March") << QDate(2024, 3, 31) << QDate(2024, 3, 31) << 2;
    }
    void typeRevenue() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, type);
        QCOMPARE(points::typeRevenue(from, to), type);
    }

    // The axis labels of each grouping: "HH", "dd", "MM"; what does not read gives an empty label.
    void periodLabels_data() {
        // Each grouping expects its own form of text: hours a time, days a date with a time,
        // months a date. The label is the part that changes from one period to the next, with its
        // leading zero.
        QTest::addColumn<QString>("fromDate");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("label");
        QTest::newRow("hours") << "14:00:00" << 3 << "14";
        QTest::newRow("days") << "2024-05-07 00:00:00" << 2 << "07";
        QTest::newRow("months") << "2024-03-01" << 1 << "03";
        QTest::newRow("no grouping reads months") << "2024-11-01" << 0 << "11";
        QTest::newRow("empty") << "" << 2 << "";
        // A date does not fit the pattern for hours, so the label is empty; the pattern is not
        // guessed from the text.
        QTest::newRow("another pattern than the grouping's") << "2024-05-07" << 3 << "";
        // What follows the pattern is not read.
        QTest::newRow("months from a date and time") << "2024-03-01 00:00:00" << 1 << "03";
        QTest::newRow("days with a fraction of a second") << "2024-05-07 00:00:00.0" << 2 << "07";
        QTest::newRow("hours with milliseconds") << "14:00:00.000" << 3 << "14";
        // The same date reads under months, but the pattern for days asks for the time as well.
        QTest::newRow("a day too short for its grouping") << "2024-05-07" << 2 << "";
    }
    void periodLabels() {
        QFETCH(QString, fromDate);
        QFETCH(int, type);
        QFETCH(QString, label);
        // The rows write 0 for no grouping, which is passed on as an empty optional.
        QCOMPARE(points::periodLabel(fromDate, type == 0 ? std::nullopt : std::optional<int>(type)), label);
    }

    // The texts are made here, while the rows are filled, so the test itself just compares two
    // strings. No translation is in effect, so keys such as home_chartNoData and bills_vnd show up
    // as they are.
    void moneyTexts_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0 shows no data") << MoneyFormat::toMoneyFormat(0) << "home_chartNoData";
        QTest::newRow("0.0 too") << MoneyFormat::toMoneyFormat(0.0) << "home_chartNoData";
        QTest::newRow("none") << MoneyFormatForNullableType::toMoneyFormat(std::nullopt)
                              << "home_chartNoData";
        QTest::newRow("negative short") << MoneyFormat::toMoneyFormat(-1500) << "-1.5K";
        // The dots are dropped as thousands marks, leaving 2500000, which is shown in millions as
        // 2.5Tr.
        QTest::newRow("text with dots")
            << MoneyFormatStrForNullableType::toMoneyFormat(QString("2.500.000")) << "2.5Tr";
        QTest::newRow("text that is no number")
            << MoneyFormatStrForNullableType::toMoneyFormat(QString("abc")) << "abc";
        QTest::newRow("empty text") << MoneyFormatStrForNullableType::toMoneyFormat(QString())
                                    << "home_chartNoData";
        // The space before the unit stays even when the unit is empty, hence the trailing space in
        // the expected text.
        QTest::newRow("full with an empty unit")
            << MoneyFormat::toFullMoneyFormat(2000000, QString()) << "2,000,000 ";
        QTest::newRow("full with the default unit")
            << MoneyFormat::toFullMoneyFormat(2000000) << "2,000,000 bills_vnd";
        // Rounding comes before the thousands marks are set: 999.6 becomes 1000 and then "1,000".
        QTest::newRow("full rounds up") << MoneyFormat::fullAmount(999.6) << "1,000";
        // Rounding to the nearest even number would give 2 here and -2 in the next row.
        QTest::newRow("half away from zero") << MoneyFormat::fullAmount(2.5) << "3";
        QTest::newRow("negative half away from zero") << MoneyFormat::fullAmount(-2.5) << "-3";
        QTest::newRow("special characters") << MoneyFormatStr::removeSpecialChar("(2.500)") << "2500";
    }
    void moneyTexts() {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    void chartPoints() {
        BillReportResponse bills;
        bills.allCount = 1500;
        const auto billPoints = points::billPoints(bills);
        // The first point is the count of all bills, and its value goes through the same short
        // money text: 1500 gives 1.5K.
        QCOMPARE(MoneyFormatForNullableType::toMoneyFormat(billPoints.at(0).yValue), QStringLiteral("1.5K"));
        bills.allCount = 0;
        QCOMPARE(MoneyFormatForNullableType::toMoneyFormat(points::billPoints(bills).at(0).yValue),
                 QStringLiteral("home_chartNoData"));
        // Without a summary the point is still there, but its value is none. On screen that shows
        // the same text as a count of 0.
        QVERIFY(!points::billPoints(std::nullopt).at(0).yValue);

        InvoiceReportResponse invoices;
        QVERIFY(!points::invoiceLabelsShown(std::nullopt));
        QVERIFY(!points::invoiceLabelsShown(invoices)); // all 0
        // Completed invoices alone do not bring up the labels; it takes a count such as newCount.
        // With 4 completed the labels stay hidden, and one new invoice shows them.
        invoices.doneCount = 4;
        QVERIFY(!points::invoiceLabelsShown(invoices)); // only the completed ones
        invoices.newCount = 1;
        QVERIFY(points::invoiceLabelsShown(invoices));
    }

    void datePickerBounds() {
        // The day is passed in instead of read from the clock, so the expected bounds do not move
        // with time.
        const QDate today(2024, 6, 5);
        using B = points::PickerBounds;
        // The bounds are the day first shown, the earliest and the latest. The from date starts on
        // its own value and may not pass the to date, 15 June.
        QCOMPARE(points::fromDateBounds("01/06/2024", "15/06/2024", today),
                 (B{QDate(2024, 6, 1), QDate(2014, 1, 1), QDate(2024, 6, 15)}));
        // With no from date the picker opens on the to date, not on today, which is five days
        // earlier.
        QCOMPARE(points::fromDateBounds("", "10/06/2024", today).initial, QDate(2024, 6, 10));
        QCOMPARE(points::fromDateBounds("", "", today), (B{today, QDate(2014, 1, 1), today}));
        // An empty from date: back to 1 January ten years before.
        QCOMPARE(points::toDateBounds("", "", today), (B{today, QDate(2014, 1, 1), QDate(2025, 1, 1)}));
        // The from date is the earliest day allowed, which keeps the range from turning round. The
        // latest is 1 January of the next year, so days after today can be chosen.
        QCOMPARE(points::toDateBounds("01/06/2024", "15/06/2024", today),
                 (B{QDate(2024, 6, 15), QDate(2024, 6, 1), QDate(2025, 1, 1)}));
    }

    void valueAxisTicksAreRoundWithCompactLabels() {
        // The range crosses zero and has uneven ends. The ticks must reach past both ends and also
        // fall on 0 and on a million, as a step of 500,000 would.
        const auto ticks = points::valueAxisTicks(-120000, 2300000);
        QVERIFY(ticks.size() >= 3);
        QVERIFY(ticks.first().value <= -120000);
        QVERIFY(ticks.last().value >= 2300000);
        QVERIFY(std::any_of(ticks.cbegin(), ticks.cend(), [](const auto& t) { return t.label == "0"; }));
        QVERIFY(std::any_of(ticks.cbegin(), ticks.cend(), [](const auto& t) { return t.label == "1Tr"; }));
        // A range without any width must still give a tick: calling first on an empty list is not
        // allowed.
        QCOMPARE(points::valueAxisTicks(0, 0).first().value, 0.0);
    }

    void chartOrderArithmetic() {
        using namespace chart_order;
        // Pairs of a key and a chart number, in the order shown. It is a list and not a map, so
        // the position of a pair carries meaning.
        const Order stored{{"key_pie_chart", 3}, {"key_line_chart", 2}, {"key_flat_chart", 1}};
        const QString text = write(stored);
        // The keys keep the list's order in the text. A QJsonObject would sort them and put
        // key_flat_chart first, and the stored order would be lost.
        QCOMPARE(text, QStringLiteral(R"({"key_pie_chart":3,"key_line_chart":2,"key_flat_chart":1})"));
        QCOMPARE(parse(text), stored);
        QVERIFY(parse("not json").isEmpty());
        bool changed = false;
        // The stored order knows three keys. Repairing keeps them in front and adds the three it
        // lacks behind them, so there are six, with key_product_chart at place 3 and key_stock at
        // the end.
        const Order full = repaired(stored, &changed);
        QVERIFY(changed);
        QCOMPARE(full.size(), 6);
        QCOMPARE(full.at(0).first, QStringLiteral("key_pie_chart"));
        QCOMPARE(full.at(3).first, QStringLiteral("key_product_chart"));
        QCOMPARE(full.at(5).first, QStringLiteral("key_stock"));
        // Repairing a complete order alters nothing. The flag is still true from the first call,
        // so the function must set it to false itself.
        repaired(full, &changed);
        QVERIFY(!changed);
        // The first list holds the order, the second the charts at hand. The pie, line and flat
        // keys stand for 3, 2 and 1, so {2, 1, 3} becomes {3, 2, 1}; the keys that stand for none
        // of these add nothing.
        QCOMPARE(apply(full, {2, 1, 3}), (QList<int>{3, 2, 1}));
        // The pie's key, with number 3, is taken out and an unknown key put in. The result then
        // leaves out chart 3, although it is at hand, and passes over the unknown key.
        Order noInvoices = full;
        noInvoices.removeAt(0);
        noInvoices.append({"key_other", 9});
        QCOMPARE(apply(noInvoices, {2, 1, 3}), (QList<int>{2, 1}));
        QCOMPARE(of({3, 2, 1}), stored);
        // Dropping: positions before the move.
        QCOMPARE(moved({2, 1, 3}, 2, 0), (QList<int>{3, 2, 1}));
        // Place 3 is past the last item, counted while the 2 is still in the list. Taking it out
        // moves the others up, so it lands at the end.
        QCOMPARE(moved({2, 1, 3}, 0, 3), (QList<int>{1, 3, 2}));
        // Dropping an item just before its next neighbour is where it already stands, so nothing
        // changes.
        QCOMPARE(moved({2, 1, 3}, 0, 1), (QList<int>{2, 1, 3}));
        // There is no item at place 5, and the list comes back as it was.
        QCOMPARE(moved({2, 1}, 5, 0), (QList<int>{2, 1}));
    }
};

// Supplies main, which creates the application object and runs the slots. The class is declared in
// a source file and not in a header, so the moc output has to be included after it.
QTEST_MAIN(TestReportRecords)
#include "tst_report_records.moc"
