// The field declarations of a model drive its JSON reading and writing, its text form and its
// equality, with the reader's rules written once.

#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/models/base_response.h"
#include "kmt_core/token/models/last_company.h"
#include "kmt_core/token/models/login_model.h"
#include "kmt_core/utils/model_fields.h"

#include <QTest>

using namespace kmt;

namespace {

// Stands inside Sample both as a list element and as an optional member, so the tests can check
// that a wrong kind deeper down fails the outer read as well.
struct Nested {
    qint64 id = 0;
    std::optional<QString> name;

    // Pairs a JSON key with a pointer to the member it fills. Reading, writing and equality all go
    // through this tuple, so a member added to the struct but not listed here takes part in none
    // of them.
    static constexpr auto fields() {
        using M = Nested;
        return std::tuple{field("id", &M::id), field("name", &M::name)};
    }
    static Nested fromJson(const QJsonObject& json) { return json::readModel<Nested>(json); }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const Nested& other) const { return fields::equal(*this, other); }
};

// One member for each kind of value under test. Several defaults (-4, 1, true, "new") differ from
// zero or empty on purpose: a reader that cleared a member on a missing key would otherwise look
// the same as one that left it alone.
struct Sample {
    qint64 id = 0;
    int code = -4;
    double amount = 1;
    bool active = true;
    QString text = QStringLiteral("new");
    std::optional<QString> optText;
    std::optional<qint64> present; // reads as 0 when missing
    std::optional<QDateTime> time;
    QList<qint64> ids;
    std::optional<QList<Nested>> rows; // written as [] when none
    std::optional<Nested> nested;
    int readOnly = 0;
    int local = 0;

    // The tuple's order matters twice: it is the order of the written keys, and it decides which
    // wrong field an error names. The markers each bend one direction only: orEmpty changes
    // reading, noneAsEmpty and readOnly change writing. The last field has no key, so local stays
    // out of JSON but still counts in equality.
    static constexpr auto fields() {
        using M = Sample;
        return std::tuple{field("id", &M::id),
                          field("code", &M::code),
                          field("amount", &M::amount),
                          field("active", &M::active),
                          field("text", &M::text),
                          field("optText", &M::optText),
                          field("present", &M::present).orEmpty(),
                          field("time", &M::time),
                          field("ids", &M::ids),
                          field("rows", &M::rows).noneAsEmpty(),
                          field("nested", &M::nested),
                          field("read_only", &M::readOnly).readOnly(),
                          field(&M::local)};
    }
    bool operator==(const Sample& other) const { return fields::equal(*this, other); }
};

// Two members read from one key, one of them under a key that others start with.
struct SharedKey {
    qint64 id = 0;
    std::optional<qint64> idAgain;
    QList<qint64> ids;
    QString name;

    static constexpr auto fields() {
        using M = SharedKey;
        // "id" is listed twice with "ids" between, so a reader can't rely on fields of one key
        // being neighbours, nor match a key by its first letters alone.
        return std::tuple{field("id", &M::id), field("ids", &M::ids), field("id", &M::idAgain),
                          field("name", &M::name)};
    }
};

// Goes through the parser and the model reader in one call, so a test sees a JsonError from either
// step.
Sample read(const QByteArray& text) {
    return json::readModel<Sample>(json::parseObject(text));
}

} // namespace

