// The three JSON forms of a template row (the server's, the program's own copy, the built-in
// list), the box records 52 and 53, and the built-in template byte for byte.

#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_feat_print_config/feat/config_print/models/print_config_json.h"
#include "kmt_feat_print_config/feat/config_print/models/print_config_response.h"
#include "kmt_feat_print_config/feat/config_print/models/type_template_enum.h"
#include "support/test_env.h"

#include <QCborArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace kmt;
using namespace kmt::print;

namespace {

// Checks how one kind of print template row is read, written and stored, whichever of three JSON
// shapes it starts from. The data-driven tests send JSON text through formObject and
// storedFromForm to a LastPrintConfig, then either pick one field with storedValue or expect the
// read to throw. Other tests compare written text and key order, take the row through its box
// record and a reopened store, and hold the built-in list against kBuiltInRows. kServerRow is the
// common starting row, and withoutKey and withValue derive variants of it without changing it.
enum TemplateForm { ServerForm, OwnForm, BuiltInForm };

// Text that does not parse, or whose top level is not an object, gives an empty object here and no
// error, so a typo in a literal acts like "{}".
QJsonObject formObject(const QByteArray& text) {
    return QJsonDocument::fromJson(text).object();
}

// The stored row each form becomes.
LastPrintConfig storedFromForm(TemplateForm form, const QJsonObject& json) {
    // There is no default case, so a compiler that checks enum switches can point out a new form
    // that was not added here. The return after the switch is reached for a value outside the
    // enum.
    switch (form) {
    case ServerForm:
        return PrintConfigResponse::fromJson(json).mapToLastPrintConfig();
    case OwnForm:
        return LastPrintConfig::fromJson(json);
    case BuiltInForm:
        // The built-in JSON has no id or company of its own to pass on, so both are given as
        // arguments: 7 becomes the row's id and 2001 its comId. The "keyed by its index" row in
        // defaults_data expects this 7.
        return PrintConfigJson::fromJson(json).toLastPrintConfig(7, 2001);
    }
    return {};
}

// One value of a stored row by name; an absent value is an invalid QVariant.
QVariant storedValue(const LastPrintConfig& row, const QString& name) {
    // Keeps an absent number apart from a stored 0: nullopt becomes an invalid QVariant, 0 becomes
    // QVariant(0), and the two do not compare equal.
    const auto opt = [](const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); };
    if (name == u"id")
        return row.id ? QVariant(*row.id) : QVariant();
    if (name == u"comId")
        return row.comId;
    if (name == u"name")
        return row.name;
    if (name == u"type")
        return opt(row.type);
    // Must be answered before the guard below, which returns early for a row without settings.
    if (name == u"hasSettings")
        return bool(row.lastPrintConfigDetail);
    // The names below live in the settings, so this guard has to come before the dereference. The
    // text it returns differs from the values the tables expect, so a row that lost its settings
    // fails the comparison.
    if (!row.lastPrintConfigDetail)
        return QStringLiteral("no settings");
    const LastPrintConfigDetail& d = *row.lastPrintConfigDetail;
    if (name == u"code")
        return d.code;
    if (name == u"content")
        return d.content;
    if (name == u"fontSize")
        return d.fontSize;
    if (name == u"isBold")
        return d.isBold;
    if (name == u"isPrint")
        return d.isPrint;
    if (name == u"isHeader")
        return d.isHeader;
    if (name == u"isEditable")
        return d.isEditable;
    if (name == u"isBody")
        return opt(d.isBody);
    if (name == u"position")
        return opt(d.position);
    // A misspelt field name in a table row ends here and fails with a readable value, and does not
    // pass as an absent one.
    return QStringLiteral("unknown field");
}

// Keep this text compact and in the key order the program writes, because writtenKeyOrder compares
// output with it byte for byte. Several values differ on purpose from the fallbacks tested below:
// type is 0 where a missing type reads as 1, and isPrint 1, isHeader 1 and position 7 stand
// against 0.
constexpr char kServerRow[] =
    R"({"id":11,"comId":2001,"title":"Khách","type":0,"value":{"code":"CustomerName","content":"",)"
    R"("fontSize":18,"alignText":0,"isBold":0,"isPrint":1,"isHeader":1,"isEditable":0,"isBody":0,"position":7}})";

