/*
 * Checks the calculation and text helpers of an order without opening a window: tax authority
 * codes, notes and messages built for the user, decimal arithmetic and grid rows made on demand.
 * The pure helpers get inputs and expected results side by side, partly as data tables. The code
 * issuer instead runs on the fixture's application box and on a clock the test sets, so that the
 * time part is known to the digit. Translated texts are loaded once in initTestCase and held for
 * the whole run; beyond that no test relies on another having run before it.
 */
#include "kmt_core/app_info/app_info.h"
#include "kmt_feat_bill/order/calc/exact_decimal.h"
#include "kmt_feat_bill/order/calc/grid_rows.h"
#include "kmt_feat_bill/order/utils/order_utils.h"
#include "kmt_shared_dep/utils/currency/convert_decimal.h"

#include "order_calc_fixture.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/test_env.h"

#include <QTest>
#include <QTimeZone>

#include <cmath>

using namespace kmt;
using namespace kmt::bill;

namespace {

// Builds a stored company from the three fields a tax authority code is made of. A std::nullopt
// leaves that field absent, which the rows below keep apart from a blank text.
LastCompany company(std::optional<QString> prefix, std::optional<QString> device,
                    std::optional<QString> pattern) {
    LastCompany c;
    c.id = 5;
    c.taxAuthCodePrefix = std::move(prefix);
    c.deviceCode = std::move(device);
    c.invoicePattern = std::move(pattern);
    return c;
}

// 2026-03-15 10:20:30.456 UTC: 1773570030456 ms, seconds 1773570030.
const QDateTime kMoment = QDateTime(QDate(2026, 3, 15), QTime(10, 20, 30, 456), QTimeZone::utc());

} // namespace

// Lets the optional company be a column type for addColumn and QFETCH. The macro has to stand
// outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(std::optional<LastCompany>)

