// Records read straight from a reply's bytes read exactly as through QJsonDocument and readModel:
// the same values, the same refusals with the same errors, the same text written back.

#include "kmt_core/utils/date_time_text.h"
#include "kmt_core/utils/json_bytes.h"
#include "kmt_core/utils/model_fields.h"

#include <QTest>

#include <optional>
#include <utility>

using namespace kmt;

namespace {

// Reads the same JSON bytes in two ways, through parseObject and json::readModel and through the
// readers of json::bytes, and requires equal records, equal error texts and equal text written
// back. The sample records list their members in fields(), and that list drives reading, writing
// and comparing. Helpers catch each way's JsonError and keep its text, so that refusals can be
// compared as values are. Further tests cover nested records, dates kept as text, required keys,
// documents following or enclosing one another on a thread, and the calls of BytesReader.
struct BytesNested {
    qint64 id = 0;
    std::optional<QString> name;
    // A hand-made step of fromJson: the nested record is read by it, not field by field.
    bool named = false;

    static constexpr auto fields() {
        using M = BytesNested;
        // The last entry has no JSON key: fromJson works named out from name instead of reading
        // it.
        return std::tuple{field("id", &M::id), field("name", &M::name), field(&M::named)};
    }
    // readModel has to fill name before named can be derived from it: {"id":1,"name":"a"} gives
    // true, {"id":2} gives false.
    static BytesNested fromJson(const QJsonObject& json) {
        BytesNested out = json::readModel<BytesNested>(json);
        out.named = out.name.has_value();
        return out;
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const BytesNested& other) const { return fields::equal(*this, other); }
};

// A value type reading itself from one JSON value: a number, or a number given as text.
struct BytesAmount {
    double value = 0;
    // Takes 1200 and "1200" alike; a value of another kind handed to it throws, with the key used
    // only to name the field in the message.
    static BytesAmount fromJsonValue(const QJsonValue& v, QLatin1StringView key) {
        if (v.isString())
            return {v.toString().toDouble()};
        if (!v.isDouble())
            throw JsonError(QStringLiteral("\"%1\": not an amount").arg(key));
        return {v.toDouble()};
    }
    // Writes a number even when the amount was read from a text, so "1200" goes back as 1200: the
    // value survives the round trip, its JSON kind does not.
    QJsonValue toJsonValue() const { return value; }
    bool operator==(const BytesAmount&) const = default;
};

// Puts plain values, optionals, lists, nested records, raw JSON parts and a type that reads itself
// into one record, so that a single row can pass through many conversions at once.
struct BytesRecord {
    qint64 id = 0;
    // This default and those of amount, active and text differ from their types' empty values, so
    // a reader that reset an absent key to zero would show up as a difference between the two
    // ways.
    int code = -4;
    double amount = 1;
    bool active = true;
    QString text = QStringLiteral("new");
    std::optional<QString> optText;
    std::optional<qint64> present;
    std::optional<QDateTime> time;
    QList<qint64> ids;
    QList<QString> names;
    std::optional<QList<BytesNested>> rows;
    std::optional<BytesNested> nested;
    QJsonValue raw;
    QJsonObject map;
    QJsonArray list;
    BytesAmount price;
    int readOnly = 0;
    int writeOnly = 0;