// Returns the text less one key, taken from the top level or, when inner is given, from the object
// under that name. QJsonObject sorts its keys, so the result no longer has the order of the input;
// that is fine for reading by name but not for comparing text.
QByteArray withoutKey(const char* text, const QString& key, const QString& inner = {}) {
    QJsonObject o = formObject(text);
    if (inner.isEmpty()) {
        o.remove(key);
    } else {
        // toObject gives a copy, so the changed object has to be inserted back or the edit is
        // lost.
        QJsonObject nested = o.value(inner).toObject();
        nested.remove(key);
        o.insert(inner, nested);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Adds the key or replaces its value, at the top level or inside the object named by inner.
// QJsonValue::Null stays in the text as an explicit null, which makes it a different case from
// withoutKey.
QByteArray withValue(const char* text, const QString& key, const QJsonValue& value,
                     const QString& inner = {}) {
    QJsonObject o = formObject(text);
    if (inner.isEmpty()) {
        o.insert(key, value);
    } else {
        QJsonObject nested = o.value(inner).toObject();
        nested.insert(key, value);
        o.insert(inner, nested);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// One row of the built-in template as it must be stored (the three sample contents aside).
struct BuiltInRow {
    // Counts from 1 within a group and not over the whole table: the rows with isBody 0 run from 1
    // to 22, then the product rows start again and run from 1 to 7, which makes 29.
    int position;
    const char* code;
    const char16_t* title;
    const char16_t* content; // nullptr: a sample text of our own, or no "name" key at all
    // True where the content only has to be non-empty. When this is false and content is nullptr,
    // the stored content must be empty.
    bool sample;
    // The table fills these by place, so their order matters, and isBody comes before isEditable,
    // unlike in the stored row's JSON. The "ProductName" row ends in 18, 0, 1, 1, 0, 1, 0: size
    // 18, alignment 0, bold, printed, not a header, a product column, not editable.
    int fontSize, alignText, isBold, isPrint, isHeader, isBody, isEditable;
};

// The titles of "Title" and "Footer" are decomposed (a combining accent after its letter); the
// "PaymentMethod" title ends with a blank.
const BuiltInRow kBuiltInRows[] = {
    {1, "StoreName", u"T\u00EAn c\u1EEDa h\u00E0ng", nullptr, true, 22, 1, 1, 1, 1, 0, 1},
    {2, "PhoneNumber", u"S\u1ED1 \u0111i\u1EC7n tho\u1EA1i", nullptr, true, 22, 1, 0, 1, 1, 0, 1},
    {3, "StoreAddress", u"\u0110\u1ECBa ch\u1EC9 c\u1EEDa h\u00E0ng", nullptr, true, 22, 1, 0, 1, 1, 0, 1},
    {4, "Title", u"Ti\u00EAu \u0111\u00EA\u0300", u"H\u00D3A \u0110\u01A0N B\u00C1N H\u00C0NG", false, 20, 1,
     1, 1, 1, 0, 1},
    {5, "InvTime", u"M\u00E3 \u0111\u01A1n v\u00E0 th\u1EDDi gian in", nullptr, false, 18, 0, 0, 1, 1, 0, 0},
    {6, "TaxAuthorityCode", u"M\u00E3 C\u01A1 quan Thu\u1EBF", nullptr, false, 16, 0, 0, 1, 1, 0, 1},
    {7, "CustomerName", u"Kh\u00E1ch", nullptr, false, 18, 0, 0, 1, 1, 0, 0},
    {8, "CustomerTax", u"M\u00E3 s\u1ED1 thu\u1EBF", nullptr, false, 18, 0, 0, 1, 1, 0, 0},
    {9, "CustomerCitizenID", u"CCCD", nullptr, false, 18, 0, 0, 1, 1, 0, 0},
    {10, "TotalProd", u"T\u1EA1m t\u00EDnh", nullptr, false, 18, 0, 0, 1, 0, 0, 0},
    {11, "DiscountInv", u"Gi\u1EA3m gi\u00E1 th\u00EAm", nullptr, false, 18, 0, 0, 1, 0, 0, 0},
    {12, "Total", u"T\u1ED5ng c\u1ED9ng", nullptr, false, 18, 0, 0, 1, 0, 0, 0},
    {13, "TotalVatAmount", u"T\u1ED5ng ti\u1EC1n thu\u1EBF", nullptr, false, 18, 0, 0, 1, 0, 0, 0},
    {14, "TotalAmount", u"Kh\u00E1ch ph\u1EA3i tr\u1EA3", nullptr, false, 18, 0, 0, 1, 0, 0, 0},
    {15, "CusAmount", u"Kh\u00E1ch tr\u1EA3", nullptr, false, 18, 0, 0, 1, 0, 0, 0},
    {16, "Refund", u"Ti\u1EC1n th\u1EEBa", nullptr, false, 18, 0, 0, 1, 0, 0, 0},
    {17, "PaymentMethod", u"Thanh to\u00E1n ", nullptr, false, 18, 1, 0, 1, 0, 0, 1},
    {18, "Footer", u"Ch\u00E2n ho\u0301a \u0111\u01A1n", u"C\u1EA2M \u01A0N QU\u00DD KH\u00C1CH", false, 15,
     1, 0, 1, 0, 0, 1},
    {19, "QrSearch", u"M\u00E3 QR tra c\u1EE9u", nullptr, false, 15, 1, 0, 1, 0, 0, 1},
    {20, "PortalLink", u"Tra c\u1EE9u ho\u00E1 \u0111\u01A1n t\u1EA1i", nullptr, false, 15, 1, 0, 1, 0, 0, 1},
    {21, "Fkey", u"M\u00E3 tra c\u1EE9u", nullptr, false, 15, 1, 0, 1, 0, 0, 1},
    {22, "Description", u"M\u00F4 t\u1EA3", nullptr, false, 18, 0, 0, 0, 0, 0, 0},
    {1, "ProductName", u"T\u00EAn s\u1EA3n ph\u1EA9m", nullptr, false, 18, 0, 1, 1, 0, 1, 0},
    {2, "ProductUnit", u"\u0110\u01A1n v\u1ECB s\u1EA3n ph\u1EA9m", nullptr, false, 18, 0, 0, 0, 0, 1, 0},
    {3, "ProductUnitPrice", u"Gi\u00E1 s\u1EA3n ph\u1EA9m", nullptr, false, 18, 0, 0, 1, 0, 1, 0},
    {4, "ProductTotalPreTax", u"T\u1ED5ng ti\u1EC1n s\u1EA3n ph\u1EA9m", nullptr, false, 18, 0, 0, 1, 0, 1,
     0},
    {5, "ProductDiscount", u"Gi\u1EA3m gi\u00E1 s\u1EA3n ph\u1EA9m", nullptr, false, 18, 0, 0, 1, 0, 1, 0},
    {6, "ProductVat", u"Ti\u1EC1n thu\u1EBF", nullptr, false, 18, 0, 0, 1, 0, 1, 0},
    {7, "ProductTotalAmount", u"T\u1ED5ng ti\u1EC1n ph\u1EA3i tr\u1EA3", nullptr, false, 18, 0, 0, 1, 0, 1,
     0},
};

} // namespace

// Qt Test runs each private slot as a test, and a slot named with the suffix _data fills the table
// for the slot it is named after. Plain helpers therefore stay outside, in the namespace above.
class TestPrintTemplateForms : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the first test.
    void initTestCase() { KMT_TEST_INIT(); }

    // What each form reads for a missing key, one table over the three forms.
    void defaults_data() {
        // The values streamed into each row must follow these columns in number, order and type.
        // The form is therefore cast to int and turned back into the enum by the test.
        QTest::addColumn<int>("form");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");

        // The unchanged row has type 0, so a 1 here can come only from the fallback.
        QTest::newRow("server row without type is a payment receipt row")
            << int(ServerForm) << withoutKey(kServerRow, "type") << "type" << QVariant(1);
        // For type, an explicit null counts as missing. This does not hold for every key: a null
        // comId is refused in refusedReads_data.
        QTest::newRow("server row with null type is a payment receipt row")
            << int(ServerForm) << withValue(kServerRow, "type", QJsonValue::Null) << "type" << QVariant(1);
        // The whole "value" object may be missing and then reads as empty text and zeros. Once it
        // is present, most of its keys are required, as the loop in refusedReads_data shows.
        QTest::newRow("server row without value has empty code")
            << int(ServerForm) << withoutKey(kServerRow, "value") << "code" << QVariant(QString());
        QTest::newRow("server row without value has empty content")
            << int(ServerForm) << withoutKey(kServerRow, "value") << "content" << QVariant(QString());
        QTest::newRow("server row without value does not print")
            << int(ServerForm) << withoutKey(kServerRow, "value") << "isPrint" << QVariant(0);
        QTest::newRow("server row without value is a footer row")
            << int(ServerForm) << withoutKey(kServerRow, "value") << "isHeader" << QVariant(0);
        QTest::newRow("server row without value is no product column")
            << int(ServerForm) << withoutKey(kServerRow, "value") << "isBody" << QVariant(0);
        QTest::newRow("server row without value is at position 0")
            << int(ServerForm) << withoutKey(kServerRow, "value") << "position" << QVariant(0);
        // Position and content are the two keys that may be missing from a "value" that is there.
        // The sample has position 7, so the 0 shows the fallback at work.
        QTest::newRow("server row without position is at position 0")
            << int(ServerForm) << withoutKey(kServerRow, "position", "value") << "position" << QVariant(0);
        QTest::newRow("server row without content has empty content")
            << int(ServerForm) << withoutKey(kServerRow, "content", "value") << "content"
            << QVariant(QString());
        // The server's "title" is what the stored row calls name.
        QTest::newRow("server row without title has an empty label")
            << int(ServerForm) << withoutKey(kServerRow, "title") << "name" << QVariant(QString());
        QTest::newRow("server row keeps its id")
            << int(ServerForm) << QByteArray(kServerRow) << "id" << QVariant(qint64(11));

        // The fallback differs by form: a missing type is 0 in the program's own copy but 1 in the
        // server and built-in forms. Sharing one default between the readers would break one of
        // these rows.
        QTest::newRow("own copy without type is a provisional bill row")
            << int(OwnForm) << QByteArray(R"({"comId":1,"name":"a","lastPrintConfigDetail":{"code":"X"}})")
            << "type" << QVariant(0);
        QTest::newRow("own copy with null type is a provisional bill row")
            << int(OwnForm) << QByteArray(R"({"type":null})") << "type" << QVariant(0);
        // Position falls back to 1 here, against 0 in the other two forms.
        QTest::newRow("own copy without position is at position 1")
            << int(OwnForm) << QByteArray(R"({"lastPrintConfigDetail":{"code":"X"}})") << "position"
            << QVariant(1);
        QTest::newRow("own copy without isBody is no product column")
            << int(OwnForm) << QByteArray(R"({"lastPrintConfigDetail":{"code":"X"}})") << "isBody"
            << QVariant(0);
        // A missing id stays absent and does not turn into 0, while a missing comId does become 0
        // in the next row.
        QTest::newRow("own copy without id has none")
            << int(OwnForm) << QByteArray("{}") << "id" << QVariant();
        QTest::newRow("own copy without comId is company 0")
            << int(OwnForm) << QByteArray("{}") << "comId" << QVariant(qint64(0));
        QTest::newRow("own copy without settings has none")
            << int(OwnForm) << QByteArray(R"({"lastPrintConfigDetail":null})") << "hasSettings"
            << QVariant(false);
        // An empty settings object still gives settings, filled with defaults, whereas null in the
        // row above gives none. The own form also accepts a missing code, which the server form
        // refuses.
        QTest::newRow("own copy without content is empty")
            << int(OwnForm) << QByteArray(R"({"lastPrintConfigDetail":{}})") << "content"
            << QVariant(QString());

        QTest::newRow("built-in row without type is a payment receipt row")
            << int(BuiltInForm) << QByteArray(R"({"code":"Title"})") << "type" << QVariant(1);
        // In the built-in form "name" carries the default content, and the label comes from
        // "title".
        QTest::newRow("built-in row without name has empty content")
            << int(BuiltInForm) << QByteArray(R"({"code":"Title"})") << "content" << QVariant(QString());
        // Flags are booleans in this form and become 0 or 1 on the way to the stored row.
        QTest::newRow("built-in true flag is stored as 1")
            << int(BuiltInForm) << QByteArray(R"({"isBold":true})") << "isBold" << QVariant(1);
        QTest::newRow("built-in missing flag is stored as 0")
            << int(BuiltInForm) << QByteArray(R"({"isBold":true})") << "isPrint" << QVariant(0);
        QTest::newRow("built-in row without position is at position 0")
            << int(BuiltInForm) << QByteArray("{}") << "position" << QVariant(0);
        QTest::newRow("built-in row is keyed by its index")
            << int(BuiltInForm) << QByteArray("{}") << "id" << QVariant(qint64(7));
    }
    // Compares as QVariant, so one table can hold texts, numbers, booleans and absent values. A
    // null and an empty QString compare equal, which is why QVariant(QString()) also matches
    // content read from "".
    void defaults() {
        QFETCH(int, form);
        QFETCH(QByteArray, json);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        const QVariant got = storedValue(storedFromForm(TemplateForm(form), formObject(json)), field);
        QCOMPARE(got, expected);
    }

    // A required key that is missing, or any key of another JSON kind, fails the whole read.
    void refusedReads_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QByteArray>("json");

        QTest::newRow("server row without id") << int(ServerForm) << withoutKey(kServerRow, "id");
        // A missing id and a null comId are both refused, although null is accepted for type.
        QTest::newRow("server row with null comId")
            << int(ServerForm) << withValue(kServerRow, "comId", QJsonValue::Null);
        // Numbers are not converted from text: "11" is refused even though it spells a valid id.
        QTest::newRow("server row with a text id") << int(ServerForm) << withValue(kServerRow, "id", "11");
        // A fraction is refused and not cut down to 1.
        QTest::newRow("server row with a fraction type")
            << int(ServerForm) << withValue(kServerRow, "type", 1.5);
        // An absent "value" is accepted, but one of the wrong kind does not count as absent.
        QTest::newRow("server value that is a list")
            << int(ServerForm) << withValue(kServerRow, "value", QJsonArray{});
        // These eight keys are required as soon as "value" exists. addRow builds a separate name
        // for each, so a failure tells which key it was.
        for (const char* key :
             {"code", "fontSize", "alignText", "isBold", "isPrint", "isHeader", "isEditable", "isBody"})
            QTest::addRow("server value without %s", key)
                << int(ServerForm) << withoutKey(kServerRow, key, "value");
        // The server form wants its flags as numbers and refuses true; the built-in form is the
        // reverse and refuses 1 further down.
        QTest::newRow("server value with a boolean flag")
            << int(ServerForm) << withValue(kServerRow, "isPrint", true, "value");
        QTest::newRow("server value with a text position")
            << int(ServerForm) << withValue(kServerRow, "position", "2", "value");
        // The own form is lenient about what is missing but not about kind: without comId it reads
        // 0, with a text comId it fails.
        QTest::newRow("own copy with a text comId") << int(OwnForm) << QByteArray(R"({"comId":"2001"})");
        QTest::newRow("own copy with a text position")
            << int(OwnForm) << QByteArray(R"({"lastPrintConfigDetail":{"position":"x"}})");
        QTest::newRow("own copy with settings that are text")
            << int(OwnForm) << QByteArray(R"({"lastPrintConfigDetail":"x"})");
        QTest::newRow("built-in row with a numeric flag")
            << int(BuiltInForm) << QByteArray(R"({"isBold":1})");
        QTest::newRow("built-in row with a text size")
            << int(BuiltInForm) << QByteArray(R"({"fontSize":"22"})");
    }
    // The conversion to a stored row is part of the checked expression, and an exception of a type
    // unrelated to JsonError does not satisfy the check.
    void refusedReads() {
        QFETCH(int, form);
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonError, storedFromForm(TemplateForm(form), formObject(json)));
    }

    // Each form writes every key, in its own order.
    void writtenKeyOrder() {
        const PrintConfigResponse server = PrintConfigResponse::fromJson(formObject(kServerRow));
        // A read and a write give back the same bytes, so nothing is added, dropped, reordered or
        // escaped, and "Khách" stays as plain UTF-8.
        QCOMPARE(server.toJsonText(), QByteArray(kServerRow));

        // The same row in the own form: "title" turns into "name" and "value" into
        // "lastPrintConfigDetail", with the inner keys in the same order.
        LastPrintConfig own = server.mapToLastPrintConfig();
        QCOMPARE(own.toJsonText(),
                 QByteArray(R"({"id":11,"comId":2001,"name":"Khách","type":0,"lastPrintConfigDetail":)"
                            R"({"code":"CustomerName","content":"","fontSize":18,"alignText":0,"isBold":0,)"
                            R"("isPrint":1,"isHeader":1,"isEditable":0,"isBody":0,"position":7}})"));
        // Absent members are written as null and not left out, so the text keeps all five
        // top-level keys.
        own.lastPrintConfigDetail.reset();
        own.id.reset();
        own.type.reset();
        QCOMPARE(own.toJsonText(),
                 QByteArray(
                     R"({"id":null,"comId":2001,"name":"Khách","type":null,"lastPrintConfigDetail":null})"));

        // A default-constructed row shows the fallbacks as well as the order: type is 1 while the
        // other numbers are 0 and the flags false.
        QCOMPARE(
            json::toText(PrintConfigJson{}),
            QByteArray(R"({"code":"","title":"","name":"","fontSize":0,"alignText":0,"isBold":false,)"
                       R"("isPrint":false,"isHeader":false,"isBody":false,"isEditable":false,"version":0,)"
                       R"("position":0,"type":1})"));
    }

    // A stored row goes to the server with "id" 0 when it has none and an absent isBody as 0.
    void storedRowToServer() {
        LastPrintConfig row;
        row.comId = 2001;
        row.name = QStringLiteral("Tiêu đề");
        row.type = 2;
        LastPrintConfigDetail detail;
        detail.code = QStringLiteral("Title");
        // Reset makes the absence certain, whatever the member's initial value is. The row's id is
        // left unset for the same purpose.
        detail.isBody.reset();
        detail.position = 4;
        row.lastPrintConfigDetail = detail;
        const PrintConfigResponse server = PrintConfigResponse::fromLastPrintConfig(row);
        QCOMPARE(server.id, 0);
        QCOMPARE(server.title, row.name);
        QCOMPARE(server.type, 2);
        QCOMPARE(server.value.isBody, 0);
        QCOMPARE(server.value.position, 4);
        QCOMPARE(server.value.code, QStringLiteral("Title"));
    }

    // The JSON copy of a stored row whose type, isBody and position are absent reads them as 0,
    // 0 and 1; everything else comes back equal.
    void copyOfStoredRow() {
        LastPrintConfig row = PrintConfigResponse::fromJson(formObject(kServerRow)).mapToLastPrintConfig();
        QCOMPARE(row.copy(), row);
        // The copy goes through the own JSON form, where these three are filled by its fallbacks.
        // A row without a position therefore comes back at position 1 and is not equal to its
        // source, unlike a row read back from a box record.
        row.type.reset();
        row.lastPrintConfigDetail->isBody.reset();
        row.lastPrintConfigDetail->position.reset();
        const LastPrintConfig copy = row.copy();
        QCOMPARE(copy.type, std::optional<int>(0));
        QCOMPARE(copy.lastPrintConfigDetail->isBody, std::optional<int>(0));
        QCOMPARE(copy.lastPrintConfigDetail->position, std::optional<int>(1));
    }

    // Records 52 and 53 write every field under its index, in index order, and read each field
    // from its own index whatever the order; the required ones must be there.
    void boxRecords() {
        LastPrintConfig row = PrintConfigResponse::fromJson(formObject(kServerRow)).mapToLastPrintConfig();
        const QCborMap record = row.toBoxRecord();
        QCOMPARE(record.keys(), (QList<QCborValue>{0, 1, 2, 3, 4}));
        // Index 3 holds the settings as a nested record, with ten fields of its own.
        const QCborMap detail = record.value(3).toMap();
        QCOMPARE(detail.keys(), (QList<QCborValue>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // Index 8 is isBody and 9 is position. The sample has 0 and 7 there, so swapping the two
        // indices would show.
        QCOMPARE(detail.value(8).toInteger(), 0);
        QCOMPARE(detail.value(9).toInteger(), 7);

        // Position and isBody swapped in the map's order still read from their own indices.
        QCborMap reordered;
        for (int i : {9, 8, 7, 6, 5, 4, 3, 2, 1, 0})
            reordered.insert(i, detail.value(i));
        // Inserting under an existing key replaces its value and leaves its place, so the map
        // still runs from 9 down to 0. The new 3 and 1 differ from the old 7 and 0, and reading by
        // place would mix them up.
        reordered.insert(9, 3);
        reordered.insert(8, 1);
        const LastPrintConfigDetail read = LastPrintConfigDetail::fromBoxRecord(BoxRecordReader(reordered));
        QCOMPARE(read.position, std::optional<int>(3));
        QCOMPARE(read.isBody, std::optional<int>(1));

        // isBody and position may be absent; they read as absent.
        QCborMap without = detail;
        without.remove(8);
        without.remove(9);
        const LastPrintConfigDetail partial = LastPrintConfigDetail::fromBoxRecord(BoxRecordReader(without));
        QVERIFY(!partial.isBody);
        QVERIFY(!partial.position);

        // Indices 0 to 7 are required, and 8 and 9, tested above, are the optional ones.
        for (int required : {0, 1, 2, 3, 4, 5, 6, 7}) {
            QCborMap missing = detail;
            missing.remove(required);
            QVERIFY_THROWS_EXCEPTION(BoxError,
                                     LastPrintConfigDetail::fromBoxRecord(BoxRecordReader(missing)));
            // The same broken settings inside a whole row must fail that read too, and not quietly
            // yield a row without settings.
            QCborMap nested = record;
            nested.insert(3, missing);
            QVERIFY_THROWS_EXCEPTION(BoxError, LastPrintConfig::fromBoxRecord(BoxRecordReader(nested)));
        }
        for (int required : {1, 2}) {
            QCborMap missing = record;
            // The key stays but its value is null, which has to be refused for a required field
            // just as a missing one is in the settings.
            missing.insert(required, nullptr);
            QVERIFY_THROWS_EXCEPTION(BoxError, LastPrintConfig::fromBoxRecord(BoxRecordReader(missing)));
        }
        // Leaves only indices 1 and 2, the least a row needs; id, settings and type then read as
        // absent.
        QCborMap bare = record;
        bare.remove(0);
        bare.remove(3);
        bare.remove(4);
        const LastPrintConfig least = LastPrintConfig::fromBoxRecord(BoxRecordReader(bare));
        QVERIFY(!least.id && !least.lastPrintConfigDetail && !least.type);
    }

    // Rows written to the store read back equal after the store is closed and opened again,
    // fields 8 and 9 included; the adapters of one record type compare equal.
    void storedRowsSurviveReopen() {
        // Declared before both stores, so it is destroyed after them and the directory outlives
        // every open box.
        QTemporaryDir dir;
        LastPrintConfig row = PrintConfigResponse::fromJson(formObject(kServerRow)).mapToLastPrintConfig();
        // 1 and 9 differ from the sample's 0 and 7 and from the own form's fallbacks 0 and 1, so a
        // default filled in on the way would be noticed.
        row.lastPrintConfigDetail->isBody = 1;
        row.lastPrintConfigDetail->position = 9;
        // The second row must keep both fields absent after the reload, which a fallback to 0 and
        // 1 would break.
        LastPrintConfig bare = row;
        bare.id = 12;
        bare.lastPrintConfigDetail->isBody.reset();
        bare.lastPrintConfigDetail->position.reset();
        {
            // The inner block ends this store before the second one opens the same directory, so
            // the rows below are read from what was written. The box pointer belongs to this block
            // too and is not used after it.
            BoxStore store;
            store.init(dir.path());
            store.registerAdapter<LastPrintConfig>();
            store.registerAdapter<LastPrintConfigDetail>();
            Box* box = store.openBox(QStringLiteral("templates"));
            box->put(QStringLiteral("11"), QVariant::fromValue(row));
            box->put(QStringLiteral("12"), QVariant::fromValue(bare));
            box->put(QStringLiteral("detail"), QVariant::fromValue(*row.lastPrintConfigDetail));
        }
        BoxStore store;
        store.init(dir.path());
        // The new store starts without the first one's adapters, so both are registered again
        // before the box is opened.
        store.registerAdapter<LastPrintConfig>();
        store.registerAdapter<LastPrintConfigDetail>();
        Box* box = store.openBox(QStringLiteral("templates"));
        QCOMPARE(box->getAs<LastPrintConfig>(QStringLiteral("11")), std::optional(row));
        QCOMPARE(box->getAs<LastPrintConfig>(QStringLiteral("12")), std::optional(bare));
        // The expected member is already an optional, so it needs no wrapping, and a missing entry
        // would fail the comparison.
        QCOMPARE(box->getAs<LastPrintConfigDetail>(QStringLiteral("detail")), row.lastPrintConfigDetail);

        TypedBoxAdapter<LastPrintConfig> a;
        TypedBoxAdapter<LastPrintConfig> b;
        TypedBoxAdapter<LastPrintConfigDetail> c;
        // Two separate adapter objects count as equal when they serve the same record type.
        QVERIFY(a == b);
        QVERIFY(!(a == c));
        QCOMPARE(a.typeId(), 52);
        QCOMPARE(c.typeId(), 53);
    }

    // The 58 built-in rows: the 29 rows of type 0, then the same 29 of type 1, equal to the table
    // byte for byte (the three sample contents only need to be there).
    void builtInRows() {
        const QList<PrintConfigJson> rows = printConfigJson();
        QCOMPARE(rows.size(), 58);
        const int perType = int(std::size(kBuiltInRows));
        QCOMPARE(perType, 29);
        for (int index = 0; index < rows.size(); ++index) {
            // The index wraps after 29 rows: index 0 and index 29 both use the "StoreName" entry,
            // and index 57 uses the last one, "ProductTotalAmount".
            const BuiltInRow& want = kBuiltInRows[index % perType];
            // The list index is the id, so ids run from 0 to 57 and 0 is a valid id.
            const LastPrintConfig got = rows.at(index).toLastPrintConfig(index, 2001);
            const QByteArray where = QByteArray("row ") + QByteArray::number(index);
            QVERIFY2(got.id == index && got.comId == 2001, where);
            QCOMPARE(got.type, std::optional<int>(index < perType ? 0 : 1));
            QCOMPARE(rows.at(index).version, 2);
            const LastPrintConfigDetail& d = *got.lastPrintConfigDetail;
            QCOMPARE(d.code, QLatin1String(want.code));
            // Compares the encoded bytes, so a composed letter in place of a letter and its
            // combining accent fails although both look alike on screen.
            QCOMPARE(got.name.toUtf8(), QString::fromUtf16(want.title).toUtf8());
            if (want.sample)
                QVERIFY2(!d.content.isEmpty(), where);
            else
                QCOMPARE(d.content.toUtf8(),
                         want.content ? QString::fromUtf16(want.content).toUtf8() : QByteArray());
            QCOMPARE(d.position, std::optional<int>(want.position));
            QCOMPARE(d.fontSize, want.fontSize);
            QCOMPARE(d.alignText, want.alignText);
            QCOMPARE(d.isBold, want.isBold);
            QCOMPARE(d.isPrint, want.isPrint);
            QCOMPARE(d.isHeader, want.isHeader);
            QCOMPARE(d.isBody, std::optional<int>(want.isBody));
            QCOMPARE(d.isEditable, want.isEditable);
        }
        // Decomposed, not the composed letters a keyboard types.
        QVERIFY(rows.at(3).title != rows.at(3).title.normalized(QString::NormalizationForm_C));
        // List indices start at 0, so 3 is "Title", 17 is "Footer" and 16 is "PaymentMethod".
        // Composing would merge U+00EA and U+0300 in "Title" into U+1EC1, so a title that changes
        // under it was still decomposed. An editor that normalizes text or trims blanks would
        // break these checks.
        QVERIFY(rows.at(17).title != rows.at(17).title.normalized(QString::NormalizationForm_C));
        QVERIFY(rows.at(16).title.endsWith(u' '));
    }

    // The list's rows without a default content have no "name" key, and every row says version 2
    // and writes its flags as booleans.
    void builtInSource() {
        // Reads the list as raw JSON from the Qt resources, because the parsed rows can no longer
        // tell a missing "name" from an empty one.
        QFile file(QStringLiteral(":/Kmt/Feat/PrintConfig/resources/print_config_json.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray list = QJsonDocument::fromJson(file.readAll()).array();
        QCOMPARE(list.size(), 58);
        for (int index = 0; index < list.size(); ++index) {
            const QJsonObject row = list.at(index).toObject();
            const BuiltInRow& want = kBuiltInRows[index % 29];
            // The key is expected for the three sample rows and for "Title" and "Footer", which
            // makes five rows of each type and ten of the 58.
            QCOMPARE(row.contains(u"name"), want.sample || want.content != nullptr);
            QCOMPARE(row.value(u"version").toInt(), 2);
            // isBool is false for a missing key as well, so this also demands that every flag is
            // written out.
            for (const char* flag : {"isBold", "isPrint", "isHeader", "isBody", "isEditable"})
                QVERIFY(row.value(QLatin1String(flag)).isBool());
        }
    }

    // Numbers on either side of the known types, -1 and 5, give no value and are not moved to the
    // nearest type. The text form includes the enum's name as a prefix.
    void printTypes() {
        QCOMPARE(typeTemplateOf(0), std::optional(TypeTemplateEnum::temporaryPrintForm));
        QCOMPARE(typeTemplateOf(4), std::optional(TypeTemplateEnum::serve));
        QVERIFY(!typeTemplateOf(5));
        QVERIFY(!typeTemplateOf(-1));
        QCOMPARE(typeTemplateText(TypeTemplateEnum::paymentPrintingForm),
                 QStringLiteral("TypeTemplateEnum.paymentPrintingForm"));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPrintTemplateForms)
#include "tst_print_template_forms.moc"