class TestOrderCalcUtils : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // Held by a member so that the texts outlive this function; titleDetail expects the
        // Vietnamese wording, not the key.
        m_texts = kmt::bill::calc_fixture::orderTexts();
    }

    void taxAuthorityCode_data() {
        QTest::addColumn<std::optional<LastCompany>>("stored");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("expected");
        const QString def = QString::fromLatin1(kDefaultTaxAuthorityCode);
        // The moment's seconds, 1773570030, without their first digit.
        const QString t = QStringLiteral("773570030");
        // The parts in order: M and the pattern's first character (1), the year's last two digits
        // (2026 gives 26), the prefix, then the device code with the time part joined on without a
        // dash.
        QTest::newRow("full") << std::optional(company("12345", "DV01", "1C26TAA")) << 2026
                              << "M1-26-12345-DV01" + t;
        // Nothing stands before the bar, so no character follows the M, yet the rest of the code
        // is still built.
        QTest::newRow("pattern starting with a bar")
            << std::optional(company("12345", "DV01", "|C26")) << 2026 << "M-26-12345-DV01" + t;
        // The year's part is a number, not padded text: 2005 gives 5, not 05.
        QTest::newRow("2005 has no leading zero")
            << std::optional(company("P", "D", "2")) << 2005 << "M2-5-P-D" + t;
        // From here on one needed part is missing in each row, and the whole code falls back to
        // the default; no partial code is built and the time part is left out.
        QTest::newRow("no company") << std::optional<LastCompany>() << 2026 << def;
        QTest::newRow("no prefix") << std::optional(company(std::nullopt, "DV01", "1C")) << 2026 << def;
        // A device code of 000 counts as no device, although the text is present.
        QTest::newRow("device 000") << std::optional(company("12345", "000", "1C")) << 2026 << def;
        QTest::newRow("no device") << std::optional(company("12345", std::nullopt, "1C")) << 2026 << def;
        // Three spaces count as no pattern, just as an absent one does.
        QTest::newRow("blank pattern") << std::optional(company("12345", "DV01", "   ")) << 2026 << def;
        QTest::newRow("no pattern") << std::optional(company("12345", "DV01", std::nullopt)) << 2026 << def;
    }
    void taxAuthorityCode() {
        QFETCH(std::optional<LastCompany>, stored);
        QFETCH(int, year);
        QFETCH(QString, expected);
        // The integer division drops the 456 ms. The time part is checked by itself first, so that
        // a failure in it is not mistaken for one in the assembly.
        QCOMPARE(taxAuthorityTimePart(kMoment.toMSecsSinceEpoch() / 1000), QStringLiteral("773570030"));
        QCOMPARE(
            bill::taxAuthorityCode(stored, year, taxAuthorityTimePart(kMoment.toMSecsSinceEpoch() / 1000)),
            expected);
    }

    void getPattern_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Without a bar the text comes back untouched, outer spaces included; with one, the part
        // before the bar is taken and trimmed.
        QTest::newRow("no bar") << " 1C26 "
                                << " 1C26 ";
        QTest::newRow("bar") << " 1C26 | x"
                             << "1C26";
        QTest::newRow("leading bar") << "|"
                                     << "";
    }
    void getPattern() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(bill::getPattern(text), expected);
    }

    // The issuer reads the company from the application box and the time from the clock; within
    // one second (or with the clock set back) the time part moves on instead of repeating, and
    // the code keeps its length.
    void issuerNeverRepeatsACode() {
        kmt::test::AppFixture app;
        app.clock.setNow(kMoment);
        TaxAuthorityCodeIssuer issuer(&app.appBox, &app.clock);
        // The box holds no company yet, so the default code is issued.
        QCOMPARE(issuer.generateTaxAuthorityCode(), QString::fromLatin1(kDefaultTaxAuthorityCode));

        // The write is awaited, since the next call reads the company back from the box.
        kmt::test::await(app.appBox.put(QString::fromLatin1(app_info::keyLastCompany),
                                        QVariant::fromValue(company("12345", "DV01", "1C26TAA"))));
        const QString first = issuer.generateTaxAuthorityCode();
        QCOMPARE(first, QStringLiteral("M1-26-12345-DV01773570030"));
        // 30.456 s becomes 30.656 s, still the same second, so the time part is the last one plus
        // one: 030 becomes 031.
        app.clock.advance(200);
        QCOMPARE(issuer.generateTaxAuthorityCode(), QStringLiteral("M1-26-12345-DV01773570031"));
        // Now the clock reads 35.656 s. Its second, 035, is past the last issued 031, so the
        // clock's value is used as it is.
        app.clock.advance(5000);
        QCOMPARE(issuer.generateTaxAuthorityCode(), QStringLiteral("M1-26-12345-DV01773570035"));
        // The clock set back, and a new issuer: still no repeat.
        app.clock.setNow(kMoment);
        // The clock says 030 again, but the last code issued ended in 035, so this one ends in
        // 036. The last value is therefore shared between issuers and not kept by one object
        // alone.
        TaxAuthorityCodeIssuer another(&app.appBox, &app.clock);
        QCOMPARE(another.generateTaxAuthorityCode(), QStringLiteral("M1-26-12345-DV01773570036"));
        QCOMPARE(issuer.generateTaxAuthorityCode(), QStringLiteral("M1-26-12345-DV01773570037"));
    }

    void taxReductionNote() {
        // Only %1 is a place marker for arg(); the percent signs followed by a space stay in the
        // text as they are.
        const QString text =
            QStringLiteral("Đã giảm %1 đồng tương ứng 20% mức tỷ lệ % để tính thuế giá trị gia "
                           "tăng theo Nghị quyết số 101/2023/QH15");
        QCOMPARE(convertTaxReduction(-1200.0), text.arg(QStringLiteral("1,200")));
        QCOMPARE(convertTaxReduction(1200.0), text.arg(QStringLiteral("1,200")));
        QCOMPARE(convertTaxReduction(std::nullopt), text.arg(QStringLiteral("0")));
        // A negative zero must not show a minus sign.
        QCOMPARE(convertTaxReduction(-0.0), text.arg(QStringLiteral("0")));
    }

    void serverMessages() {
        BaseResponsePos<QJsonValue> envelope;
        Message a;
        a.message = QStringLiteral("Hết hàng");
        Message b;
        b.message = QStringLiteral("Sai giá");
        // The texts are joined by a bare comma, with no space after it.
        envelope.message = {a, b};
        QCOMPARE(messageNotification(envelope), QStringLiteral("Hết hàng,Sai giá"));
        QCOMPARE(messageNotification(QList<Message>{}), QString());
    }

    void voucherErrors_data() {
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QString>("expected");
        // The expiry phrase always ends the text, alone for an empty list.
        QTest::newRow("empty list") << QStringList{} << "đã hết hạn";
        // The phrase is put straight after the last error, with no separator.
        QTest::newRow("no expiry") << QStringList{"Mã A không hợp lệ", "Mã B đã dùng"}
                                   << "Mã A không hợp lệ,Mã B đã dùngđã hết hạn";
        QTest::newRow("only the phrase") << QStringList{"đã hết hạn"} << "đã hết hạn";
        // Both occurrences are taken out, which leaves the name between its two spaces, and the
        // phrase is then added once at the end.
        QTest::newRow("twice in one text") << QStringList{"đã hết hạn Mã A đã hết hạn"} << " Mã A đã hết hạn";
        QTest::newRow("expiry moves to the end once")
            << QStringList{"Mã A đã hết hạn", "Mã B không hợp lệ", "Mã C đã hết hạn"}
            << "Mã A ,Mã B không hợp lệ,Mã C đã hết hạn";
    }
    void voucherErrors() {
        QFETCH(QStringList, errors);
        QFETCH(QString, expected);
        QCOMPARE(messageVoucherError(errors), expected);
    }

    void titleDetail() {
        QCOMPARE(OrderStr::buildTitleDetail(QStringLiteral("order_vatIncluded")),
                 QStringLiteral(" (Đã bao gồm thuế)"));
        QCOMPARE(OrderStr::buildTitleDetail(QStringLiteral("order_vatIncluded"), false), QString());
    }

    void convertDecimal_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << 0.3;
        QTest::newRow("1.1 * 3") << 1.1 * 3 << 3.3;
        QTest::newRow("0.7 + 0.1") << 0.7 + 0.1 << 0.8;
        QTest::newRow("clean value unchanged") << 12345.678 << 12345.678;
        QTest::newRow("large amount unchanged") << 999999999999.99 << 999999999999.99;
        QTest::newRow("negative") << -(0.1 + 0.2) << -0.3;
        // NaN becomes 0 instead of spreading through later sums.
        QTest::newRow("nan") << qQNaN() << 0.0;
    }
    void convertDecimal() {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(ConvertDecimal::d(value), expected);
    }

    void exactDecimal() {
        QCOMPARE(exactAdd(0.7, 0.1), 0.8);
        QCOMPARE(exactMul(3, 0.7), 2.1);
        QCOMPARE(exactSub(0.3, 0.1), 0.2);
        // 10,050 x 5 / 100 = 502.5.
        QCOMPARE(exactPercent(10050, 5), 502.5);
        QCOMPARE(exactSum({0.1, 0.2, 0.3}), 0.6);
        QCOMPARE(exactMul(1e12, 1e12), 1e24);
        // The small term lies far below the last digit a double keeps at 1e300, so the sum is the
        // large term.
        QCOMPARE(exactAdd(1e300, 1e-300), 1e300);
        QCOMPARE(exactAdd(0.1, -0.1), 0.0);
        QCOMPARE(exactMul(qQNaN(), 5), 0.0);
        QCOMPARE(exactMul(123456789.123456789, 987654321.987654321),
                 123456789.123456789 * 987654321.987654321);
    }

    // The grid's rows handed over unmade: their units known at once, each made once when first
    // read and changed where it stands; a copy holds its own rows and makes the others alike.
    void gridRowsAreMadeWhenRead() {
        int made = 0;
        // Row i gets unit 11 + i, in step with the unit list given beside it. The counter is
        // captured by reference, so it also counts rows made by a copy of the grid.
        GridRows grid = GridRows::makeLater({11, 12, 13}, [&made](qsizetype i) {
            ++made;
            OrderProductMB line;
            line.productProductUnitId = 11 + i;
            line.productName = QStringLiteral("Món %1").arg(11 + i);
            return line;
        });
        QCOMPARE(grid.size(), 3);
        QCOMPARE(grid.unitAt(2), qint64(13));
        QCOMPARE(grid.indexOfUnit(12), qsizetype(1));
        QCOMPARE(grid.indexOfUnit(99), qsizetype(-1));
        // Size, unit and index were answered from the unit list alone.
        QCOMPARE(made, 0);

        QCOMPARE(grid.at(1).productName, QStringLiteral("Món 12"));
        grid[1].quantity = 2;
        QCOMPARE(grid.at(1).quantity, 2.0);
        // Two reads and one change of row 1 ran the maker once.
        QCOMPARE(made, 1);
        QVERIFY(grid.isMade(1));
        QVERIFY(!grid.isMade(0));
        // The address is kept across the making of another row, since code that holds a row must
        // not lose it when a neighbour is read.
        const OrderProductMB* tea = &grid.at(1);
        QCOMPARE(grid.at(0).productName, QStringLiteral("Món 11"));
        QCOMPARE(&grid.at(1), tea); // a row stays where it was made

        GridRows copy = grid;
        copy[1].quantity = 5;
        QCOMPARE(grid.at(1).quantity, 2.0);
        // Row 2 is made in the copy only: the grid still has rows 0 and 1 made, the copy has all
        // three.
        QCOMPARE(copy.at(2).productName, QStringLiteral("Món 13"));
        QCOMPARE(grid.madeCount(), 2);
        QCOMPARE(copy.madeCount(), 3);

        OrderProductMB added;
        added.productProductUnitId = 14;
        grid.append(added);
        QCOMPARE(grid.unitAt(3), qint64(14));
        // An appended row counts as made. Rows 0, 1 and 3 are made now, while row 2 still waits.
        QCOMPARE(grid.madeCount(), 3);
        grid.resize(1);
        QCOMPARE(grid.size(), 1);
        QCOMPARE(grid.madeCount(), 1);
        grid.clear();
        QVERIFY(grid.isEmpty());
        QCOMPARE(grid.madeCount(), 0);
        // Rows 0 and 1 in the grid and row 2 in the copy. Copying, appending, shrinking and
        // clearing did not run the maker.
        QCOMPARE(made, 3);
    }

private:
    std::unique_ptr<kmt::test::MapTranslator> m_texts;
};

// A core application is enough here, as no test shows a window.
QTEST_GUILESS_MAIN(TestOrderCalcUtils)
#include "tst_order_calc_utils.moc"
