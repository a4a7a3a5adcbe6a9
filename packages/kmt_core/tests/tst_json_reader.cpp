// Date-times in the JSON reader and writer.

#include "kmt_core/utils/json.h"

#include "support/test_env.h"

#include <QTest>

using namespace kmt;

// Checks date-times on their way through the JSON code in both directions: text to QDateTime by
// json::parseDateTime and JsonReader, and back by JsonWriter and json::dateTimeText. Qt Test calls
// a slot ending in _data first to fill a table, then runs the slot of the same name once per row,
// fetching the columns by name. Some tables carry the expected value themselves, while the largest
// has texts alone and takes Qt's own ISO reader as the measure. The tests share no state, so their
// order does not matter.
class TestJsonReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void parsesIsoDateTimes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDate day(2024, 3, 1);
        // A text without a zone is local time, which is also what QDateTime makes of a bare date
        // and time.
        QTest::newRow("local") << "2024-03-01T09:45:10" << QDateTime(day, QTime(9, 45, 10));
        QTest::newRow("space for T") << "2024-03-01 09:45:10" << QDateTime(day, QTime(9, 45, 10));
        QTest::newRow("milliseconds") << "2024-03-01T09:45:10.250" << QDateTime(day, QTime(9, 45, 10, 250));
        // QTime holds whole milliseconds, so the six digits .250400 come out as 250 ms.
        QTest::newRow("microseconds")
            << "2024-03-01T09:45:10.250400" << QDateTime(day, QTime(9, 45, 10, 250));
        QTest::newRow("utc") << "2024-03-01T09:45:10Z" << QDateTime(day, QTime(9, 45, 10), Qt::UTC);
        // Qt takes the offset in seconds east of UTC: +07:00 is 7 * 3600 = 25200.
        QTest::newRow("offset") << "2024-03-01T09:45:10+07:00"
                                << QDateTime(day, QTime(9, 45, 10), Qt::OffsetFromUTC, 7 * 3600);
        QTest::newRow("date only") << "2024-03-01" << QDateTime(day, QTime(0, 0));
    }

    void parsesIsoDateTimes() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = json::parseDateTime(text);
        // A refused text gives an empty result, so this check has to come before *parsed is read.
        QVERIFY(parsed);
        QCOMPARE(*parsed, expected);
        // QDateTime's == compares moments, not zones: 09:45:10+07:00 equals 02:45:10Z. The kind of
        // zone therefore needs a check of its own.
        QCOMPARE(parsed->timeSpec(), expected.timeSpec());
        QCOMPARE(JsonReader({{"t", text}}).optDateTime(u"t"), expected);
    }

    void refusesOtherTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "hôm qua";
        QTest::newRow("day first") << "01/03/2024 09:45:10";
        // Well formed, but February 2024 ends on the 29th. The day must be refused, not rolled
        // over into March.
        QTest::newRow("no such day") << "2024-02-30T10:00:00";
        QTest::newRow("no such hour") << "2024-03-01T25:00:00";
    }

    void refusesOtherTexts() {
        QFETCH(QString, text);
        QVERIFY(!json::parseDateTime(text));
        // The same text inside an object is an error for the reader, so a malformed date cannot
        // pass for a missing one.
        QVERIFY_THROWS_EXCEPTION(JsonError, JsonReader({{"t", text}}).optDateTime(u"t"));
    }

    // A missing key and a JSON null both read as an empty optional; a value of another kind, here
    // a number, throws instead of counting as absent.
    void absentAndWrongKind() {
        QVERIFY(!JsonReader({}).optDateTime(u"t"));
        QVERIFY(!JsonReader({{"t", QJsonValue::Null}}).optDateTime(u"t"));
        QVERIFY_THROWS_EXCEPTION(JsonError, JsonReader({{"t", 1709260000}}).optDateTime(u"t"));
    }

    // Written with milliseconds in the zone it was read with, so it reads back the same.
    void writesIsoText_data() {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QJsonValue>("written");
        const QDate day(2024, 3, 1);
        QTest::newRow("local") << QDateTime(day, QTime(9, 45, 10)) << QJsonValue("2024-03-01T09:45:10.000");
        // The 5 ms are padded to three digits, .005; written as .5 they would read back as 500 ms.
        QTest::newRow("utc") << QDateTime(day, QTime(9, 45, 10, 5), Qt::UTC)
                             << QJsonValue("2024-03-01T09:45:10.005Z");
        QTest::newRow("offset") << QDateTime(day, QTime(9, 45, 10), Qt::OffsetFromUTC, 7 * 3600)
                                << QJsonValue("2024-03-01T09:45:10.000+07:00");
        // An invalid QDateTime has no ISO text, so it is written as null.
        QTest::newRow("invalid") << QDateTime() << QJsonValue(QJsonValue::Null);
    }

    void writesIsoText() {
        QFETCH(QDateTime, value);
        QFETCH(QJsonValue, written);
        const QJsonObject out = JsonWriter().put("t", value).object();
        QCOMPARE(out.value("t"), written);
        // The invalid value was written as null and reads back as an empty optional, which never
        // equals a QDateTime, so that row has no round trip to compare.
        if (value.isValid())
            QCOMPARE(JsonReader(out).optDateTime(u"t"), value);
    }

    // The server's own layouts are read by a quicker path than Qt's ISO reader; every text must
    // still read as Qt reads it (value, zone kind, offset) and write back byte for byte.
    void readsEveryTextAsQtDoes_data() {
        // There is no expected column: the check asks Qt for the answer on each row, so a new text
        // can be added without working out its result.
        QTest::addColumn<QString>("text");
        // Many texts sit just on either side of a rule. 2000-02-29 is a real day, while 1900-02-29
        // is not, since 1900 divides by 100 but not by 400; 23:59:59 stands beside 24:00:00,
        // 23:60:00 and 23:59:60.
        for (const char* text : {"2024-03-01T09:45:10",
                                 "2024-03-01 09:45:10",
                                 "2024-03-01t09:45:10",
                                 "2024-03-01T09:45:10.250",
                                 "2024-03-01T09:45:10.007",
                                 "2024-03-01T09:45:10.999Z",
                                 "2024-03-01T09:45:10z",
                                 "2024-03-01T09:45:10Z",
                                 "2024-03-01T00:00:00",
                                 "2024-03-01T23:59:59",
                                 "2024-03-01",
                                 "2024-02-29T12:00:00",
                                 "2000-02-29",
                                 "1900-02-29",
                                 "2023-02-29T12:00:00",
                                 "2024-13-01T09:00:00",
                                 "2024-00-10",
                                 "0000-01-01T00:00:00",
                                 "9999-12-31T23:59:59",
                                 "2024-03-01T24:00:00",
                                 "2024-03-01T23:60:00",
                                 "2024-03-01T23:59:60",
                                 "2024-03-01T09:45",
                                 "2024-03-01T09:45:1",
                                 "2024-03-01T09:45:10.",
                                 "2024-03-01T09:45:10.5",
                                 "2024-03-01T09:45:10.25",
                                 "2024-03-01T09:45:10.2504",
                                 "2024-03-01T09:45:10.999999",
                                 "2024-03-01T09:45:10,250",
                                 "2024-03-01T09:45:10+07:00",
                                 "2024-03-01T09:45:10-03:30",
                                 "2024-03-01T09:45:10+00:00",
                                 "2024-03-01T09:45:10.250+07:00",
                                 "2024-03-01T09:45:10+0700",
                                 "2024-03-01T09:45:10 ",
                                 "2024-03-01T09:45:10ZZ",
                                 "2024-03-01X09:45:10",
                                 "2024-3-01T09:45:10",
                                 "+024-03-01T09:45:10",
                                 "2024-03-01T-9:45:10",
                                 "2024-03-01T09:45:10.-25",
                                 "20240301T094510",
                                 ""}) {
            // A row is named by its text; one that starts with the closing zero has nothing to
            // show, so it gets a name of its own.
            QTest::newRow(*text ? text : "empty") << QString::fromLatin1(text);
        }
        // Digits of another script are digits to some readers, not to this layout.
        QTest::newRow("other digits") << QStringLiteral("٢٠٢٤-03-01T09:45:10");
    }

    void readsEveryTextAsQtDoes() {
        QFETCH(QString, text);
        const QDateTime qt = QDateTime::fromString(text, Qt::ISODateWithMs);
        const auto parsed = json::parseDateTime(text);
        // Both readers must agree on refusing as well as on accepting; a text that only one of
        // them takes fails here.
        QCOMPARE(bool(parsed), qt.isValid());
        // Past this point both results hold a date-time, so *parsed may be read.
        if (!parsed)
            return;
        QCOMPARE(*parsed, qt);
        // Equal moments can still differ in kind or offset, so both are compared, and then the
        // date and time as they stand on the clock.
        QCOMPARE(parsed->timeSpec(), qt.timeSpec());
        QCOMPARE(parsed->offsetFromUtc(), qt.offsetFromUtc());
        QCOMPARE(parsed->date(), qt.date());
        QCOMPARE(parsed->time(), qt.time());
        // Compares the text of the parsed value with Qt's text of its own value, not with the
        // input: an input without a fraction gains .000 in both.
        QCOMPARE(json::dateTimeText(*parsed), qt.toString(Qt::ISODateWithMs));
    }

    // An empty optional keeps its key and writes null, which the reader takes as absent again.
    void absentOptionalIsNull() {
        const QJsonObject out = JsonWriter().put("t", std::optional<QDateTime>()).object();
        QVERIFY(out.contains("t"));
        QCOMPARE(out.value("t"), QJsonValue(QJsonValue::Null));
    }
};

// Supplies main() with a core application and no GUI. The moc include after it is needed because
// the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_json_reader.moc"
