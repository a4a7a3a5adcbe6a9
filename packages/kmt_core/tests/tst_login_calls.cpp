/*
 * Runs the login and store-configuration repositories against a fake HTTP server and checks the
 * JSON conversions of the records they exchange. A call test registers a canned reply for a method
 * and path, awaits the repository call, then looks at the decoded answer, the request the server
 * recorded, or both. The record tests register no reply: they feed JSON to fromJson and compare
 * fields, defaults and round trips. The fixture is rebuilt around each test, so recorded requests
 * and a stored token do not carry over to the next one.
 */
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/token/repo/login_repository.h"
#include "kmt_core/token/repo/store_config_repository.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QTest>

using namespace kmt;
using kmt::test::FakeReply;

namespace {} // namespace

// The login, store-configuration and owner-information calls and their records.
class TestLoginCalls : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> m_app;
    // These three point into m_app and own nothing. They are valid from init() until cleanup() and
    // have to be set again whenever the fixture is replaced.
    test::FakeServer* m_server = nullptr;
    BaseRequest* m_request = nullptr;
    BaseController* m_controller = nullptr;

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // Qt Test runs this before each data row as well as before each plain test. The checks that
    // count requests or take the first one depend on starting with a new server.
    void init() {
        m_app = std::make_unique<test::AppFixture>();
        m_server = &m_app->server;
        m_request = &m_app->request;
        m_controller = &m_app->appController;
    }

    void cleanup() { m_app.reset(); }

    void authenticateSendsTheCompanyId_data() {
        QTest::addColumn<QJsonValue>("modelCompany");
        QTest::addColumn<QJsonValue>("named");
        // A null QJsonValue in the first two columns stands for an argument that is not passed. In
        // this column null is a real expectation: the body must hold an explicit JSON null.
        QTest::addColumn<QJsonValue>("sent"); // null columns above: not given
        QTest::newRow("model's id, as a number") << QJsonValue(12) << QJsonValue() << QJsonValue(12);
        // The two sources differ in JSON kind as well as in priority: 12 from the model goes out
        // as the number 12, while 15 given as the second argument goes out as the string "15".
        // Comparing QJsonValue objects keeps that difference, which a comparison of converted
        // integers would lose.
        QTest::newRow("named id replaces it, as text")
            << QJsonValue(12) << QJsonValue(15) << QJsonValue("15");
        QTest::newRow("no company") << QJsonValue() << QJsonValue() << QJsonValue(QJsonValue::Null);
    }

    void authenticateSendsTheCompanyId() {
        QFETCH(QJsonValue, modelCompany);
        QFETCH(QJsonValue, named);
        QFETCH(QJsonValue, sent);
        m_server->on(
            "POST", QStringLiteral("/api/client/common/authenticate"),
            FakeReply::json(200, kmt::test::accepted(QJsonObject{{"id_token", "t-1"}, {"companyId", 12}})));
        // The model starts without a company id and gets one only when the row has it, so the last
        // row exercises an empty optional rather than an id of 0.
        LoginModel model{QStringLiteral("0900000001"), QStringLiteral("pw"), std::nullopt};
        if (!modelCompany.isNull())
            model.companyId = modelCompany.toInteger();
        LoginRepository repo(m_request, m_controller);
        const auto answer = kmt::test::await(repo.getAuthenticate(
            model, named.isNull() ? std::nullopt : std::optional<qint64>(named.toInteger())));

        QVERIFY(answer.status);
        QCOMPARE(answer.data->idToken, QStringLiteral("t-1"));
        // Exactly one request proves that the login is a single call and that first() below is the
        // authenticate request.
        QCOMPARE(m_server->requests().size(), 1);
        const QJsonObject body = m_server->requests().first().jsonBody();
        QCOMPARE(body.value("username").toString(), QStringLiteral("0900000001"));
        QCOMPARE(body.value("password").toString(), QStringLiteral("pw"));
        // The key has to be present even when there is no company. A missing key would read as
        // undefined, which is not the same as the null the last row expects.
        QVERIFY(body.contains("companyId"));
        QCOMPARE(body.value("companyId"), sent);
    }

    void requestsCarryTheStoredToken() {
        m_server->on("GET", QStringLiteral("/api/client/common/get-owner-info/5"),
                     FakeReply::json(200, kmt::test::accepted(QJsonObject{})));
        // The token goes in through the fixture and is never handed to the repository, so the
        // header below shows that the request layer adds it, with the "Bearer " prefix.
        m_app->setToken(QStringLiteral("abc.def"));
        StoreConfigRepository repo(m_request, m_controller);
        kmt::test::await(repo.getOwnerInfo(5));
        QCOMPARE(m_server->requests().first().header("Authorization"), QByteArray("Bearer abc.def"));
    }

    void storeConfigurationCalls() {
        // typeDiscount is 0 on purpose: an absent value reads as 1, so getting 0 back proves that
        // the sent value was used and that zero is not taken for missing.
        const QJsonObject config{{"comId", 5}, {"invoicePattern", "1C25TPC"}, {"typeDiscount", 0}};
        m_server->on("GET", QStringLiteral("/api/client/page/config/get-company-configs/5"),
                     FakeReply::json(200, kmt::test::accepted(config)));
        m_server->on("PUT", QStringLiteral("/api/client/page/config/update-invoice-config"),
                     FakeReply::json(200, kmt::test::accepted()));
        StoreConfigRepository repo(m_request, m_controller);

        const auto got = kmt::test::await(repo.getConfigStore(5));
        QVERIFY(got.status && got.data);
        QCOMPARE(got.data->invoicePattern, QStringLiteral("1C25TPC"));
        QCOMPARE(got.data->typeDiscount, 0);

        // The record just read is sent back unchanged, so the PUT body can be compared with its
        // own toJson().
        const auto saved = kmt::test::await(repo.updateConfigStore(*got.data));
        QVERIFY(saved.status);
        // Index 0 is the GET from the first half of the test; the PUT is the second recorded
        // request.
        const test::RecordedRequest& put = m_server->requests().at(1);
        QCOMPARE(put.method, QByteArray("PUT"));
        QCOMPARE(put.jsonBody(), got.data->toJson());
        // The server sent 3 keys, yet the update carries 15: toJson() also writes the fields that
        // were filled from defaults. A field added to or dropped from the JSON form changes this
        // count.
        QCOMPARE(put.jsonBody().size(), 15);
    }

    void refusedCallGivesTheFailureEnvelope() {
        // A 403 whose body is a refusal envelope counts as an answer. The await returns normally
        // with status false, no data and the server's text as the reason, and no exception reaches
        // the caller.
        m_server->on("GET", QStringLiteral("/api/client/page/config/get-company-configs/5"),
                     FakeReply::json(403, kmt::test::refused("Không có quyền với cửa hàng này")));
        StoreConfigRepository repo(m_request, m_controller);
        const auto got = kmt::test::await(repo.getConfigStore(5));
        QVERIFY(!got.status);
        QVERIFY(!got.data);
        QCOMPARE(got.reason, QStringLiteral("Không có quyền với cửa hàng này"));
    }

    void storeConfigurationDefaults_data() {
        QTest::addColumn<QJsonObject>("json");
        // Both rows expect the same defaults, so an explicit null has to be treated like a key
        // that was left out.
        QTest::newRow("absent") << QJsonObject{{"comId", 1}};
        QTest::newRow("null") << QJsonObject{{"typeDiscount", QJsonValue::Null},
                                             {"invoiceMethod", QJsonValue::Null}};
    }

    void storeConfigurationDefaults() {
        QFETCH(QJsonObject, json);
        const StoreConfigResponse c = StoreConfigResponse::fromJson(json);
        QCOMPARE(c.typeDiscount, 1);
        QCOMPARE(c.invoiceMethod, 1);
        // The optional must hold 0. An empty optional would not compare equal, so a missing
        // invoiceType is read as a value and not as "none".
        QCOMPARE(c.invoiceType, std::optional(0));
        QCOMPARE(c.overStock, 0);
        QCOMPARE(c.displayConfig, QString());
    }

    void ownerInformationDefaults() {
        // The single pattern is an empty object. It still yields one list entry, with its own
        // defaults, instead of being dropped.
        const OwnerInfoResponse o =
            OwnerInfoResponse::fromJson({{"name", "An"}, {"patterns", QJsonArray{QJsonObject{}}}});
        QCOMPARE(o.roundScaleAmount, 0);
        QCOMPARE(o.roundScaleUnitPrice, 6);
        QCOMPARE(o.roundScaleQuantity, 6);
        QCOMPARE(o.comId, 0);
        QVERIFY(!o.bilvantoInvoicePass);
        QCOMPARE(o.patterns.size(), 1);
        QCOMPARE(o.patterns.first().status, 0);
        // Reading back what toJson() wrote must give an equal record, so the defaults filled in
        // above have to survive being written out.
        QCOMPARE(OwnerInfoResponse::fromJson(o.toJson()), o);
    }

    void wrongKindFailsTheRead() {
        // Null falls back to a default, but a value of the wrong kind does not: the text "1" is
        // not converted to the number 1, it throws. The second check shows the same inside a list,
        // where one number among the companies fails the whole login response.
        QVERIFY_THROWS_EXCEPTION(JsonError, StoreConfigResponse::fromJson({{"typeDiscount", "1"}}));
        QVERIFY_THROWS_EXCEPTION(JsonError, LoginResponse::fromJson({{"companies", QJsonArray{1}}}));
    }

    void loginResponseReadsItsDefaults() {
        const LoginResponse l =
            LoginResponse::fromJson({{"id_token", "t"}, {"permissionList", QJsonArray{"0702"}}});
        QCOMPARE(l.idToken, QStringLiteral("t"));
        QCOMPARE(l.companyId, 0);
        QVERIFY(l.companies.isEmpty());
        // The message is kept as a raw JSON value, so a reply without one stays undefined and can
        // be told from a reply that sent null.
        QVERIFY(l.message.isUndefined());
        QCOMPARE(l.permissionList, QList<QString>{QStringLiteral("0702")});
    }

    void companyMapsToLastCompany() {
        // The owner fields change names on the way: companyOwnerId 1001 becomes ownerId, and
        // companyOwnerTaxMachineCode "M1" becomes taxAuthCodePrefix.
        const Company company = Company::fromJson({{"id", 2002},
                                                   {"name", "Quán Bún Chả"},
                                                   {"phone", "024"},
                                                   {"address", "24 Lê Văn Hưu"},
                                                   {"companyOwnerId", 1001},
                                                   {"companyOwnerName", "An"},
                                                   {"companyOwnerTaxMachineCode", "M1"},
                                                   {"taxCode", "0101"},
                                                   {"isParent", true}});
        const LastCompany c = company.mapToLastCompany();
        QCOMPARE(c.id, 2002);
        QCOMPARE(c.ownerId, 1001);
        QCOMPARE(c.ownerName, QStringLiteral("An"));
        QCOMPARE(c.taxAuthCodePrefix, QStringLiteral("M1"));
        QCOMPARE(c.isParent, true);
        // Every other field at the record's default.
        QCOMPARE(c.deviceName, QString());
        QCOMPARE(c.roundScaleUnitPrice, 6);
        QCOMPARE(c.overStock, 0);
        // These four are optionals and must stay empty, which differs from the plain fields above
        // that take 0, 6 or an empty string.
        QVERIFY(!c.invoiceMethod && !c.deviceCode && !c.displayConfig && !c.createTime);
    }

    void lastCompanyJsonLeavesThePasswordOut() {
        LastCompany c;
        c.id = 1;
        c.bilvantoInvoicePass = QStringLiteral("secret");
        c.createTime = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC);
        const QJsonObject json = c.toJson();
        // Empty optionals are still written, as null, so the number of keys does not depend on
        // which fields are set. The password has no key at all.
        QCOMPARE(json.size(), 34);
        // Searching the whole text catches the password under any key, not just the expected one.
        QVERIFY(!QJsonDocument(json).toJson().contains("secret"));
        // The time is written in UTC with milliseconds, so 03:04:05 gains ".000Z".
        QCOMPARE(json.value("create_time").toString(), QStringLiteral("2025-01-02T03:04:05.000Z"));
        QCOMPARE(json.value("invoice_method"), QJsonValue(QJsonValue::Null));
        LastCompany back = LastCompany::fromJson(json);
        // The record read from JSON cannot have the password, so it is cleared here before the
        // other fields are compared.
        c.bilvantoInvoicePass.reset();
        QCOMPARE(back, c);
    }

    void integerSwitchIsOnOnlyAtOne() {
        QVERIFY(LastCompany::isOn(1));
        QVERIFY(!LastCompany::isOn(0));
        // The switch tests for exactly 1, not for nonzero: 2 is off, and so is an empty optional.
        QVERIFY(!LastCompany::isOn(2));
        QVERIFY(!LastCompany::isOn(std::nullopt));
    }

    // A name given as "" is the store's choice; only null or no name lets a page use its own.
    void displayNameTellsEmptyFromNone_data() {
        QTest::addColumn<QJsonValue>("sent");
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("text");
        // Undefined marks the row whose JSON has no displayName key. The first three rows expect
        // the same text, because a null QString equals an empty one, so only the "given" column
        // separates them.
        QTest::newRow("left out") << QJsonValue(QJsonValue::Undefined) << false << QString();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false << QString();
        QTest::newRow("empty") << QJsonValue(QStringLiteral("")) << true << QString();
        // A single space must come through untrimmed.
        QTest::newRow("blank") << QJsonValue(QStringLiteral(" ")) << true << QStringLiteral(" ");
        QTest::newRow("named") << QJsonValue(QStringLiteral("Khách")) << true << QStringLiteral("Khách");
    }
    void displayNameTellsEmptyFromNone() {
        QFETCH(QJsonValue, sent);
        QFETCH(bool, given);
        QFETCH(QString, text);
        QJsonObject json{{"code", "KH"}, {"active", true}};
        // The null row does insert its value, so an explicit null and a missing key are both read.
        if (!sent.isUndefined())
            json.insert("displayName", sent);
        const DisplayConfigModel m = DisplayConfigModel::fromJson(json);
        QCOMPARE(m.displayName.has_value(), given);
        QCOMPARE(m.displayText(), text);
        // The stored copy (the last company's text) keeps the difference.
        const QList<DisplayConfigModel> back =
            DisplayConfigModel::listFromJsonText(DisplayConfigModel::listToJsonText({m}));
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.first().displayName.has_value(), given);
        QCOMPARE(back.first(), m);
        // A missing name is written as an explicit null. Leaving the key out would fail here,
        // since an undefined value is not null.
        QCOMPARE(m.toJson().value("displayName").isNull(), !given);
    }

    void displayConfigCopyWithKeepsPositionUnlessGiven() {
        const DisplayConfigModel m = DisplayConfigModel::fromJson({{"code", "BILL"},
                                                                   {"displayName", "Hóa đơn"},
                                                                   {"position", 3},
                                                                   {"isHiddenAble", true},
                                                                   {"parentCode", "HOME"}});
        // The arguments are the active flag, the name and an optional position. Without a
        // position, 3 is kept; passing 7 below replaces it. The fields that are not parameters are
        // carried over.
        const DisplayConfigModel renamed = m.copyWith(true, QStringLiteral("Đơn hàng"));
        QCOMPARE(renamed.position, 3);
        QCOMPARE(renamed.active, true);
        QCOMPARE(renamed.displayName, QStringLiteral("Đơn hàng"));
        QCOMPARE(renamed.code, m.code);
        QCOMPARE(renamed.isHiddenAble, true);
        QCOMPARE(renamed.parentCode, QStringLiteral("HOME"));
        QCOMPARE(m.copyWith(false, m.displayText(), 7).position, 7);
        QCOMPARE(DisplayConfigModel::fromJson(m.toJson()), m);
        QCOMPARE(m.toJson().size(), 7);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included below;
// without it the program would not link.
QTEST_GUILESS_MAIN(TestLoginCalls)
#include "tst_login_calls.moc"