// A slot ending in _data fills a table, and QTest then runs the slot of the same name once for
// each row of it. Column names in QFETCH and QTEST must match those given to addColumn.
class TestModelFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Both rows are held to the same expectations, which is what makes an explicit null equal to
    // an absent key.
    void missingAndNullKeepTheDefault_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("missing") << QByteArray("{}");
        QTest::newRow("null") << QByteArray(
            R"({"id":null,"code":null,"amount":null,"active":null,"text":null,"optText":null,)"
            R"("present":null,"time":null,"ids":null,"rows":null,"nested":null,"read_only":null})");
    }

    void missingAndNullKeepTheDefault() {
        QFETCH(QByteArray, json);
        const Sample s = read(json);
        QCOMPARE(s.code, -4);
        QCOMPARE(s.amount, 1.0);
        QCOMPARE(s.active, true);
        QCOMPARE(s.text, QStringLiteral("new"));
        QVERIFY(!s.optText);
        // orEmpty turns the missing value into an engaged optional holding 0, unlike optText
        // above, which stays empty.
        QCOMPARE(s.present, std::optional<qint64>(0));
        // noneAsEmpty has no say in reading: a missing or null list stays unset instead of
        // becoming an empty one.
        QVERIFY(!s.rows);
        QVERIFY(!s.nested);
    }

    void readsEveryKind() {
        const Sample s = read(R"({"id":9007199254740993,"code":5000.0,"amount":5000,"active":false,)"
                              R"("text":"Trà","optText":"","present":7,"time":"2024-01-05T10:00:00",)"
                              R"("ids":[1,2],"rows":[{"id":3}],"nested":{"id":4,"name":"x"},"read_only":9})");
        // This is 2^53 + 1, which a double can't hold. A reader passing integers through double
        // would give 9007199254740992 here.
        QCOMPARE(s.id, 9007199254740993LL);
        // 5000.0 has a fraction part of zero, so it is accepted as an integer; 1.5 in the failing
        // rows below is not.
        QCOMPARE(s.code, 5000);
        QCOMPARE(s.amount, 5000.0);
        QCOMPARE(s.active, false);
        QCOMPARE(s.text, QStringLiteral("Trà"));
        // An empty text is a value, not an absence: the optional must be engaged. Qt compares a
        // null and an empty QString as equal, so QString() serves as the expected text.
        QCOMPARE(s.optText, std::optional<QString>(QString()));
        QCOMPARE(s.present, std::optional<qint64>(7));
        // The text carries no offset, and the expected QDateTime is built in local time.
        QCOMPARE(s.time, std::optional<QDateTime>(QDateTime(QDate(2024, 1, 5), QTime(10, 0))));
        QCOMPARE(s.ids, (QList<qint64>{1, 2}));
        QCOMPARE(s.rows->size(), 1);
        QCOMPARE(s.rows->at(0).id, 3);
        QCOMPARE(s.nested->name, std::optional<QString>(QStringLiteral("x")));
        // The readOnly marker holds the key back from writing only; here it is read like the
        // others.
        QCOMPARE(s.readOnly, 9);
    }

    // Each row holds one bad value and leaves the other keys out, so the failure can only come
    // from that value.
    void wrongKindFailsTheWholeRead_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("text in an integer") << QByteArray(R"({"id":"1"})");
        QTest::newRow("fraction in an integer") << QByteArray(R"({"id":1.5})");
        // 2147483648 is 2^31, one more than a 32-bit int can hold. The same number would fit the
        // qint64 members.
        QTest::newRow("code out of range") << QByteArray(R"({"code":2147483648})");
        // 1e19 is a whole number but lies above the qint64 maximum of 9223372036854775807, so a
        // check for fractions alone would let it through to an overflowing conversion.
        QTest::newRow("id beyond 64 bits") << QByteArray(R"({"id":1e19})");
        QTest::newRow("text in a number") << QByteArray(R"({"amount":"1"})");
        QTest::newRow("number in a boolean") << QByteArray(R"({"active":1})");
        QTest::newRow("number in a text") << QByteArray(R"({"text":1})");
        QTest::newRow("not a date-time") << QByteArray(R"({"time":"hôm qua"})");
        QTest::newRow("map in a list") << QByteArray(R"({"ids":{}})");
        // The first element is good, so this fails only if the check goes on past the start of the
        // list.
        QTest::newRow("text in a list of integers") << QByteArray(R"({"ids":[1,"2"]})");
        QTest::newRow("number in a list of maps") << QByteArray(R"({"rows":[1]})");
        QTest::newRow("wrong kind in a nested map") << QByteArray(R"({"nested":{"id":"4"}})");
        QTest::newRow("list in a nested map") << QByteArray(R"({"nested":[]})");
        QTest::newRow("wrong kind in a read-only key") << QByteArray(R"({"read_only":"9"})");
    }

    void wrongKindFailsTheWholeRead() {
        QFETCH(QByteArray, json);
        // The error leaves no half-filled model behind: the caller gets either a complete Sample
        // or the exception.
        QVERIFY_THROWS_EXCEPTION(JsonError, read(json));
    }

    // Keys come in any order, some twice, some unknown to the model: each field reads its own.
    void readsEachKeyWhereverItStands_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("declaration order") << QByteArray(R"({"id":1,"code":2,"text":"a","ids":[3]})")
                                           << qint64(1) << 2 << "a" << QList<qint64>{3};
        QTest::newRow("reversed") << QByteArray(R"({"ids":[3],"text":"a","code":2,"id":1})") << qint64(1) << 2
                                  << "a" << QList<qint64>{3};
        // The unknown keys are near misses: "i" and "t" are the beginnings of real keys and "idx"
        // extends one. The values of unknown keys, the empty list included, must be skipped
        // without upsetting the fields after them.
        QTest::newRow("unknown keys between") << QByteArray(R"({"zz":1,"id":1,"i":0,"idx":5,"code":2,)"
                                                            R"("aaa":[],"text":"a","ids":[3],"t":"b"})")
                                              << qint64(1) << 2 << "a" << QList<qint64>{3};
        // The first id, 1, is overwritten by 7, while code and ids keep their defaults because
        // their keys are absent.
        QTest::newRow("a key twice: the last one")
            << QByteArray(R"({"id":1,"text":"a","id":7})") << qint64(7) << -4 << "a" << QList<qint64>{};
        // Keys match exactly: a different case or a trailing space makes a key unknown, so all
        // four columns show defaults.
        QTest::newRow("only unknown keys")
            << QByteArray(R"({"Id":1,"ID":2,"text ":"a"})") << qint64(0) << -4 << "new" << QList<qint64>{};
        QTest::newRow("some missing")
            << QByteArray(R"({"ids":[1,2]})") << qint64(0) << -4 << "new" << QList<qint64>{1, 2};
    }

    void readsEachKeyWhereverItStands() {
        QFETCH(QByteArray, json);
        const Sample s = read(json);
        QTEST(s.id, "id");
        QTEST(s.code, "code");
        QTEST(s.text, "text");
        QTEST(s.ids, "ids");
        // None of the rows has a "present" key, so the value for a missing one must be filled in
        // whatever the order of the others.
        QCOMPARE(s.present, std::optional<qint64>(0));
    }

    void twoFieldsReadOneKey_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("id");
        // Holds the expected length of the list, not its elements, although the column has the
        // member's name.
        QTest::addColumn<int>("ids");
        QTest::newRow("both keys") << QByteArray(R"({"ids":[1,2],"id":5,"name":"x"})") << qint64(5) << 2;
        QTest::newRow("the shared key alone") << QByteArray(R"({"id":5})") << qint64(5) << 0;
        // The shared key comes after all others, an unknown one included, so both of its fields
        // have to be filled at the very end of the text.
        QTest::newRow("the shared key last")
            << QByteArray(R"({"name":"x","ids":[],"zz":1,"id":5})") << qint64(5) << 0;
    }

    void twoFieldsReadOneKey() {
        QFETCH(QByteArray, json);
        const SharedKey s = json::readModel<SharedKey>(json::parseObject(json));
        QTEST(s.id, "id");
        // Compared with the member read first, so a reader that served only one field per key
        // would leave idAgain unset and fail here.
        QCOMPARE(s.idAgain, std::optional<qint64>(s.id));
        QFETCH(int, ids);
        QCOMPARE(s.ids.size(), ids);
    }

    // With several wrong values the error names the first wrong field as the model lists them,
    // wherever the keys stand in the text.
    void theFirstWrongFieldIsNamed() {
        try {
            // All three values are wrong. "text" comes first in the JSON, but code is declared
            // second in Sample, ahead of text and ids, so code is the one to be named.
            read(R"({"text":1,"ids":"x","code":"y"})");
            QFAIL("read a wrong kind");
        } catch (const JsonError& e) {
            // The search includes the quotes, so the bare word code elsewhere in the message would
            // not satisfy it.
            QVERIFY2(QString::fromStdString(e.what()).contains(QLatin1String("\"code\"")), e.what());
        }
    }

    void writesInDeclarationOrder() {
        // local and readOnly get values other than their defaults so that equality of the text
        // proves they are left out. rows is unset yet written as [], while present is written as
        // null because orEmpty applies to reading alone.
        Sample s;
        s.local = 3;
        s.readOnly = 4;
        // The bytes are compared because a QJsonObject sorts its keys and could not show the
        // declaration order.
        QCOMPARE(json::toText(s),
                 QByteArray(R"({"id":0,"code":-4,"amount":1,"active":true,"text":"new","optText":null,)"
                            R"("present":null,"time":null,"ids":[],"rows":[],"nested":null})"));
        // The map form holds the same.
        QCOMPARE(json::parseObject(json::toText(s)), json::writeModel(s));
    }

    void equalityCoversEveryListedMember() {
        Sample a, b;
        QVERIFY(a == b);
        b.local = 1; // never in JSON, still part of the value
        QVERIFY(!(a == b));
        // Undoes the change to local, so the next difference comes from rows alone: unset on one
        // side, a list with one default Nested on the other.
        b = a;
        b.rows = QList<Nested>{Nested{}};
        QVERIFY(!(a == b));
    }

    void writesTextThatNeedsEscaping() {
        JsonText out;
        out.beginArray();
        out.value(QStringLiteral("\"\\/\b\f\n\r\t\x01 Đ 😀"));
        // A lone surrogate has no valid UTF-8 form; the replacement character U+FFFD, bytes EF BF
        // BD, is expected in its place.
        out.value(QString(QChar(0xD800))); // half of a pair
        out.value(0.1);
        out.value(-0.0);
        out.value(1e300);
        // JSON has no notation for NaN, so null stands in for it and the text stays parseable.
        out.value(std::numeric_limits<double>::quiet_NaN());
        // The magnitude of this value doesn't fit in a qint64, so a writer that negated it before
        // printing the digits would overflow.
        out.value(std::numeric_limits<qint64>::min());
        out.value(QJsonValue(QJsonObject{{"a", QJsonArray{1, true}}}));
        out.endArray();
        const QByteArray text = out.take();
        QCOMPARE(text,
                 QByteArray("[\"\\\"\\\\/\\b\\f\\n\\r\\t\\u0001 \xC4\x90 \xF0\x9F\x98\x80\",\"\xEF\xBF\xBD\","
                            "0.1,0,1e+300,null,-9223372036854775808,{\"a\":[1,true]}]"));
        // Qt's own parser reads the result back, which shows that the text is valid JSON and not
        // merely equal to the expected bytes.
        const QJsonArray parsed = QJsonDocument::fromJson(text).array();
        QCOMPARE(parsed.at(0).toString(), QStringLiteral("\"\\/\b\f\n\r\t\x01 Đ 😀"));
        QCOMPARE(parsed.at(4).toDouble(), 1e300);
    }

    void lastCompanyWritesThePartOrder() {
        const QByteArray text = json::toText(LastCompany{});
        const QList<QByteArray> keys{"id",
                                     "name",
                                     "phone",
                                     "address",
                                     "taxcode",
                                     "device_code",
                                     "owner_name",
                                     "owner_id",
                                     "tax_auth_code_prefix",
                                     "invoice_pattern",
                                     "invoice_type",
                                     "discount_type",
                                     "invoice_method",
                                     "create_time",
                                     "update_time",
                                     "deviceName",
                                     "roundScaleAmount",
                                     "roundScaleUnitPrice",
                                     "roundScaleQuantity",
                                     "bilvantoInvoiceUrl",
                                     "bilvantoInvoiceAccount",
                                     "overStock",
                                     "discountVat",
                                     "isBuyer",
                                     "taxReductionType",
                                     "invDynamicDiscountName",
                                     "voucherApply",
                                     "combineVoucherApply",
                                     "businessType",
                                     "printWhenDishReady",
                                     "printWhenError",
                                     "printByArea",
                                     "displayConfig",
                                     "isParent"};
        // The search for a key starts where the previous one was found, so a key out of order
        // gives -1, which is below at, and fails by name. The opening quote in the pattern keeps
        // "id" from matching inside "owner_id".
        qsizetype at = 0;
        for (const QByteArray& key : keys) {
            const qsizetype next = text.indexOf('"' + key + "\":", at);
            QVERIFY2(next >= at, key.constData());
            at = next;
        }
        // Each key contributes one quote followed by a colon, so an additional key raises the
        // count above the list's size.
        QCOMPARE(text.count("\":"), keys.size()); // and nothing else: no password
    }

    void requestBodiesKeepTheModelsOrder() {
        LoginModel login;
        login.username = QStringLiteral("an\"1");
        login.password = QStringLiteral("p");
        // The model's entries come first in their declared order and inserted ones follow. Sorted
        // keys would put companyId in front. The quote in the username and the accented key check
        // that escaping and UTF-8 also hold on this path.
        RequestMap body(json::writeEntries(login));
        body.insert(QStringLiteral("companyId"), QStringLiteral("7"));
        body.insert(QStringLiteral("tên"), 1.5);
        QCOMPARE(body.toJsonText(),
                 QByteArray(
                     "{\"username\":\"an\\\"1\",\"password\":\"p\",\"companyId\":\"7\",\"t\xC3\xAAn\":1.5}"));
    }

    void requestListsWriteTheirOrder() {
        BaseRequestWithItem q;
        // key is the only member set, yet page and pageSize are written before it with their
        // defaults: the declaration decides the place, not the assignment.
        q.key = QStringLiteral("cà phê");
        QCOMPARE(json::toText(q), QByteArray(R"({"page":0,"pageSize":10,"key":"cà phê","groupId":0})"));
    }
};

// The guiless main creates a QCoreApplication, which is enough because these tests use no window
// or QML.
QTEST_GUILESS_MAIN(TestModelFields)
#include "tst_model_fields.moc"