    static constexpr auto fields() {
        using M = BytesRecord;
        // A member added to the record has to be added here as well: one that is not listed is
        // neither read, written nor compared, and the tests would pass without covering it.
        return std::tuple{field("id", &M::id),
                          field("code", &M::code),
                          field("amount", &M::amount),
                          field("active", &M::active),
                          field("text", &M::text),
                          field("optText", &M::optText),
                          field("present", &M::present).orEmpty(),
                          field("time", &M::time),
                          field("ids", &M::ids),
                          field("names", &M::names).orEmpty(),
                          field("rows", &M::rows).noneAsEmpty(),
                          field("nested", &M::nested),
                          field("raw", &M::raw),
                          field("map", &M::map),
                          field("list", &M::list),
                          field("price", &M::price),
                          field("read_only", &M::readOnly).readOnly(),
                          field("write_only", &M::writeOnly).writeOnly()};
    }
    bool operator==(const BytesRecord& other) const { return fields::equal(*this, other); }
};

// One of the two is filled: the record when the bytes were read, the error when a JsonError
// refused them.
struct BytesOutcome {
    std::optional<BytesRecord> record;
    QString error;
};

// The reference way: the bytes become a QJsonObject first, and the record is read from that. Only
// JsonError counts as a refusal; another exception is not caught here.
BytesOutcome throughQt(const QByteArray& bytes) {
    BytesOutcome out;
    try {
        out.record = json::readModel<BytesRecord>(json::parseObject(bytes));
    } catch (const JsonError& e) {
        out.error = QString::fromUtf8(e.what());
    }
    return out;
}

BytesOutcome throughBytes(const QByteArray& bytes) {
    BytesOutcome out;
    try {
        // decodeBytes is given a reader for each form the map may arrive in, a BytesValue or a
        // QJsonObject. Both build the same record, so the outcome does not show which one ran. The
        // second matters for texts that only QJsonDocument reads, such as {"amount":1.}.
        out.record = json::decodeBytes(
            bytes, [](const json::BytesValue& o) { return json::bytes::readModel<BytesRecord>(o); },
            [](const QJsonObject& o) { return json::readModel<BytesRecord>(o); });
    } catch (const JsonError& e) {
        out.error = QString::fromUtf8(e.what());
    }
    return out;
}

// One key read as a QDateTime, and the same key kept as its text until read.
struct DateField {
    QDateTime at;
    static constexpr auto fields() { return std::tuple{field("at", &DateField::at)}; }
};
// Has the same key as DateField and differs only in the member's type, so a difference between
// their results comes from DateTimeText.
struct DateTextField {
    json::DateTimeText at;
    static constexpr auto fields() { return std::tuple{field("at", &DateTextField::at)}; }
};

// `bytes` read into T through QJsonDocument and readModel, and from the bytes: each value (none
// when refused) and error.
template <typename T>
struct BothWays {
    std::optional<T> throughMap;
    std::optional<T> fromBytes;
    QString mapError;
    QString bytesError;
};

// Each way has its own try block, so a refusal by the first does not keep the second from running.
// Unlike throughBytes, this reads from a BytesDocument directly and gives no reader for a
// QJsonObject, so its rows need to be JSON that BytesDocument itself parses.
template <typename T>
BothWays<T> readBothWays(const QByteArray& bytes) {
    BothWays<T> out;
    try {
        out.throughMap = json::readModel<T>(json::parseObject(bytes));
    } catch (const JsonError& e) {
        out.mapError = QString::fromUtf8(e.what());
    }
    try {
        const json::BytesDocument doc(bytes);
        out.fromBytes = json::bytes::readModel<T>(doc.root());
    } catch (const JsonError& e) {
        out.bytesError = QString::fromUtf8(e.what());
    }
    return out;
}

// A record some of whose keys must be there.
struct Required {
    qint64 id = 0;
    QString name;
    std::optional<QString> note;
    // Nothing here marks a key as required. The caller passes the required keys to readModel,
    // which lets another test read the same record without that check.
    static constexpr auto fields() {
        return std::tuple{field("id", &Required::id), field("name", &Required::name),
                          field("note", &Required::note)};
    }
};

} // namespace

