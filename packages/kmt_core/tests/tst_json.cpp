// The reading and writing rules every model relies on.

#include "kmt_core/utils/json.h"

#include <QTest>

#include <limits>
#include <optional>

// Holds JsonReader, wholePart, parseObject and JsonWriter to strict typing: a value of the wrong
// kind or out of range is refused, not converted. Most cases parse a short text with parseObject,
// hand the map to a reader, and compare the typed result or expect a JsonError. The table-driven
// slots get their rows from the slot of the same name ending in _data. The tests share no state,
// so their order does not matter.
class TestJson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void integers_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        QTest::newRow("whole") << QByteArray(R"({"v":5000})") << true << qint64(5000);
        QTest::newRow("whole written as double") << QByteArray(R"({"v":5000.0})") << true << qint64(5000);
        QTest::newRow("negative") << QByteArray(R"({"v":-12})") << true << qint64(-12);
        // The largest qint64. Read by way of a double it would round up to 2^63, so this row
        // demands an exact integer path.
        QTest::newRow("64-bit id") << QByteArray(R"({"v":9223372036854775807})") << true
                                   << qint64(9223372036854775807LL);
        // Where ok is false the value column is not compared; the 0 only fills it.
        QTest::newRow("fraction") << QByteArray(R"({"v":5.5})") << false << qint64(0);
        QTest::newRow("text") << QByteArray(R"({"v":"5"})") << false << qint64(0);
        QTest::newRow("boolean") << QByteArray(R"({"v":true})") << false << qint64(0);
        // The -1 is the fallback that integers() passes to int64, so null and an absent key give
        // the same result.
        QTest::newRow("null is the default") << QByteArray(R"({"v":null})") << true << qint64(-1);
        QTest::newRow("missing is the default") << QByteArray(R"({})") << true << qint64(-1);
    }

    void integers() {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        // Parsed outside the expectation below: every row is a valid map, so a JsonError there
        // comes from int64 and not from parseObject.
        const kmt::JsonReader r(kmt::json::parseObject(json));
        if (ok)
            QCOMPARE(r.int64(u"v", -1), value);
        else
            QVERIFY_THROWS_EXCEPTION(kmt::JsonError, r.int64(u"v", -1));
    }

    void int32RejectsOutOfRange() {
        // 4294967296 is 2^32; cut to 32 bits it would pass as 0.
        const kmt::JsonReader r(kmt::json::parseObject(R"({"v":4294967296})"));
        QVERIFY_THROWS_EXCEPTION(kmt::JsonError, r.int32(u"v"));
    }

    // Checked before any cast: a double outside the 64-bit range has no integer to become.
    void wholePartStaysInRange_data() {
        QTest::addColumn<double>("number");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("whole");
        QTest::newRow("fraction cut toward zero") << 1999.9 << true << qint64(1999);
        QTest::newRow("negative fraction") << -0.5 << true << qint64(0);
        QTest::newRow("lowest integer")
            << -9223372036854775808.0 << true << std::numeric_limits<qint64>::min();
        // Doubles just below 2^63 lie 1024 apart, so 2^63 - 1024 is the last one that fits.
        QTest::newRow("largest double below 2^63")
            << 9223372036854774784.0 << true << qint64(9223372036854774784LL);
        // The largest qint64, turned into a double, rounds up to exactly this number, so an upper
        // check written with <= would let it through.
        QTest::newRow("2^63") << 9223372036854775808.0 << false << qint64(0);
        QTest::newRow("below the lowest") << -1e19 << false << qint64(0);
        QTest::newRow("1e300") << 1e300 << false << qint64(0);
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << qint64(0);
        // Ordered comparisons with NaN are false, so looking only for too small or too large would
        // miss it.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << qint64(0);
    }
    void wholePartStaysInRange() {
        QFETCH(double, number);
        QFETCH(bool, fits);
        QFETCH(qint64, whole);
        QCOMPARE(kmt::json::wholePart(number), fits ? std::optional(whole) : std::nullopt);
    }

    void realsTakeAnyNumber() {
        const kmt::JsonReader r(kmt::json::parseObject(R"({"a":3,"b":2.25,"c":"1"})"));
        QCOMPARE(r.real(u"a"), 3.0);
        QCOMPARE(r.real(u"b"), 2.25);
        QVERIFY_THROWS_EXCEPTION(kmt::JsonError, r.real(u"c"));
    }

    void textsAndBooleansAreStrict() {
        const kmt::JsonReader r(kmt::json::parseObject(R"({"t":1,"b":1,"l":[1,"x"]})"));
        QVERIFY_THROWS_EXCEPTION(kmt::JsonError, r.text(u"t"));
        QVERIFY_THROWS_EXCEPTION(kmt::JsonError, r.boolean(u"b"));
        // The 1 is a good element; the text after it must refuse the whole list.
        QVERIFY_THROWS_EXCEPTION(kmt::JsonError, r.int64s(u"l"));
        QCOMPARE(r.optText(u"missing"), std::nullopt);
    }

    void parseRejectsNonMaps() {
        QVERIFY_THROWS_EXCEPTION(kmt::JsonError, kmt::json::parseObject("[1]"));
        QVERIFY_THROWS_EXCEPTION(kmt::JsonError, kmt::json::parseObject("<html>"));
        QVERIFY_THROWS_EXCEPTION(kmt::JsonError, kmt::json::parseObject(""));
    }

    void writerWritesAbsentAsNull() {
        // The id is 2^53 + 1, the first whole number a double cannot hold: it would come back as
        // 9007199254740992.
        const QJsonObject o = kmt::JsonWriter()
                                  .put("id", qint64(9007199254740993LL))
                                  .put("none", std::optional<double>())
                                  .put("some", std::optional<QString>(QStringLiteral("x")))
                                  .put("list", QList<QString>{QStringLiteral("a"), QStringLiteral("b")})
                                  .object();
        // A key that is not there reads as undefined, for which isNull is false, so this also
        // shows that the key was written.
        QVERIFY(o.value("none").isNull());
        QCOMPARE(o.value("some").toString(), QStringLiteral("x"));
        QCOMPARE(o.value("list").toArray().size(), 2);
        // Round trip through text keeps the 64-bit id exact.
        const QJsonObject back = kmt::json::parseObject(QJsonDocument(o).toJson());
        QCOMPARE(kmt::JsonReader(back).int64(u"id"), 9007199254740993LL);
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
