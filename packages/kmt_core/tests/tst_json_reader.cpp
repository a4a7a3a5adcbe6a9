// Date-times in the JSON reader and writer.

#include "kmt_core/utils/json.h"

#include "support/test_env.h"

#include <QTest>

using namespace kmt;

class TestJsonReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void parsesIsoDateTimes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDate day(2024, 3, 1);
        QTest::newRow("local") << "2024-03-01T09:45:10" << QDateTime(day, QTime(9, 45, 10));
        QTest::newRow("space for T") << "2024-03-01 09:45:10" << QDateTime(day, QTime(9, 45, 10));
        QTest::newRow("milliseconds") << "2024-03-01T09:45:10.250" << QDateTime(day, QTime(9, 45, 10, 250));
        QTest::newRow("microseconds")
            << "2024-03-01T09:45:10.250400" << QDateTime(day, QTime(9, 45, 10, 250));
        QTest::newRow("utc") << "2024-03-01T09:45:10Z" << QDateTime(day, QTime(9, 45, 10), Qt::UTC);
        QTest::newRow("offset") << "2024-03-01T09:45:10+07:00"
                                << QDateTime(day, QTime(9, 45, 10), Qt::OffsetFromUTC, 7 * 3600);
        QTest::newRow("date only") << "2024-03-01" << QDateTime(day, QTime(0, 0));
    }

    void parsesIsoDateTimes() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = json::parseDateTime(text);
        QVERIFY(parsed);
        QCOMPARE(*parsed, expected);
        QCOMPARE(parsed->timeSpec(), expected.timeSpec());
        QCOMPARE(JsonReader({{"t", text}}).optDateTime(u"t"), expected);
    }

    void refusesOtherTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "hôm qua";
        QTest::newRow("day first") << "01/03/2024 09:45:10";
        QTest::newRow("no such day") << "2024-02-30T10:00:00";
        QTest::newRow("no such hour") << "2024-03-01T25:00:00";
    }

    void refusesOtherTexts() {
        QFETCH(QString, text);
        QVERIFY(!json::parseDateTime(text));
        QVERIFY_THROWS_EXCEPTION(JsonError, JsonReader({{"t", text}}).optDateTime(u"t"));
    }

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
        QTest::newRow("utc") << QDateTime(day, QTime(9, 45, 10, 5), Qt::UTC)
                             << QJsonValue("2024-03-01T09:45:10.005Z");
        QTest::newRow("offset") << QDateTime(day, QTime(9, 45, 10), Qt::OffsetFromUTC, 7 * 3600)
                                << QJsonValue("2024-03-01T09:45:10.000+07:00");
        QTest::newRow("invalid") << QDateTime() << QJsonValue(QJsonValue::Null);
    }

    void writesIsoText() {
        QFETCH(QDateTime, value);
        QFETCH(QJsonValue, written);
        const QJsonObject out = JsonWriter().put("t", value).object();
        QCOMPARE(out.value("t"), written);
        if (value.isValid())
            QCOMPARE(JsonReader(out).optDateTime(u"t"), value);
    }

    void absentOptionalIsNull() {
        const QJsonObject out = JsonWriter().put("t", std::optional<QDateTime>()).object();
        QVERIFY(out.contains("t"));
        QCOMPARE(out.value("t"), QJsonValue(QJsonValue::Null));
    }
};

QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_json_reader.moc"