// The slots run one after another on one thread, so the memory kept for a thread's documents
// carries over from row to row and from test to test.
class TestJsonBytes : public QObject {
    Q_OBJECT

private slots:
    void readsAsQtReads_data() {
        QTest::addColumn<QByteArray>("bytes");
        // States what the QJsonDocument way must do. The bytes way is held to that way's result,
        // not to this column.
        QTest::addColumn<bool>("reads");
        const auto row = [](const char* name, const QByteArray& bytes, bool reads) {
            QTest::newRow(name) << bytes << reads;
        };
        // Also carries a key that no field has, which must not cause a refusal, and values for the
        // read-only and write-only fields, which both ways must treat alike.
        row("every kind",
            "{\"id\":7,\"code\":-3,\"amount\":12.5,\"active\":false,\"text\":\"Cà phê "
            "\\\"đá\\\"\\n\",\"optText\":\"x\","
            R"("present":4,"time":"2024-01-05T10:00:00.250Z","ids":[1,2,3],"names":["a","b"],)"
            R"("rows":[{"id":1,"name":"một"},{"id":2}],"nested":{"id":9,"name":null},)"
            R"("raw":{"k":[1,2.5,"t",null,true]},"map":{"z":1,"a":"b"},"list":[{},[]],"price":"1200",)"
            R"("read_only":5,"write_only":6,"unknown":{"deep":[1]}})",
            true);
        row("empty map: every default", "{}", true);
        row("nulls: defaults, empty values, a kept null",
            R"({"id":null,"text":null,"present":null,"names":null,"rows":null,"raw":null,"time":null})",
            true);
        // The same character comes once as the escaped surrogate pair d83d de00 and once as plain
        // UTF-8, and both spellings have to give the same text.
        row("escapes and characters past the BMP", "{\"text\":\"\\u0041\\u00e9\\ud83d\\ude00 😀 \\/\\\\\\t\"}",
            true);
        row("a key written with an escape", "{\"\\u0069d\":5}", true);
        row("a key given twice: the last", R"({"id":1,"text":"a","id":2,"text":"b"})", true);
        // The last value under a key counts, so the text "x" must not raise an error. Converting
        // each value as it is met would refuse this row.
        row("a bad value then a good one under one key", R"({"id":"x","id":3})", true);
        // Being whole depends on the value, not the spelling: 1e3 is 1000 and 2E+2 is 200.
        row("whole numbers in every form", R"({"id":5000.0,"code":1e3,"ids":[-0,0.0,-0.0,2E+2]})", true);
        row("the 64-bit edges", R"({"id":-9223372036854775808,"ids":[9223372036854775807]})", true);
        row("past 64 bits, read as a number",
            R"({"amount":18446744073709551616,"raw":123456789012345678901})", true);
        row("past 64 bits, into an integer", R"({"id":9223372036854775808})", false);
        // Not the mirror of the row above. As a double, -2^63 - 1 rounds to -2^63, which is the
        // lowest qint64 and fits, while 2^63 is exact and one too many.
        row("below 64 bits, into an integer", R"({"id":-9223372036854775809})", true);
        row("a fraction into an integer", R"({"id":1.5})", false);
        // 2147483648 is 2^31, one more than a 32-bit int holds.
        row("32 bits exceeded", R"({"code":2147483648})", false);
        row("a subnormal number", R"({"amount":4.9e-324})", true);
        // Far below the smallest subnormal, about 4.9e-324. It is refused rather than read as 0.
        row("a number too small for a double", R"({"amount":1e-400})", false);
        row("a zero with an exponent", R"({"amount":0e-400})", true);
        row("zeros in every form", R"({"amount":-0.000e+5,"raw":[0.0,-0.0,0E0]})", true);
        // A number whose digits are all zero is 0 whatever its exponent (a decimal zero of scale 23
        // is often written 0E-23); one below the smallest double is refused, however many digits
        // it is written with. Each in a money field and in a whole-number field.
        const std::pair<const char*, bool> unusualNumbers[] = {
            {"0E+38", true},
            {"0e+100", true},
            {"-0e+219", true},
            {"0E-23", true},
            {"0.000E+400", true},
            {"0.0000000000000000000000000000000000000000000000000e-320", true},
            {"5e-325", false},
            {"-9e-325", false},
            {"1.2345678901234567890123456e-330", false},
        };
        for (const auto& [written, reads] : unusualNumbers) {
            row(qPrintable(QStringLiteral("%1 as money").arg(QLatin1String(written))),
                "{\"amount\":" + QByteArray(written) + "}", reads);
            // The field's type does not change the answer: 0E+38 is a whole 0 here too, and 5e-325
            // is refused rather than cut to 0.
            row(qPrintable(QStringLiteral("%1 as a whole number").arg(QLatin1String(written))),
                "{\"id\":" + QByteArray(written) + "}", reads);
        }
        // Half of the smallest subnormal is about 2.47e-324. Both 3e-324 and 2.5e-324 lie above
        // that and round away from zero, whereas 5e-325 lies below it and is refused.
        row("the smallest subnormal, written rounding up to it", R"({"amount":3e-324,"raw":[-2.5e-324]})",
            true);
        row("a number too large", R"({"amount":1.8e308})", false);
        row("a text for a number", R"({"amount":"1"})", false);
        row("a number for a text", R"({"text":1})", false);
        row("a map for a list", R"({"ids":{}})", false);
        row("a list for a map", R"({"nested":[]})", false);
        row("a wrong element", R"({"ids":[1,"2"]})", false);
        row("a wrong nested field", R"({"rows":[{"id":"1"}]})", false);
        row("not a date-time", R"({"time":"tomorrow"})", false);
        row("a bad value type", R"({"price":true})", false);
        // The bytes give text first, fields() gives id first. Both ways must settle on the same
        // field for the error.
        row("the first wrong field is named", R"({"text":1,"id":"x"})", false);
        // What only QJsonDocument reads, and what it refuses, each its own way.
        row("a number ending in a point", R"({"amount":1.})", true);
        row("a number starting with a point", R"({"amount":.5})", true);
        row("a lone surrogate", "{\"text\":\"a\\ud800b\"}", true);
        row("a byte-order mark", "\xef\xbb\xbf{\"id\":1}", true);
        // The length is passed because a QByteArray made from the literal alone would end at the
        // NUL: eight bytes of map, the NUL and a blank make 10.
        row("a NUL byte after the map", QByteArray("{\"id\":1}\0 ", 10), false);
        // The bytes c0 af are an overlong form of the slash, which UTF-8 forbids.
        row("broken UTF-8", "{\"text\":\"\xc0\xaf\"}", false);
        // C++ turns this \t into a real tab byte. Strict JSON wants it escaped, but QJsonDocument
        // reads it, so the bytes way must as well.
        row("a control character in a text", "{\"text\":\"a\tb\"}", true);
        row("not JSON", "{\"id\":", false);
        row("garbage after the map", R"({"id":1} x)", false);
        row("a list, not a map", "[1]", false);
        // This row and the next lie on either side of the nesting limit, 2000 open lists against
        // 300, and the two ways have to agree on both.
        row("nested past the limit", "{\"raw\":" + QByteArray(2000, '[') + QByteArray(2000, ']') + "}",
            false);
        row("nested deep but within the limit",
            "{\"raw\":" + QByteArray(300, '[') + QByteArray(300, ']') + "}", true);
    }

