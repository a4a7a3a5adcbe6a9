// The customer record as the server sends it, the list query, and the contact rows: strict
// reading with its defaults, the keys written back, and the address of a contact.

#include "kmt_core/utils/json.h"
#include "kmt_feat_customer/controller/customer_ctrl.h"
#include "kmt_feat_customer/model/customer_models.h"
#include "kmt_shared_dep/model/customer_param.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace kmt;
using namespace kmt::customer;

namespace {

// Malformed text parses to a null document, whose object() is empty, so a slip in a JSON literal
// shows up as missing keys and not as a parse error.
QJsonObject modelsObject(const char* text) {
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

class TestCustomerModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // Pins the values a record takes for keys the server leaves out. Gender starts at 3 while type
    // starts at 0, and the card and the creation time stay unset instead of becoming empty values.
    void onlyIdAndCompanyReadAsDefaults() {
        const CustomerResponse c = CustomerResponse::fromJson(modelsObject(R"({"id": 7, "comId": 2001})"));
        QCOMPARE(c.id, qint64(7));
        QCOMPARE(c.comId, qint64(2001));
        QCOMPARE(c.type, 0);
        QCOMPARE(c.gender, 3);
        QCOMPARE(c.active, false);
        QCOMPARE(c.pointBalance, qint64(0));
        QCOMPARE(c.moneyBalance, 0.0);
        QVERIFY(c.name.isEmpty());
        QVERIFY(!c.cardInformation);
        QVERIFY(!c.createTime);
    }

    // Apart from the first two rows, each object carries a valid id and comId, so a refusal can
    // come only from the key the row is about.
    void decoding_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("no comId") << QByteArray(R"({"id": 7})") << false;
        QTest::newRow("null id") << QByteArray(R"({"id": null, "comId": 1})") << false;
        QTest::newRow("text for a number") << QByteArray(R"({"id": 7, "comId": 1, "type": "1"})") << false;
        QTest::newRow("number for a text") << QByteArray(R"({"id": 7, "comId": 1, "name": 5})") << false;
        // JSON does not tell whole numbers from fractions: 50000 must be taken for a double
        // member, while 1.5 must be refused for the integer points in the next row.
        QTest::newRow("whole money balance")
            << QByteArray(R"({"id": 7, "comId": 1, "moneyBalance": 50000})") << true;
        QTest::newRow("fraction of points")
            << QByteArray(R"({"id": 7, "comId": 1, "pointBalance": 1.5})") << false;
        QTest::newRow("whole card amount")
            << QByteArray(R"({"id": 7, "comId": 1, "cardInformation": {"amount": 20000, "rank": 2}})")
            << true;
        QTest::newRow("rank as text")
            << QByteArray(R"({"id": 7, "comId": 1, "cardInformation": {"rank": "vàng"}})") << false;
        QTest::newRow("accumValue with a fraction")
            << QByteArray(R"({"id": 7, "comId": 1, "cardInformation": {"accumValue": 2.5}})") << false;
        // Null is allowed for an optional text and for the card, though the same null is refused
        // for the id above.
        QTest::newRow("null texts and card") << QByteArray(R"({"id": 7, "comId": 1, "email": null,
                                                             "cardInformation": null})")
                                             << true;
    }
    // Only JsonError counts as a refusal; the test does not turn another exception into a false
    // result.
    void decoding() {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        bool read = true;
        try {
            CustomerResponse::fromJson(QJsonDocument::fromJson(json).object());
        } catch (const JsonError&) {
            read = false;
        }
        QCOMPARE(read, reads);
    }

    // The decoding rows show only that whole numbers are accepted; here their values are checked
    // too. The card is dereferenced without a test because the literal holds one.
    void wholeMoneyBalanceKeepsItsValue() {
        const CustomerResponse c = CustomerResponse::fromJson(modelsObject(
            R"({"id": 7, "comId": 1, "moneyBalance": 50000, "cardInformation": {"amount": 20000}})"));
        QCOMPARE(c.moneyBalance, 50000.0);
        QCOMPARE(c.cardInformation->amount, std::optional<double>(20000.0));
    }

    // QJsonObject::keys() comes back sorted, so it serves for the count and the missing keys; the
    // written order is checked by byte positions in the raw text.
    void writesNineteenKeysInOrder() {
        CustomerResponse c = CustomerResponse::blank();
        c.id = 9;
        // The money balance and the birthday are filled on purpose: their absence from the text
        // then shows that the writer leaves them out even when they hold a value.
        c.moneyBalance = 5;
        c.birthday = QStringLiteral("2000-01-02");
        const QByteArray text = json::toText(c);
        const QStringList keys = QJsonDocument::fromJson(text).object().keys();
        QCOMPARE(keys.size(), 19);
        QVERIFY(!keys.contains(QStringLiteral("moneyBalance")));
        QVERIFY(!keys.contains(QStringLiteral("birthday")));
        QVERIFY(!keys.contains(QStringLiteral("cardInformation")));
        QVERIFY(text.indexOf("\"creator\"") < text.indexOf("\"id\""));
        QVERIFY(text.indexOf("\"active\"") < text.indexOf("\"district\""));
        // An unset time is written as null. Had the key been left out, value() would return
        // Undefined, which does not equal Null.
        QCOMPARE(QJsonDocument::fromJson(text).object().value("createTime"), QJsonValue(QJsonValue::Null));
    }

    // The two writers differ: toEntries() gives five keys, createJson() drops the card's id and
    // name. The redeem value is set to 1000 and appears in neither. Comparing text and not objects
    // also fixes the order of the keys.
    void cardWriters() {
        CardInformation card;
        card.cardId = 3;
        card.cardCode = 100;
        card.cardName = QStringLiteral("Thẻ bạc");
        card.point = 5;
        card.amount = 1.5;
        card.redeemValue = 1000;
        QCOMPARE(card.toEntries().toJsonText(),
                 QByteArray(R"({"cardId":3,"cardCode":100,"cardName":"Thẻ bạc","point":5,"amount":1.5})"));
        QCOMPARE(card.createJson().toJsonText(), QByteArray(R"({"cardCode":100,"point":5,"amount":1.5})"));
    }

    void query_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("query");
        // Type 0 stands for no filter: the key is written bare, without "=" or a value, while an
        // empty keyword keeps its "=".
        QTest::newRow("all types") << 0 << QString() << QStringLiteral("page=0&size=10&sort=&keyword=&type");
        QTest::newRow("customers and suppliers")
            << 2 << QString() << QStringLiteral("page=0&size=10&sort=&keyword=&type=2");
        QTest::newRow("keyword trimmed")
            << 0 << QStringLiteral(" an ") << QStringLiteral("page=0&size=10&sort=&keyword=an&type");
    }
    void query() {
        QFETCH(int, type);
        QFETCH(QString, keyword);
        QFETCH(QString, query);
        // Page, size and sort are left alone, so "page=0&size=10&sort=" comes from the parameter's
        // own starting values.
        CustomerParam param;
        param.type = type;
        param.keyword = keyword;
        QCOMPARE(param.toJson().toQuery(), query);
    }

    // Parts are joined with a comma, except the postcode, which follows the region after a space.
    // Empty parts take their separator with them, so a postcode alone has no leading space.
    void contactAddress_data() {
        QTest::addColumn<QStringList>("parts"); // street, city, region, postcode, country
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << QStringList{"5 Hàng Gai", "Hà Nội", "Hoàn Kiếm", "100000", "Việt Nam"}
                               << QStringLiteral("5 Hàng Gai, Hà Nội, Hoàn Kiếm 100000, Việt Nam");
        QTest::newRow("city and country")
            << QStringList{"", "Hà Nội", "", "", "Việt Nam"} << QStringLiteral("Hà Nội, Việt Nam");
        QTest::newRow("postcode alone") << QStringList{"", "", "", "100000", ""} << QStringLiteral("100000");
        QTest::newRow("nothing") << QStringList{"", "", "", "", ""} << QString();
    }
    void contactAddress() {
        QFETCH(QStringList, parts);
        QFETCH(QString, text);
        // The parts fill the address by position, so each data row needs exactly five entries in
        // the order of the struct, with empty strings for the ones left out.
        const ContactAddress address{parts[0], parts[1], parts[2], parts[3], parts[4]};
        QCOMPARE(CustomerCtrlImp::addressText(address), text);
    }

    // A phone contact becomes a new customer: id 0, with type 1 and gender 1, not the 0 and 3 that
    // a server record gets when those keys are missing.
    void contactWithoutPhoneOrAddress() {
        PhoneContact contact;
        contact.displayName = QStringLiteral("Anh Tư");
        const CustomerResponse row = CustomerCtrlImp::contactRow(contact);
        QCOMPARE(row.id, qint64(0));
        QCOMPARE(row.name, QStringLiteral("Anh Tư"));
        QVERIFY(row.phoneNumber.isEmpty());
        QVERIFY(row.address.isEmpty());
        QCOMPARE(row.type, 1);
        QCOMPARE(row.gender, 1);
        QVERIFY(!row.cardInformation);
    }
};

// The guiless main gives a core application only, which is enough for models and static helpers.
// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCustomerModels)
#include "tst_customer_models.moc"
