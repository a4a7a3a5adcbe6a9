// The promotion records as the server sends them and takes them back, the date ranges that the
// time conditions offer, and the texts of the promotion screens.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_feat_voucher/promotion/model/promotion_models.h"
#include "kmt_feat_voucher/promotion/repository/promotion_repository.h"
#include "kmt_feat_voucher/promotion/util/date_time_range.h"
#include "kmt_feat_voucher/promotion/util/voucher_string.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace kmt;
namespace promo = kmt::voucher::promotion;
using promo::PromotionCondition;
using promo::PromotionExtTimeCondition;
using promo::ReadContext;
using promo::VoucherResponse;

namespace {

// Text that fails to parse gives an empty object here, not an error, so a typo in a raw literal
// would read as a record with no fields at all.
QJsonObject recordJson(const QByteArray& text) {
    return QJsonDocument::fromJson(text).object();
}

// Fixed company and fixed clock for every read. Tests look for both values again: 2001 as the
// company of a record that names none, and 15 March 2025, 10:30 as the start date that replaces an
// unreadable one.
const ReadContext kRecordContext{2001, QDateTime(QDate(2025, 3, 15), QTime(10, 30))};

// Builds a local time, midnight unless told otherwise. Rows that give the hour do so on purpose,
// to show whether the time of day matters.
QDateTime at(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Index 0 is Monday and 6 is Sunday. Labels come from the table itself because its Monday text is
// stored decomposed, and a typed "Thứ 2" would not compare equal to it. An index outside 0 to 6 is
// out of bounds.
QStringList labels(std::initializer_list<int> indices) {
    QStringList out;
    const QStringList all = promo::date_time_range::weekdayLabels();
    for (int i : indices)
        out.append(all.at(i));
    return out;
}

// Both ends are included and numbers carry no leading zero: span(1, 3) is "1", "2", "3", and
// span(1, 1) is just "1".
QStringList span(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(QString::number(i));
    return out;
}

} // namespace

// Qt Test calls a slot ending in _data to fill a table, then runs the slot of the same name once
// per row. QFETCH finds columns by name and type, so a column changed in one of the pair must be
// changed in the other.
class TestPromotionRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // The expected texts below are Vietnamese, so the translation goes in before any other
        // slot runs. A failure here makes Qt Test skip the remaining tests.
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }

    // ---- tiers ---------------------------------------------------------------------------------

    void tierReadsItsDiscountKind_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("discountType");
        QTest::addColumn<qint64>("discountValue");
        // With no kind given, the amount decides: exactly zero means percent (0), while other
        // amounts and a missing amount mean money (1).
        QTest::newRow("zero amount, no kind: percent")
            << QByteArray(R"({"discountValue":0})") << 0 << qint64(0);
        QTest::newRow("amount, no kind: money")
            << QByteArray(R"({"discountValue":5000})") << 1 << qint64(5000);
        // The -1 stands for "no value", matching the value_or(-1) in the test body; the tier
        // itself holds an empty optional.
        QTest::newRow("neither: money") << QByteArray(R"({})") << 1 << qint64(-1);
        // Truncation, not rounding down: -5.5 becomes -5, where a floor would give -6. The
        // explicit false also settles the kind as money.
        QTest::newRow("fraction cut toward zero")
            << QByteArray(R"({"discountValue":-5.5,"discountType":false})") << 1 << qint64(-5);
        // An explicit kind beats the guess from the amount: 7 without a kind would be money, but
        // true makes it percent.
        QTest::newRow("true is percent")
            << QByteArray(R"({"discountValue":7,"discountType":true})") << 0 << qint64(7);
    }
    void tierReadsItsDiscountKind() {
        QFETCH(QByteArray, json);
        QFETCH(int, discountType);
        QFETCH(qint64, discountValue);
        const PromotionCondition tier = PromotionCondition::fromJson(recordJson(json));
        QCOMPARE(tier.discountType, discountType);
        // A missing value and a real -1 look the same after value_or, so a row whose true amount
        // is -1 could not be told from an absent one.
        QCOMPARE(tier.discountValue.value_or(-1), discountValue);
    }

    void tierWritesTheServersShape_data() {
        QTest::addColumn<QByteArray>("tier");
        QTest::addColumn<QByteArray>("written");
        // The kind is read as a boolean but written as a number, true becoming 0. The percentage
        // 10 is written twice, as the text "10" and as the number in discountValue. A minValue of
        // 0 stays 0 and does not turn into null.
        QTest::newRow("10 percent")
            << QByteArray(R"({"type":100,"discountPercent":10,"discountType":true,"minValue":0})")
            << QByteArray(
                   R"({"type":100,"desc":"","discountPercent":"10","discountValue":10,"discountType":0,)"
                   R"("minValue":0,"maxValue":null,"buyQuantity":null,"getQuantity":null,)"
                   R"("getProductProductUnitId":[],"getProductGroupId":[],"buyProductProductUnitId":[],)"
                   R"("buyProductGroupId":[],"conditionGetContent":null,"conditionBuyContent":null,)"
                   R"("conditionGetType":0,"conditionBuyType":0})");
        // For money the percentage is still written, as the text "0", and false becomes 1. The
        // minimum 100000.7 loses its fraction and is written as 100000.
        QTest::newRow("50,000 dong")
            << QByteArray(R"({"type":100,"discountValue":50000,"discountType":false,"minValue":100000.7})")
            << QByteArray(
                   R"({"type":100,"desc":"","discountPercent":"0","discountValue":50000,"discountType":1,)"
                   R"("minValue":100000,"maxValue":null,"buyQuantity":null,"getQuantity":null,)"
                   R"("getProductProductUnitId":[],"getProductGroupId":[],"buyProductProductUnitId":[],)"
                   R"("buyProductGroupId":[],"conditionGetContent":null,"conditionBuyContent":null,)"
                   R"("conditionGetType":0,"conditionBuyType":0})");
        // Without any discount the amount is written as null and the kind falls to money. Id lists
        // that were not sent are written as empty arrays, while absent quantities and contents
        // become null.
        QTest::newRow("gift units, bought groups")
            << QByteArray(
                   R"({"type":200,"getProductProductUnitId":[5],"buyProductGroupId":[3],"getQuantity":1,)"
                   R"("buyQuantity":2,"conditionGetType":1,"conditionBuyType":0})")
            << QByteArray(
                   R"({"type":200,"desc":"","discountPercent":"0","discountValue":null,"discountType":1,)"
                   R"("minValue":null,"maxValue":null,"buyQuantity":2,"getQuantity":1,)"
                   R"("getProductProductUnitId":[5],"getProductGroupId":[],"buyProductProductUnitId":[],)"
                   R"("buyProductGroupId":[3],"conditionGetContent":null,"conditionBuyContent":null,)"
                   R"("conditionGetType":1,"conditionBuyType":0})");
        // The zero amount first selects percent, hence discountType 0, and is then written as
        // null. Compare minValue in the "10 percent" row, where a zero is kept.
        QTest::newRow("gift groups")
            << QByteArray(R"({"type":102,"getProductGroupId":[4],"discountValue":0})")
            << QByteArray(
                   R"({"type":102,"desc":"","discountPercent":"0","discountValue":null,"discountType":0,)"
                   R"("minValue":null,"maxValue":null,"buyQuantity":null,"getQuantity":null,)"
                   R"("getProductProductUnitId":[],"getProductGroupId":[4],"buyProductProductUnitId":[],)"
                   R"("buyProductGroupId":[],"conditionGetContent":null,"conditionBuyContent":null,)"
                   R"("conditionGetType":0,"conditionBuyType":0})");
    }
    void tierWritesTheServersShape() {
        QFETCH(QByteArray, tier);
        QFETCH(QByteArray, written);
        // The tier is written as part of a whole record, so it takes the same path as a promotion
        // sent to the server and is then picked out of the conditions array.
        VoucherResponse record;
        record.startTime = at(2025, 3, 1);
        record.conditions = {PromotionCondition::fromJson(recordJson(tier))};
        const QJsonObject body = QJsonDocument::fromJson(record.toJsonText(2001)).object();
        // QJsonObject sorts its keys, so passing both sides through it compares names and values
        // regardless of order. Order needs the separate look at the raw text that follows.
        QCOMPARE(QJsonDocument(body.value(u"conditions").toArray().first().toObject())
                     .toJson(QJsonDocument::Compact),
                 QJsonDocument(recordJson(written)).toJson(QJsonDocument::Compact));
        // Key order as the server's, too.
        QVERIFY(record.toJsonText(2001).contains(R"("conditions":[{"type":)"));
    }

    // A tier made from a type starts as percent even though it has no amount, unlike one read from
    // an empty object, which comes out as money.
    void newTierIsAnEmptyPercentTier() {
        const PromotionCondition tier = PromotionCondition::fromType(PromotionTypeEnum::t102);
        QCOMPARE(tier.type, std::optional<int>(102));
        QCOMPARE(tier.discountType, PromotionCondition::percent);
        QVERIFY(!tier.minValue && !tier.discountValue && tier.getProductGroupId.isEmpty());
    }

    // ---- records -------------------------------------------------------------------------------

    void recordFallsBackWhereTheServerIsLoose() {
        // The start date is present but unreadable, and the record still reads. That differs from
        // a record with no startTime at all, which the page test sees dropped.
        const VoucherResponse v = VoucherResponse::fromJson(
            recordJson(R"({"id":7,"name":"A","startTime":"not a date","endTime":"","type":100})"),
            kRecordContext);
        // An unreadable start takes the context's time, whereas an empty end becomes "no end". The
        // two dates deliberately do not share a fallback.
        QCOMPARE(v.startTime, kRecordContext.now);
        QVERIFY(!v.endTime);
        QCOMPARE(v.comId, std::optional<qint64>(2001));
        QVERIFY(v.conditions.isEmpty());
        QVERIFY(v.extTimeConditions.isEmpty());
        QVERIFY(!v.differentExtConditions);
        // 999 differs from the record's 2001 so that the next check can show which one wins: the
        // company passed in is used only when the record has none.
        const QJsonObject written = QJsonDocument::fromJson(v.toJsonText(999)).object();
        QCOMPARE(written.value(u"comId").toInteger(), 2001);
        QVERIFY(written.value(u"endTime").isNull());
        // Only the date is written, so the 10:30 taken from the context's clock does not survive a
        // write.
        QCOMPARE(written.value(u"startTime").toString(), QStringLiteral("2025-03-15"));
        QCOMPARE(written.value(u"applyType").toString(), QString());
        QVERIFY(written.value(u"historyUsage").isNull());
        QVERIFY(written.value(u"differentExtConditions").isNull());
        // Every key, in the server's order.
        const QByteArray text = v.toJsonText(999);
        // Checked on the raw bytes, because a parsed QJsonObject would have sorted the keys and
        // lost the order being tested.
        QVERIFY(
            text.startsWith(R"({"id":7,"code":null,"name":"A","startTime":"2025-03-15","endTime":null,)"));
        QVERIFY(text.endsWith(R"("differentExtConditions":null,"comId":2001})"));
    }

    // The counterpart of the 999 case above: here the record holds no company, so the one passed
    // to toJson is written.
    void recordWithoutCompanyTakesTheCurrentOneOnWrite() {
        VoucherResponse v;
        // One minute before midnight shows that writing cuts the time off. Rounding to the nearest
        // day would give 2025-01-03.
        v.startTime = at(2025, 1, 2, 23, 59);
        v.endTime = at(2025, 2, 3);
        const QJsonObject written = v.toJson(2001);
        QCOMPARE(written.value(u"comId").toInteger(), 2001);
        QCOMPARE(written.value(u"endTime").toString(), QStringLiteral("2025-02-03"));
        QCOMPARE(written.value(u"startTime").toString(), QStringLiteral("2025-01-02"));
    }

    void datesReadLeniently_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("date") << "2025-03-01" << at(2025, 3, 1);
        QTest::newRow("T") << "2025-03-01T08:15:00" << at(2025, 3, 1, 8, 15);
        QTest::newRow("blank") << "2025-03-01 08:15:00" << at(2025, 3, 1, 8, 15);
        // QDateTime holds milliseconds, so of .123456 only 123 ms remain.
        QTest::newRow("fraction") << "2025-03-01T08:15:00.123456" << at(2025, 3, 1, 8, 15).addMSecs(123);
        // A trailing Z marks UTC and the result is moved to local time. The rows without a zone
        // are taken as local time already.
        QTest::newRow("Z") << "2025-03-01T08:15:00Z"
                           << QDateTime(QDate(2025, 3, 1), QTime(8, 15), Qt::UTC).toLocalTime();
        QTest::newRow("no seconds") << "2025-03-01T08:15" << at(2025, 3, 1, 8, 15);
        // Day-first dates are refused, and so is 30 February, which is not rolled over into March.
        // The invalid QDateTime in these rows stands for "no date".
        QTest::newRow("garbage") << "01/03/2025" << QDateTime();
        QTest::newRow("bad day") << "2025-02-30" << QDateTime();
    }
    void datesReadLeniently() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // An empty result is turned into an invalid QDateTime so that it can be compared with the
        // column, which cannot hold an optional.
        QCOMPARE(promo::readLenientDate(text).value_or(QDateTime()), expected);
    }

    void birthdayFollowsTheOneDaysCondition_data() {
        QTest::addColumn<QByteArray>("conditions");
        QTest::addColumn<bool>("birthday");
        QTest::newRow("none") << QByteArray("[]") << false;
        QTest::newRow("one, set") << QByteArray(R"([{"type":"days","values":[],"birthday":true}])") << true;
        QTest::newRow("one, unset") << QByteArray(R"([{"type":"days","values":["1"]}])") << false;
        // Two conditions of type "days" give false although both carry the flag. The flag counts
        // here only when it sits on a single such condition.
        QTest::newRow("two") << QByteArray(
                                    R"([{"type":"days","birthday":true},{"type":"days","birthday":true}])")
                             << false;
    }
    void birthdayFollowsTheOneDaysCondition() {
        QFETCH(QByteArray, conditions);
        QFETCH(bool, birthday);
        // The start date is filled in because a record lacking it does not read, as the page test
        // shows; the rows then vary nothing but the conditions.
        QJsonObject json{{"startTime", "2025-03-01"}};
        json.insert(u"extTimeConditions", QJsonDocument::fromJson(conditions).array());
        QCOMPARE(VoucherResponse::fromJson(json, kRecordContext).birthday(), birthday);
    }

    void unreadableRowsAreLeftOutOfAPage() {
        // Record 2 has no startTime. Record 3 holds a tier whose discountType is a number where
        // reading expects a boolean, and that one tier costs the whole record. Records 1 and 4
        // differ only in the date form, and both read.
        const QJsonObject answer = test::acceptedPage(
            QJsonArray{QJsonObject{{"id", 1}, {"startTime", "2025-03-01"}}, QJsonObject{{"id", 2}},
                       QJsonObject{{"id", 3},
                                   {"startTime", "2025-03-01"},
                                   {"conditions", QJsonArray{QJsonObject{{"discountType", 1}}}}},
                       QJsonObject{{"id", 4}, {"startTime", "2025-03-01T00:00:00"}}});
        const BaseResponseBoList<VoucherResponse> page =
            promo::VoucherRepository::readPage(answer, kRecordContext);
        // Dropped rows do not turn the page into a failure: the status stays true and the
        // remaining rows close up in order, so record 4 lands at index 1.
        QVERIFY(page.status);
        QCOMPARE(page.data.size(), 2);
        QCOMPARE(page.data.at(0).id, std::optional<qint64>(1));
        QCOMPARE(page.data.at(1).id, std::optional<qint64>(4));
    }

    void listQueryIsAlwaysProgrammesOfTheCompany() {
        // Only the keyword is set, yet the query still leads with type 2, so callers do not have
        // to supply it.
        promo::VoucherRequest request;
        request.keyword = QStringLiteral("a");
        const auto entries = json::writeEntries(request);
        QCOMPARE(entries.first().first, QStringLiteral("type"));
        QCOMPARE(entries.first().second.toInt(), 2);
        // Comparing text pins the key order and the defaults together. Empty lists, the empty
        // keyword and the zero company are written out, not omitted.
        QCOMPARE(
            json::toText(promo::ProductRequest{}),
            QByteArray(
                R"({"ids":[],"groupIds":[],"page":0,"size":20,"keyword":"","isDefault":false,"comId":0})"));
    }

    // ---- ranges --------------------------------------------------------------------------------

    void weekdayLabelsAreHeldDecomposed() {
        const QString monday = promo::date_time_range::weekdayLabels().first();
        // Seven UTF-16 units: T, h, u, the horn U+031B, the acute U+0301, a space and 2. The
        // composed spelling has five, since ứ is then a single character.
        QCOMPARE(monday.size(), 7);
        QCOMPARE(monday.at(2), QChar(u'u'));
        QCOMPARE(monday.at(3).unicode(), char16_t(0x031B));
        QCOMPARE(monday.at(4).unicode(), char16_t(0x0301));
        QCOMPARE(monday.normalized(QString::NormalizationForm_C), QStringLiteral("Thứ 2"));
        // Sunday equals the typed literal without normalising, unlike Monday, so the table does
        // not hold all its labels in one form.
        QCOMPARE(promo::date_time_range::weekdayLabels().last(), QStringLiteral("Chủ nhật"));
        // The lookup compares the exact characters. A label that was normalised on its way through
        // the screen would no longer find its code.
        QCOMPARE(promo::date_time_range::codeOfLabel(QStringLiteral("Chủ nhật")),
                 std::optional<QString>("SUN"));
        // The precomposed "Thứ 2" is not the table's label.
        QVERIFY(!promo::date_time_range::codeOfLabel(QStringLiteral("Thứ 2")));
    }

    void weekdayRange_data() {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QStringList>("expected");
        // 2025-03-03 is a Monday.
        QTest::newRow("Mon-Wed") << at(2025, 3, 3) << at(2025, 3, 5) << labels({0, 1, 2});
        // The answer follows the order of the week, not of the dates: from Saturday 8 to Tuesday
        // 11 March, Monday and Tuesday come first.
        QTest::newRow("Sat-Tue") << at(2025, 3, 8) << at(2025, 3, 11) << labels({0, 1, 5, 6});
        // A weekday met more than once in the span is offered once.
        QTest::newRow("two weeks") << at(2025, 3, 3) << at(2025, 3, 17) << labels({0, 1, 2, 3, 4, 5, 6});
        QTest::newRow("same instant") << at(2025, 3, 5, 9) << at(2025, 3, 5, 9) << labels({2});
        // The end is nine hours before the start but on the same date, so the day still counts.
        // Dates are what matter, not the time of day.
        QTest::newRow("same day, two times") << at(2025, 3, 5, 9) << at(2025, 3, 5) << labels({2});
        // From Monday 09:00 to the next Monday 00:00 is 6 days and 15 hours. Counting whole
        // elapsed days would stop at six, but the dates touch all seven weekdays.
        QTest::newRow("same weekday, six days and a bit")
            << at(2025, 3, 3, 9) << at(2025, 3, 10) << labels({0, 1, 2, 3, 4, 5, 6});
        QTest::newRow("open") << at(2025, 3, 3) << QDateTime() << labels({0, 1, 2, 3, 4, 5, 6});
        QTest::newRow("Fri-Sun") << at(2025, 3, 7) << at(2025, 3, 9) << labels({4, 5, 6});
        QTest::newRow("Sun-Mon over the week's end") << at(2025, 3, 9) << at(2025, 3, 10) << labels({0, 6});
        // Six days apart, yet seven dates once both ends are counted: the 4th through the 10th.
        QTest::newRow("six whole days, Tue-Mon")
            << at(2025, 3, 4) << at(2025, 3, 10) << labels({0, 1, 2, 3, 4, 5, 6});
        QTest::newRow("seven whole days")
            << at(2025, 3, 5) << at(2025, 3, 12) << labels({0, 1, 2, 3, 4, 5, 6});
        // A span that holds no day offers none.
        QTest::newRow("end the day before the start") << at(2025, 3, 5) << at(2025, 3, 4) << QStringList();
    }
    void weekdayRange() {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QStringList, expected);
        // The table column holds a plain QDateTime, so an invalid one marks an open end and is
        // turned into an empty optional here.
        const std::optional<QDateTime> to = end.isValid() ? std::optional<QDateTime>(end) : std::nullopt;
        QCOMPARE(promo::date_time_range::getWeekdayRange(start, to), expected);
    }

    void monthAndDayRanges_data() {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QStringList>("months");
        QTest::addColumn<QStringList>("days");
        // Three months are touched, so every day number is offered, even though January starts at
        // the 20th and March stops at the 10th.
        QTest::newRow("20 Jan - 10 Mar") << at(2025, 1, 20) << at(2025, 3, 10) << span(1, 3) << span(1, 31);
        QTest::newRow("5 - 20 Mar") << at(2025, 3, 5) << at(2025, 3, 20) << QStringList{"3"} << span(5, 20);
        // Sorted by number, not by date: the February days 1 to 5 come before the January days 25
        // to 31.
        QTest::newRow("25 Jan - 5 Feb")
            << at(2025, 1, 25) << at(2025, 2, 5) << QStringList{"1", "2"} << (span(1, 5) + span(25, 31));
        QTest::newRow("end on 1 April")
            << at(2025, 3, 20) << at(2025, 4, 1) << QStringList{"3", "4"} << (span(1, 1) + span(20, 31));
        // The months are sorted by number too, so across the new year January and February precede
        // November and December.
        QTest::newRow("Nov - Feb") << at(2024, 11, 10) << at(2025, 2, 10) << QStringList{"1", "2", "11", "12"}
                                   << span(1, 31);
        // The two stretches, 15 to 31 and 1 to 15, meet at 15. That day is listed once and the
        // result is a plain 1 to 31.
        QTest::newRow("15 Jan - 15 Feb")
            << at(2025, 1, 15) << at(2025, 2, 15) << QStringList{"1", "2"} << span(1, 31);
        QTest::newRow("one day, two times")
            << at(2025, 3, 5, 9) << at(2025, 3, 5) << QStringList{"3"} << QStringList{"5"};
        QTest::newRow("open") << at(2025, 3, 5) << QDateTime() << span(1, 12) << span(1, 31);
        QTest::newRow("same instant")
            << at(2025, 3, 5, 9) << at(2025, 3, 5, 9) << QStringList{"3"} << QStringList{"5"};
        // Two months: the days of the month before the end's, in the start's year.
        QTest::newRow("25 Dec - 5 Jan")
            << at(2024, 12, 25) << at(2025, 1, 5) << QStringList{"1", "12"} << (span(1, 5) + span(25, 31));
        // The first stretch stops at the real length of the start month: 29 in February 2024, and
        // 28 in the 2025 row that follows.
        QTest::newRow("25 Feb - 3 Mar of a leap year")
            << at(2024, 2, 25) << at(2024, 3, 3) << QStringList{"2", "3"} << (span(1, 3) + span(25, 29));
        QTest::newRow("25 Feb - 3 Mar")
            << at(2025, 2, 25) << at(2025, 3, 3) << QStringList{"2", "3"} << (span(1, 3) + span(25, 28));
        // The stretches 10 to 31 and 1 to 20 overlap from 10 to 20; the shared days must not
        // appear twice.
        QTest::newRow("10 Jan - 20 Feb")
            << at(2025, 1, 10) << at(2025, 2, 20) << QStringList{"1", "2"} << span(1, 31);
        // Only 29 days apart, but January, February and March are all touched. The number of
        // months decides, not the length of the span, so all 31 days are offered.
        QTest::newRow("31 Jan - 1 Mar: three months")
            << at(2025, 1, 31) << at(2025, 3, 1) << span(1, 3) << span(1, 31);
        QTest::newRow("more than a year") << at(2024, 5, 1) << at(2025, 6, 1) << span(1, 12) << span(1, 31);
        // A span that holds no day offers none.
        QTest::newRow("end before the start")
            << at(2025, 3, 20) << at(2025, 3, 10) << QStringList() << QStringList();
    }
    void monthAndDayRanges() {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QStringList, months);
        QFETCH(QStringList, days);
        const std::optional<QDateTime> to = end.isValid() ? std::optional<QDateTime>(end) : std::nullopt;
        QCOMPARE(promo::date_time_range::getMonthRange(start, to), months);
        QCOMPARE(promo::date_time_range::getDayRange(start, to), days);
    }

    // ---- texts ---------------------------------------------------------------------------------

    void promotionTypeTexts_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("primary");
        QTest::addColumn<QString>("expected");
        // In the primary column -1 means no choice, 0 false and 1 true. With no choice both pieces
        // are joined by " - "; true gives the second piece and false the first.
        QTest::newRow("100 whole") << 100 << -1
                                   << QStringLiteral("Khuyến mại theo đơn hàng - Giảm giá theo tổng tiền");
        QTest::newRow("100 primary") << 100 << 1 << QStringLiteral("Giảm giá theo tổng tiền");
        QTest::newRow("200 first piece") << 200 << 0 << QStringLiteral("Khuyến mại theo sản phẩm");
        // Type 0 is passed on as an absent type. Absent and unknown types alike end in the prompt
        // text, whichever piece is asked for.
        QTest::newRow("no type") << 0 << 1 << QStringLiteral("Chọn hình thức");
        QTest::newRow("300") << 300 << 0 << QStringLiteral("Chọn hình thức");
        QTest::newRow("150") << 150 << -1 << QStringLiteral("Chọn hình thức");
    }
    void promotionTypeTexts() {
        QFETCH(int, type);
        QFETCH(int, primary);
        QFETCH(QString, expected);
        const std::optional<bool> p = primary < 0 ? std::nullopt : std::optional<bool>(primary == 1);
        QCOMPARE(promo::VoucherString::getPromotionType(
                     promo::promotionTypeOf(type ? std::optional<qint64>(type) : std::nullopt), p),
                 expected);
    }

    void timeConditionTexts() {
        const QJsonObject json{
            {"startTime", "2025-03-01"},
            {"extTimeConditions",
             QJsonArray{QJsonObject{{"type", "months"}, {"values", QJsonArray{"1", "2"}}},
                        QJsonObject{{"type", "months"}, {"values", QJsonArray{"5"}}},
                        QJsonObject{{"type", "days_of_the_week"}, {"values", QJsonArray{"MON", "SUN"}}},
                        QJsonObject{{"type", "ignore_days"}, {"values", QJsonArray{"2025-03-08", ""}}}}}};
        const VoucherResponse v = VoucherResponse::fromJson(json, kRecordContext);
        // Values within a condition are joined by ", ", but two conditions of one type follow each
        // other with no separator: "1, 2" and "5" give "1, 25".
        QCOMPARE(promo::VoucherString::getExtTimeCondition(v.extTimeConditions, QStringLiteral("months")),
                 QStringLiteral("1, 25"));
        // Normalised first because the text is put together from the table's decomposed labels,
        // which would not equal the typed literal.
        QCOMPARE(promo::VoucherString::getWeekdaysCondition(v.extTimeConditions)
                     .normalized(QString::NormalizationForm_C),
                 QStringLiteral("Thứ 2, Chủ nhật"));
        // The empty value still takes a place in the list, which leaves the separator at the end
        // of the text.
        QCOMPARE(promo::VoucherString::getIgnoreCondition(v.extTimeConditions),
                 QStringLiteral("08/03/2025, "));
        // Index 2 is the weekday condition. With a second one present the weekday text is empty,
        // while repeated months conditions are run together.
        QList<PromotionExtTimeCondition> twice = v.extTimeConditions;
        twice.append(twice.at(2));
        QCOMPARE(promo::VoucherString::getWeekdaysCondition(twice), QString());
    }

    void statusChips_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("background");
        QTest::newRow("0") << 0 << QStringLiteral("Chưa kích hoạt") << QColor(0xFF, 0xC7, 0xC7);
        QTest::newRow("1") << 1 << QStringLiteral("Kích hoạt") << QColor(0xE6, 0xF1, 0xF8);
        // Statuses other than 0 and 1, tried here with 2 and -1, get a chip with no text and a
        // shared fallback colour.
        QTest::newRow("2") << 2 << QString() << QColor(0xF3, 0x73, 0x04);
        QTest::newRow("-1") << -1 << QString() << QColor(0xF3, 0x73, 0x04);
    }
    void statusChips() {
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(QColor, background);
        const promo::VoucherStatus chip = promo::VoucherStatus::create(status);
        QCOMPARE(chip.text, text);
        QCOMPARE(chip.background, background);
    }

    void applyTimeAndProducts() {
        QCOMPARE(promo::VoucherString::getApplyTime(at(2025, 3, 1), at(2025, 4, 30), QStringLiteral("dd/MM")),
                 QStringLiteral("Từ 01/03 đến 30/04"));
        // Without an end date the "đến" part is left out altogether.
        QCOMPARE(promo::VoucherString::getApplyTime(at(2025, 3, 1), std::nullopt, QStringLiteral("dd/MM")),
                 QStringLiteral("Từ 01/03"));
        OrderProductMB p;
        p.productCode = QStringLiteral("SP1");
        p.productName = QStringLiteral("Cà phê");
        // Products take precedence: with both lists filled the group "Trà" is not mentioned. The
        // same product given twice is also listed twice.
        QCOMPARE(promo::VoucherString::getProductProductGroups(
                     {p, p}, {promo::ProductGroup::named(3, QStringLiteral("Trà"))}),
                 std::optional<QString>(QStringLiteral("SP1 - Cà phê, SP1 - Cà phê")));
        QCOMPARE(promo::VoucherString::getProductProductGroups(
                     {}, {promo::ProductGroup::named(3, QStringLiteral("Trà"))}),
                 std::optional<QString>(QStringLiteral("Trà")));
        // With nothing to list the result is an empty optional, not an empty text, so a caller can
        // tell the two apart.
        QVERIFY(!promo::VoucherString::getProductProductGroups({}, {}));
        QCOMPARE(promo::VoucherString::revertDateTime(QStringLiteral("2025-12-01")),
                 QStringLiteral("01/12/2025"));
        QCOMPARE(promo::promotionTabNames().size(), 3);
    }
};

// Creates the QCoreApplication that initTestCase hands to the translation, without needing a
// display; QColor is a plain value and works without a GUI application. The moc include has to
// stay after the class, because Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TestPromotionRecords)
#include "tst_promotion_records.moc"