    void readsAsQtReads() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, reads);
        const BytesOutcome qt = throughQt(bytes);
        const BytesOutcome fast = throughBytes(bytes);
        QCOMPARE(qt.record.has_value(), reads);
        // Compared before the records, so that a row refused by only one way fails with the error
        // text on show.
        QCOMPARE(fast.error, qt.error);
        // Has to come before fast.record is dereferenced: a failed QCOMPARE leaves the slot, so
        // past this line both records are there or neither is.
        QCOMPARE(fast.record.has_value(), qt.record.has_value());
        if (!qt.record)
            return;
        QVERIFY(*fast.record == *qt.record);
        // The same bytes written back.
        QCOMPARE(json::toText(*fast.record), json::toText(*qt.record));
    }

    // The nested record went through its own fromJson, hand-made steps included.
    void nestedRecordsReadByTheirFromJson() {
        const BytesOutcome fast = throughBytes(R"({"rows":[{"id":1,"name":"a"},{"id":2}]})");
        QVERIFY(fast.record && fast.record->rows);
        QCOMPARE(fast.record->rows->size(), 2);
        // named is not in the JSON and starts as false, so a true here can only come from
        // fromJson; the second row, without a name, shows that it is not simply set every time.
        QVERIFY(fast.record->rows->at(0).named);
        QVERIFY(!fast.record->rows->at(1).named);
    }

    // A date kept as its text reads, refuses and is written back as a QDateTime field, read
    // through QJsonDocument or from the bytes; its value is the QDateTime's.
    void aDateKeptAsItsTextReadsAsADateTime_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("reads");
        QTest::newRow("a bare day") << QByteArray(R"({"at":"2024-01-05"})") << true;
        QTest::newRow("the server's local time") << QByteArray(R"({"at":"2024-01-05T10:00:00"})") << true;
        QTest::newRow("with a blank and milliseconds")
            << QByteArray(R"({"at":"2024-01-05 10:00:00.250"})") << true;
        QTest::newRow("in UTC") << QByteArray(R"({"at":"2024-01-05T10:00:00Z"})") << true;
        QTest::newRow("with an offset") << QByteArray(R"({"at":"2024-01-05T10:00:00+07:00"})") << true;
        QTest::newRow("another fraction") << QByteArray(R"({"at":"2024-01-05T10:00:00.5"})") << true;
        // ISO 8601 writes the end of a day as 24:00, yet a QTime's hour goes only up to 23, so a
        // value taken straight from the digits would not do.
        QTest::newRow("hour 24") << QByteArray(R"({"at":"2024-01-05T24:00:00"})") << true;
        // Right in shape but not in the calendar: February 2024 has 29 days. Looking at digits and
        // separators alone would accept it.
        QTest::newRow("a day that does not exist") << QByteArray(R"({"at":"2024-02-30"})") << false;
        QTest::newRow("no date") << QByteArray(R"({"at":"hôm qua"})") << false;
        QTest::newRow("empty") << QByteArray(R"({"at":""})") << false;
        QTest::newRow("a number") << QByteArray(R"({"at":5})") << false;
        QTest::newRow("null") << QByteArray(R"({"at":null})") << true;
        QTest::newRow("missing") << QByteArray("{}") << true;
    }

    void aDateKeptAsItsTextReadsAsADateTime() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, reads);
        // Each row gives four readings, two member types by two ways. The QDateTime read through
        // the map is the one the others are measured against.
        const BothWays<DateField> date = readBothWays<DateField>(bytes);
        const BothWays<DateTextField> text = readBothWays<DateTextField>(bytes);
        QCOMPARE(date.throughMap.has_value(), reads);
        QCOMPARE(date.bytesError, date.mapError);
        QCOMPARE(text.mapError, date.mapError);
        QCOMPARE(text.bytesError, date.mapError);
        // Past this point the four error texts are empty, so none of the readings threw and the
        // optionals used below hold values.
        if (!reads)
            return;
        const QDateTime expected = date.throughMap->at;
        for (const DateTextField& kept : {*text.throughMap, *text.fromBytes}) {
            QCOMPARE(kept.at.value(), expected);
            // Two QDateTimes are equal when they name the same moment, even if one is in UTC and
            // the other in local time, so the time spec needs a check of its own.
            QCOMPARE(kept.at.value().timeSpec(), expected.timeSpec());
            // With the key missing, the QDateTime keeps its default, which is invalid, and the
            // kept text has to report the same.
            QCOMPARE(kept.at.isValid(), expected.isValid());
            QCOMPARE(json::writeModel(kept), json::writeModel(*date.throughMap));
        }
    }

    // Required keys are checked in the order given, before any value is read: an absent or null
    // one is named even where an earlier field has a wrong value.
    void requiredKeysComeFirst_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("all there") << QByteArray(R"({"id":1,"name":"a"})") << QString();
        QTest::newRow("the first missing") << QByteArray(R"({"name":"a"})") << "missing id";
        QTest::newRow("null is missing") << QByteArray(R"({"id":null,"name":"a"})") << "missing id";
        QTest::newRow("missing after a wrong value") << QByteArray(R"({"id":"x"})") << "missing name";
        QTest::newRow("a wrong value once all are there")
            << QByteArray(R"({"id":"x","name":"a"})") << R"("id": expected integer, got text)";
        // This tag also selects the call with three required keys in the slot below. Renamed here
        // alone, the row would run with two keys and find nothing missing.
        QTest::newRow("a key no field reads") << QByteArray(R"({"id":1,"name":"a"})") << "missing extra";
    }

    void requiredKeysComeFirst() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const json::BytesDocument doc(bytes);
        QVERIFY(doc.ok());
        // readModel calls this for an absent key; throwing ends the reading at the first one. A
        // string_view need not end in a NUL, so its size is passed along.
        const auto missing = [](std::string_view key) {
            throw JsonError(QStringLiteral("missing ") +
                            QString::fromUtf8(key.data(), qsizetype(key.size())));
        };
        QString got;
        try {
            const Required r =
                QByteArray(QTest::currentDataTag()) == "a key no field reads"
                    ? json::bytes::readModel<Required>(doc.root(), {"id", "name", "extra"}, missing)
                    : json::bytes::readModel<Required>(doc.root(), {"id", "name"}, missing);
            // Reached only when nothing threw. got then stays empty and matches the first row's
            // empty error.
            QCOMPARE(r.id, 1);
            QCOMPARE(r.name, QStringLiteral("a"));
        } catch (const JsonError& e) {
            got = QString::fromUtf8(e.what());
        }
        QCOMPARE(got, error);
    }

    // A thread's documents parse in memory kept from one to the next: each reads its own bytes
    // whatever came before it on the thread, and one opened inside another leaves the outer's
    // values as they were.
    void documentsOnOneThreadReadTheirOwnBytes_data() {
        // One row of the reply takes 64 bytes plus the digits of its id, so 100 rows make about
        // 6.6 kB, 12000 about 0.8 MB and 30000 about 2 MB.
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("inside");
        QTest::newRow("after a larger reply") << 100 << false;
        QTest::newRow("after a reply past the kept copy") << 30000 << false;
        QTest::newRow("after a reply past the values' pool") << 12000 << false;
        QTest::newRow("inside a larger one") << 100 << true;
        QTest::newRow("inside one past the values' pool") << 12000 << true;
    }

    void documentsOnOneThreadReadTheirOwnBytes() {
        QFETCH(int, rows);
        QFETCH(bool, inside);
        // Texts with escapes, so that the parse writes them in place. (Plain literals: moc reads a
        // raw one with an unmatched bracket as code.)
        QByteArray before = "{\"rows\":[";
        for (int i = 0; i < rows; ++i)
            before += (i ? ",{\"id\":" : "{\"id\":") + QByteArray::number(i) + ",\"name\":\"\\u00e0" +
                      QByteArray(40, 'b') + "\"}";
        before += "]}";
        const QString longName = QStringLiteral("à") + QString(40, u'b');
        // Looks the name up in the parsed document at each call, so a call made after another
        // document was opened shows what the memory holds by then.
        const auto nameAt = [](const json::BytesDocument& doc, int row) {
            return json::bytes::textOf(doc.root()["rows"][row]["name"]);
        };

        // An optional lets the test choose how long the document lives: reset() ends it before the
        // next one opens, or it stays open around that one.
        std::optional<json::BytesDocument> outer(std::in_place, before);
        QVERIFY(outer->ok());
        QCOMPARE(nameAt(*outer, rows - 1), longName);
        if (!inside)
            outer.reset();
        {
            // Much shorter than the reply before it and also written with an escape, so leftovers
            // of the earlier bytes would show up in the name or the id.
            const json::BytesDocument doc(QByteArray(R"({"id":7,"name":"\u00e0short"})"));
            QVERIFY(doc.ok());
            const Required mine = json::bytes::readModel<Required>(doc.root());
            QCOMPARE(mine.id, 7);
            QCOMPARE(mine.name, QStringLiteral("àshort"));
        }
        // The inner document has ended by now. Reading the first and last rows again catches an
        // inner parse that wrote over the outer's values or released them, at either end.
        if (inside) {
            QCOMPARE(nameAt(*outer, 0), longName);
            QCOMPARE(nameAt(*outer, rows - 1), longName);
        }
    }

    // The envelope's keys read as JsonReader reads them.
    void envelopeKeys() {
        const json::BytesDocument doc(
            R"({"status":true,"reason":null,"count":3,"data":[{"id":1}],"message":[]})");
        QVERIFY(doc.ok());
        const json::bytes::BytesReader r(doc.root());
        QCOMPARE(r.boolean("status"), true);
        QCOMPARE(r.optText("reason"), std::nullopt);
        QCOMPARE(r.int64("count"), 3);
        QCOMPARE(r.int64("absent", 8), 8);
        QVERIFY(r.array("data"));
        // An absent key is an empty result, not an error; a key holding the wrong kind, such as
        // the boolean under status, throws.
        QVERIFY(!r.array("absent"));
        QVERIFY_THROWS_EXCEPTION(JsonError, r.optText("count"));
        QVERIFY_THROWS_EXCEPTION(JsonError, r.array("status"));
        // count is present, so raw has a value to dereference, and the refusal comes from map
        // being handed a number.
        QVERIFY_THROWS_EXCEPTION(JsonError, json::bytes::BytesReader::map(*r.raw("count"), "data"));
    }
};

QTEST_GUILESS_MAIN(TestJsonBytes)
#include "tst_json_bytes.moc"
