// The customer form against a server on loopback: create or update, the bodies they send, the
// question for a company without cards, the field rules, the delete, and the company lookup by
// tax code with its own address and Authorization.

#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_customer/controller/customer_detail_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::customer;

namespace {

// Spelled out here, not taken from UrlApiCustomer, so a path changed there fails these tests
// instead of changing along with them.
const QString createPath = QStringLiteral("/api/client/page/customer/create");
const QString updatePath = QStringLiteral("/api/client/page/customer/update");
const QString infoPath = QStringLiteral("/api/company/info");

// A customer as a test hands it to the form: blank() supplies the other fields, and comId 2001
// matches the company that init() stores under key_com_id. An id of 0 makes a new customer or a
// contact row.
CustomerResponse stored(qint64 id, const QString& name) {
    CustomerResponse c = CustomerResponse::blank();
    c.id = id;
    c.comId = 2001;
    c.name = name;
    return c;
}

} // namespace

// Runs the real controller against a fake server and reads back what it did from two recorders:
// app->server for requests and app->feedback for messages. A test sets its special replies first,
// then builds the form, then picks a customer and acts. Replies come through the event loop, so
// the QTRY_ macros wait for results, while a plain QCOMPARE checks what must already hold. Several
// tests that expect no request wait a fixed time before counting.
class TestCustomerDetail : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // Services hold these two by raw pointer, so they must outlive the controllers. The forms are
    // locals of the test functions and are gone before cleanup() resets them.
    std::unique_ptr<Permission> permission;
    std::unique_ptr<BasicFunction> gate;

    // Gives each call a fresh set of pointers into the fixture. The company lookup is pointed at
    // the same fake server, so its requests are recorded there too; a test that wants another
    // address changes its own copy.
    CustomerServices services(bool tablet) {
        CustomerServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.appBox = &app->appBox;
        s.permission = permission.get();
        s.gate = gate.get();
        s.registry = &app->registry;
        s.tablet = tablet;
        s.companyInfo.url = app->server.baseUrl();
        s.companyInfo.authorization = QStringLiteral("tallyra-sample-key1");
        return s;
    }

    // Builds and starts a form. When custom is given it replaces the whole set of services and
    // tablet is ignored. Feedback is attached before onInit(), so a message raised while starting
    // is recorded as well.
    std::unique_ptr<CustomerDetailCtrlImp> form(bool tablet, std::optional<CustomerResponse> argument = {},
                                                CustomerServices* custom = nullptr) {
        auto ctrl = std::make_unique<CustomerDetailCtrlImp>(custom ? *custom : services(tablet), argument);
        ctrl->setFeedback(&app->feedback);
        ctrl->onInit();
        return ctrl;
    }

    // Sets whether the company has cards. Only an empty or a filled list matters, so one object
    // with an id is enough. Calling it again before form() replaces the answer from init().
    void setCards(bool any) {
        app->server.on("GET", "/api/client/page/card/get-all",
                       test::FakeReply::json(
                           200, test::accepted(any ? QJsonArray{QJsonObject{{"id", 71}}} : QJsonArray{})));
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Qt Test runs this before each test function and each data row, so replies, rights and
    // recorded calls do not carry over from one row to the next.
    void init() {
        app = std::make_unique<test::AppFixture>();
        // Awaited, so the company id is stored before a form starts: the default-card path
        // registered below ends in the same 2001.
        test::await(app->appBox.put(QStringLiteral("key_com_id"), 2001));
        permission = std::make_unique<Permission>();
        permission->grantFromLogin(Permission::knownCodes());
        gate = std::make_unique<BasicFunction>(nullptr, &app->feedback, nullptr);
        setCards(true);
        app->server.on(
            "GET", "/api/client/page/card/get-default/2001",
            test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 71}, {"name", "Thẻ đồng"}})));
        // A create first reads the customers under her phone: none.
        app->server.on("GET", QStringLiteral("/api/client/page/customer/get-all-with-paging"),
                       test::FakeReply::json(200, test::acceptedPage(QJsonArray{})));
        app->server.on("POST", createPath,
                       test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 900}, {"comId", 2001}})));
        app->server.on("PUT", updatePath,
                       test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 5}, {"comId", 2001}})));
    }
    // Reverse order of init(): the gate holds a pointer to app->feedback, so it has to go before
    // the fixture.
    void cleanup() {
        gate.reset();
        permission.reset();
        app.reset();
    }

    // An id above 0 is an update under "0303", even with an empty stored name; id 0 (a new
    // customer or a contact row) is a create under "0301".
    void saveChoosesCreateOrUpdate_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("code");
        QTest::newRow("new") << qint64(0) << QString() << "POST"
                             << "0301";
        QTest::newRow("contact row") << qint64(0) << QStringLiteral("Anh Ba") << "POST"
                                     << "0301";
        QTest::newRow("existing") << qint64(5) << QStringLiteral("Bình") << "PUT"
                                  << "0303";
        // An id alone is not enough for an update in this row: id 5 with an empty stored name
        // expects a POST under "0301", and so a body without "id".
        QTest::newRow("existing without a stored name is created") << qint64(5) << QString() << "POST"
                                                                   << "0301";
    }
    void saveChoosesCreateOrUpdate() {
        QFETCH(qint64, id);
        QFETCH(QString, storedName);
        QFETCH(QString, method);
        QFETCH(QString, code);
        auto ctrl = form(true);
        ctrl->showCustomer(stored(id, storedName));
        // Loaded: the card texts are filled and whether the company has cards is known.
        QTRY_COMPARE(ctrl->pointController->text(), QStringLiteral("0"));
        QTRY_VERIFY(ctrl->hasCard());
        QCOMPARE(ctrl->customer().id, id);
        ctrl->nameController->setText(QStringLiteral("Khách mới"));
        // Without the right the gate refuses and nothing is sent.
        permission->grantFromLogin({code == u"0301" ? QStringLiteral("0303") : QStringLiteral("0301")});
        // grantFromLogin replaces the earlier rights rather than adding to them: init() granted
        // all known codes, and now the one left is the wrong one. The create rows hold "0303", the
        // update row "0301".
        ctrl->importCustomer();
        QCOMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
        // The refusal above is recorded during the call itself and leaves the form filled, so the
        // same text can be saved once the right code is granted.
        permission->grantFromLogin({code});
        ctrl->importCustomer();
        QTRY_COMPARE(
            app->server.requestsTo(method.toLatin1(), method == u"POST" ? createPath : updatePath).size(), 1);
        const QJsonObject body =
            app->server.requestsTo(method.toLatin1(), method == u"POST" ? createPath : updatePath)
                .first()
                .jsonBody();
        QCOMPARE(body.value("name").toString(), QStringLiteral("Khách mới"));
        QCOMPARE(body.contains("id"), method == u"PUT");
        // The pane then shows an empty form for the next customer.
        QTRY_COMPARE(ctrl->nameController->text(), QString());
        // Id 0 matters as much as the empty name: with the old id left in place, the next save
        // from this pane could change the customer just saved.
        QCOMPARE(ctrl->customer().id, qint64(0));
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).last().isSuccess,
                 std::optional<bool>(true));
    }

    // A create sends empty optional texts as null and no id; an update sends them as typed, only
    // an empty phone as null, and the card's name as null.
    void bodies() {
        auto ctrl = form(true);
        CustomerResponse loaded = stored(0, QString());
        // code2 is not typed in this test, so finding "C-9" in the create body shows that a loaded
        // value passes through to the request.
        loaded.code2 = QStringLiteral("C-9");
        ctrl->showCustomer(loaded);
        QTRY_COMPARE(ctrl->showPlaceholder(), false);
        // The load writes the card texts, so typing has to wait for it; text entered earlier would
        // be overwritten.
        QTRY_COMPARE(ctrl->pointController->text(), QStringLiteral("0"));
        ctrl->nameController->setText(QStringLiteral("Lan"));
        ctrl->cardCodeController->setText(QStringLiteral("1,234"));
        ctrl->pointController->setText(QStringLiteral("2,500"));
        ctrl->amountController->setText(QStringLiteral("15,000"));
        // Building the request sends nothing. The thousands separators are taken out on the way:
        // "1,234" becomes 1234 and "15,000" becomes 15000.
        CreateCusRequest request = ctrl->createCreateCusRequest();
        QCOMPARE(request.cardInformation.cardCode, std::optional<qint64>(1234));
        QCOMPARE(request.cardInformation.point, std::optional<qint64>(2500));
        QCOMPARE(request.cardInformation.amount, std::optional<double>(15000));
        QVERIFY(!request.birthday);
        const QJsonObject create = request.createJson().toObject();
        QVERIFY(!create.contains("id"));
        // isNull() is true for a key holding null but false for a missing key, which reads as
        // undefined, so these keys have to be present.
        for (const char* key : {"address", "phoneNumber", "email", "taxCode", "idNumber", "description",
                                "city", "district", "birthday"})
            QVERIFY2(create.value(QLatin1String(key)).isNull(), key);
        QCOMPARE(create.value("code2").toString(), QStringLiteral("C-9"));
        // Setting the id by hand gives both forms of the body from one set of fields, so the
        // differences below come from createJson and toJson alone.
        request.id = 5;
        const QJsonObject update = request.toJson().toObject();
        QCOMPARE(update.value("id").toInteger(), 5);
        QVERIFY(update.value("phoneNumber").isNull());
        // The same empty texts that were null in the create are empty strings here, so a user who
        // clears an address sends that change.
        for (const char* key : {"address", "email", "taxCode", "idNumber", "description", "city", "district"})
            QCOMPARE(update.value(QLatin1String(key)), QJsonValue(QString()));
        QVERIFY(update.value("cardInformation").toObject().value("cardName").isNull());
        QVERIFY(update.value("cardInformation").toObject().contains("cardId"));
        // The update keeps the key order: "id" leads.
        QVERIFY(request.toJson().toJsonText().startsWith("{\"id\":5"));

        // A card code of 0 counts as no code, so the optional is empty rather than holding 0.
        ctrl->cardCodeController->setText(QStringLiteral("0"));
        ctrl->pickBirthDay(QDate(1990, 4, 12));
        request = ctrl->createCreateCusRequest();
        QVERIFY(!request.cardInformation.cardCode);
        // The request gets year-month-day, the user reads day/month/year; with day 12 and month 4
        // a swap of the two would show.
        QCOMPARE(request.birthday, std::optional<QString>(QStringLiteral("1990-04-12")));
        QCOMPARE(ctrl->birthdayText(), QStringLiteral("12/04/1990"));
    }

    // The card part goes out in its own key order, as the server reads it, in the bytes the
    // server receives.
    void cardPartKeepsItsOrder_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QByteArray>("card");
        // A create has neither cardId nor cardName; an update carries both. Each fragment ends
        // with the comma after the card, which the check on the end of the body relies on.
        QTest::newRow("create") << qint64(0)
                                << QByteArray(R"("cardInformation":{"cardCode":1234,"point":2500,)"
                                              R"("amount":15000},)");
        QTest::newRow("update") << qint64(5)
                                << QByteArray(
                                       R"("cardInformation":{"cardId":9,"cardCode":1234,"cardName":null,)"
                                       R"("point":2500,"amount":15000},)");
    }
    void cardPartKeepsItsOrder() {
        QFETCH(qint64, id);
        QFETCH(QByteArray, card);
        auto ctrl = form(true);
        CustomerResponse loaded = stored(id, QStringLiteral("Lan"));
        if (id > 0) {
            CardInformation held;
            held.cardId = 9;
            held.cardName = QStringLiteral("Thẻ bạc");
            loaded.cardInformation = held;
        }
        ctrl->showCustomer(loaded);
        QTRY_COMPARE(ctrl->pointController->text(), QStringLiteral("0"));
        QTRY_VERIFY(ctrl->hasCard());
        ctrl->cardCodeController->setText(QStringLiteral("1,234"));
        ctrl->pointController->setText(QStringLiteral("2,500"));
        ctrl->amountController->setText(QStringLiteral("15,000"));
        ctrl->importCustomer();
        const QByteArray method = id > 0 ? "PUT" : "POST";
        const QString path = id > 0 ? updatePath : createPath;
        QTRY_COMPARE(app->server.requestsTo(method, path).size(), 1);
        // Raw bytes are compared because QJsonObject keeps its keys sorted: parsing the body would
        // lose the order under test.
        const QByteArray body = app->server.requestsTo(method, path).first().body;
        QVERIFY2(body.contains(card), body.constData());
        // With the fragment's own comma this reads as the card, then a null birthday, then the
        // closing brace, so nothing may stand between or after them.
        QVERIFY2(body.endsWith(card + R"("birthday":null})"), body.constData());
    }

    // A saved customer is announced with the reply's "reason"; an empty or missing one gives way
    // to the form's own success text (an empty green bar would say nothing).
    void anEmptyReasonShowsTheFormsOwnText_data() {
        // The form's own messages are expected as translation keys, which come out untranslated in
        // these tests; the server's reason is shown as it is.
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QJsonValue>("reason");
        QTest::addColumn<QString>("shown");
        QTest::newRow("create, empty reason")
            << qint64(0) << QJsonValue("") << "customerDetail_messageAddSuccess";
        QTest::newRow("create, null reason")
            << qint64(0) << QJsonValue(QJsonValue::Null) << "customerDetail_messageAddSuccess";
        QTest::newRow("update, empty reason")
            << qint64(5) << QJsonValue("") << "customerDetail_messageUpdateSuccess";
        QTest::newRow("update, a reason") << qint64(5) << QJsonValue("Đã cập nhật") << "Đã cập nhật";
    }
    void anEmptyReasonShowsTheFormsOwnText() {
        QFETCH(qint64, id);
        QFETCH(QJsonValue, reason);
        // A new customer has no id yet, so the reply assigns 900; an update gets its own id back.
        // The reason is then put over whatever the standard reply holds.
        QJsonObject reply = test::accepted(QJsonObject{{"id", id > 0 ? id : 900}, {"comId", 2001}});
        reply.insert("reason", reason);
        app->server.on(id > 0 ? "PUT" : "POST", id > 0 ? updatePath : createPath,
                       test::FakeReply::json(200, reply));
        auto ctrl = form(true);
        ctrl->showCustomer(stored(id, QStringLiteral("Lan")));
        QTRY_COMPARE(ctrl->pointController->text(), QStringLiteral("0"));
        QTRY_VERIFY(ctrl->hasCard());
        ctrl->nameController->setText(QStringLiteral("Lan"));
        ctrl->importCustomer();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
        const auto shownBar = app->feedback.callsOf(QStringLiteral("snackBar")).first();
        QTEST(shownBar.text, "shown");
        QCOMPARE(shownBar.isSuccess, std::optional<bool>(true));
    }

    // The card code and the points go out exactly as typed, or not at all: a number that does not
    // fit a 64-bit whole number is refused at its field and nothing is sent.
    void numbersGoOutExactOrNotAtAll_data() {
        // A row with an empty "sent" expects a refusal; the others expect these exact bytes, with
        // the comma to rule out further digits.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("sent");
        // 2^53 + 1, the first whole number a double cannot hold: passed through one, it would go
        // out as 9007199254740992.
        QTest::newRow("16-digit card code")
            << "cardCode"
            << "9007199254740993" << QByteArray(R"("cardCode":9007199254740993,)");
        QTest::newRow("largest card code")
            << "cardCode"
            << "9223372036854775807" << QByteArray(R"("cardCode":9223372036854775807,)");
        QTest::newRow("20-digit card code") << "cardCode"
                                            << "12345678901234567890" << QByteArray();
        // 2^63, the first number a qint64 cannot hold. Together with the accepted 2^63 - 1 above
        // it pins the limit to the exact number.
        QTest::newRow("card code one above the largest") << "cardCode"
                                                         << "9223372036854775808" << QByteArray();
        // Also beyond what a double holds exactly: it would end in 568 instead of 567. The
        // separators are removed before sending.
        QTest::newRow("17-digit points")
            << "point"
            << "12,345,678,901,234,567" << QByteArray(R"("point":12345678901234567,)");
        QTest::newRow("20-digit points") << "point"
                                         << "12,345,678,901,234,567,890" << QByteArray();
    }
    void numbersGoOutExactOrNotAtAll() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QByteArray, sent);
        auto ctrl = form(true);
        ctrl->showCustomer(stored(0, QString()));
        QTRY_COMPARE(ctrl->pointController->text(), QStringLiteral("0"));
        QTRY_VERIFY(ctrl->hasCard());
        ctrl->nameController->setText(QStringLiteral("Lan"));
        (field == u"cardCode" ? ctrl->cardCodeController : ctrl->pointController)->setText(text);
        ctrl->importCustomer();
        if (sent.isEmpty()) {
            QTRY_VERIFY(!ctrl->errorOf(field).isEmpty());
            // The message is the field's label joined with the cap text, so it names the field
            // that was refused.
            QCOMPARE(ctrl->errorOf(field), QStringLiteral("%1productDetail_errorAboveCap")
                                               .arg(field == u"cardCode" ? "customerDetail_membershipCardCode"
                                                                         : "customerDetail_pointOfCus"));
            // Gives a request that should not exist time to arrive; a count taken at once would
            // pass even if one were on its way.
            QTest::qWait(100);
            QCOMPARE(app->server.requestsTo("POST", createPath).size(), 0);
            return;
        }
        QTRY_COMPARE(app->server.requestsTo("POST", createPath).size(), 1);
        const QByteArray body = app->server.requestsTo("POST", createPath).first().body;
        QVERIFY2(body.contains(sent), body.constData());
        QVERIFY(ctrl->errorOf(field).isEmpty());
    }

    // A stored card code keeps every digit on the form and goes back unchanged when the customer is
    // saved for another reason: the 10^12 cap of amounts never reaches a code.
    void storedCardCodeGoesBackUnchanged_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("6 digits") << QByteArray("100071") << "100,071";
        // 8,934,567,890,123 is above 10^12, so this is the first row that the cap of amounts would
        // affect.
        QTest::newRow("13 digits") << QByteArray("8934567890123") << "8,934,567,890,123";
        QTest::newRow("16 digits") << QByteArray("9007199254740993") << "9,007,199,254,740,993";
        QTest::newRow("largest") << QByteArray("9223372036854775807") << "9,223,372,036,854,775,807";
    }
    void storedCardCodeGoesBackUnchanged() {
        QFETCH(QByteArray, code);
        auto ctrl = form(true);
        // As the customer list reads it from the server.
        const QByteArray json = R"({"id": 5, "comId": 2001, "name": "Lan", "type": 1, "cardInformation":)"
                                R"( {"cardId": 9, "cardCode": )" +
                                code + R"(, "cardName": "Thẻ bạc", "point": 120, "amount": 0}})";
        // Going from text through fromJson includes the reading step, where a code could already
        // lose digits: 9007199254740993 has to survive parsing, display and sending.
        ctrl->showCustomer(CustomerResponse::fromJson(QJsonDocument::fromJson(json).object()));
        QTRY_COMPARE(ctrl->pointController->text(), QStringLiteral("120"));
        QTRY_VERIFY(ctrl->hasCard());
        // Taken before the save, because a successful save empties the pane. It is compared last,
        // so a wrong body is reported first.
        const QString shownBeforeSave = ctrl->cardCodeController->text();
        ctrl->phoneController->setText(QStringLiteral("0912345678"));
        ctrl->importCustomer();
        QTRY_COMPARE(app->server.requestsTo("PUT", updatePath).size(), 1);
        const QByteArray body = app->server.requestsTo("PUT", updatePath).first().body;
        QVERIFY2(body.contains(R"("cardInformation":{"cardId":9,"cardCode":)" + code + ','),
                 body.constData());
        QTEST(shownBeforeSave, "shown");
    }

    // Emoji leave the name as soon as they come in, whatever put them there; Vietnamese marks,
    // digits and signs stay, and the caret goes after the last character.
    void nameDropsEmoji_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("face at the end") << QStringLiteral("Lan 😀") << QStringLiteral("Lan ");
        // Both emoji are built from several code points, with joiners and a tone modifier. Each
        // part has to go, or invisible leftovers would stay in the name.
        QTest::newRow("joined family and skin tone")
            << QStringLiteral("👨‍👩‍👧Bình 👍🏽") << QStringLiteral("Bình ");
        // The keycap takes its digit with it: the 1 is part of the emoji here, while the 2 in "#2"
        // below is plain text and stays.
        QTest::newRow("flag and keycap")
            << QStringLiteral("🇻🇳 Quán 1️⃣") << QStringLiteral(" Quán ");
        QTest::newRow("only emoji") << QStringLiteral("🎉🎂") << QString();
        QTest::newRow("marks and signs stay") << QStringLiteral("Nguyễn Thị Ánh - Cty #2 (Hà Nội)")
                                              << QStringLiteral("Nguyễn Thị Ánh - Cty #2 (Hà Nội)");
    }
    void nameDropsEmoji() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        auto ctrl = form(false);
        // The result is read with no wait, so the filter has to work within the change itself.
        ctrl->nameController->setText(typed);
        QCOMPARE(ctrl->nameController->text(), kept);
        if (kept != typed) {
            // Start and end both at the length of the kept text mean an empty selection. A
            // position counted on the longer typed text would lie beyond the end.
            QCOMPARE(ctrl->nameController->selectionStart(), int(kept.size()));
            QCOMPARE(ctrl->nameController->selectionEnd(), int(kept.size()));
        }
        // Only the name is filtered.
        ctrl->descriptionController->setText(typed);
        QCOMPARE(ctrl->descriptionController->text(), typed);
    }

    // The form keeps the 63 provinces at hand, from the capital to the last in the list.
    void provincesAtHand() {
        auto ctrl = form(false);
        const QStringList provinces = ctrl->listProvices();
        QCOMPARE(provinces.size(), 63);
        QCOMPARE(provinces.first(), QStringLiteral("Hà Nội"));
        QCOMPARE(provinces.at(4), QStringLiteral("Thành phố Cần Thơ"));
        QCOMPARE(provinces.at(6), QStringLiteral("Bà Rịa – Vũng Tàu"));
        QCOMPARE(provinces.last(), QStringLiteral("Yên Bái"));
        // A set drops duplicates, so 63 again means that no name is listed twice.
        QCOMPARE(QSet<QString>(provinces.begin(), provinces.end()).size(), 63);
        // Read by name through the property system, as QML does, it must give the same list as the
        // C++ call.
        QCOMPARE(ctrl->property("listProvices").toStringList(), provinces);
    }

    // A company without cards is asked first when the point or money text is not "0": on a
    // phone's blank form both are empty, so it asks; a tablet's reset form holds "0", so it does
    // not. Cancel sends nothing; confirm sends the create.
    void noCardQuestion_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("asks");
        QTest::newRow("phone") << false << true;
        QTest::newRow("tablet") << true << false;
    }
    void noCardQuestion() {
        QFETCH(bool, tablet);
        QFETCH(bool, asks);
        // The form asks for the card list once, soon after it starts, so this answer must be in
        // place before form().
        setCards(false);
        auto ctrl = form(tablet);
        // The phone form is left as it opens, with both texts empty. On the tablet showing a blank
        // customer writes "0", and that is what separates the two rows.
        if (tablet)
            ctrl->showCustomer(CustomerResponse::blank());
        QTRY_COMPARE(ctrl->pointController->text(), tablet ? QStringLiteral("0") : QString());
        QTRY_VERIFY(app->server.requestsTo("GET", "/api/client/page/card/get-all").size() == 1);
        // hasCard() is expected to be false both before and after this reply, so there is no
        // change to wait for; the pause lets the reply be handled.
        QTest::qWait(50);
        QCOMPARE(ctrl->hasCard(), false);
        ctrl->nameController->setText(QStringLiteral("Hòa"));
        ctrl->importCustomer();
        if (!asks) {
            QTRY_COMPARE(app->server.requestsTo("POST", createPath).size(), 1);
            QVERIFY(app->feedback.callsOf(QStringLiteral("confirm")).isEmpty());
            return;
        }
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
        // Copied, since both answers are tried on the same question: cancel first, which must
        // leave the typed name in place, then the confirming action.
        const auto question = app->feedback.callsOf(QStringLiteral("confirm")).first();
        QCOMPARE(question.text,
                 QStringLiteral("customerDetail_additionalInfoConfirm\ncustomerDetail_companyNotHaveCard"));
        if (question.cancel)
            question.cancel();
        QTest::qWait(100);
        QCOMPARE(app->server.requestsTo("POST", createPath).size(), 0);
        QCOMPARE(ctrl->nameController->text(), QStringLiteral("Hòa"));
        question.action();
        QTRY_COMPARE(app->server.requestsTo("POST", createPath).size(), 1);
    }

    void fieldRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // Spaces alone count as empty. The expected text is two keys in a row, the field's label
        // and the message.
        QTest::newRow("empty name") << "name"
                                    << "  "
                                    << "customerDetail_nameCustomerbills_errorEmpty";
        QTest::newRow("nine-digit phone") << "phone"
                                          << "091234567"
                                          << "bills_errorPhoneNumberType";
        QTest::newRow("ten-digit phone") << "phone"
                                         << "0912345678"
                                         << "";
        QTest::newRow("empty phone") << "phone"
                                     << ""
                                     << "";
        QTest::newRow("citizen ID of 8") << "idNumber"
                                         << "12345678"
                                         << "bills_errorIdentityCard";
        QTest::newRow("citizen ID of 9") << "idNumber"
                                         << "123456789"
                                         << "";
        QTest::newRow("citizen ID of 12") << "idNumber"
                                          << "123456789012"
                                          << "";
        QTest::newRow("tax code of 9") << "taxCode"
                                       << "010123456"
                                       << "bills_errorTaxCodeCount";
        QTest::newRow("tax code of 10") << "taxCode"
                                        << "0101234567"
                                        << "";
        // A branch code is accepted as the ten digits followed by a dash and three more.
        QTest::newRow("branch tax code") << "taxCode"
                                         << "0101234567-001"
                                         << "";
        QTest::newRow("bad e-mail") << "email"
                                    << "an@"
                                    << "bills_errorEmail";
        QTest::newRow("e-mail in capitals") << "email"
                                            << "AN@PHOCO.VN"
                                            << "";
    }
    void fieldRules() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        // No onInit() and no feedback: validateFields() works from the texts and returns its
        // errors, so nothing has to be loaded or waited for.
        CustomerDetailCtrlImp ctrl(services(true));
        // A valid name comes first, because an empty one is an error of its own and would raise
        // the count checked below. The row for the name overwrites it.
        ctrl.nameController->setText(QStringLiteral("Lan"));
        // The last branch takes any field not named before it, so a row for a new field needs its
        // own branch or its text would land in the e-mail.
        TextEditingController* input = field == u"name"       ? ctrl.nameController
                                       : field == u"phone"    ? ctrl.phoneController
                                       : field == u"idNumber" ? ctrl.idNumberController
                                       : field == u"taxCode"  ? ctrl.taxCodeController
                                                              : ctrl.emailController;
        input->setText(text);
        const QVariantMap errors = ctrl.validateFields();
        QCOMPARE(errors.value(field).toString(), error);
        QCOMPARE(errors.size(), error.isEmpty() ? 0 : 1);
    }

    void refusedSaveKeepsTheForm() {
        // An HTTP 400 with a readable body is still an answer: its reason is shown in the bar as a
        // failure, and the form is not emptied, so the user can correct the number and save again.
        app->server.on("POST", createPath,
                       test::FakeReply::json(400, test::refused("Số điện thoại đã tồn tại")));
        auto ctrl = form(true);
        ctrl->showCustomer(CustomerResponse::blank());
        QTRY_COMPARE(ctrl->pointController->text(), QStringLiteral("0"));
        ctrl->nameController->setText(QStringLiteral("Lan"));
        ctrl->importCustomer();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
        const auto shown = app->feedback.callsOf(QStringLiteral("snackBar")).first();
        QCOMPARE(shown.text, QStringLiteral("Số điện thoại đã tồn tại"));
        QCOMPARE(shown.isSuccess, std::optional<bool>(false));
        QCOMPARE(ctrl->nameController->text(), QStringLiteral("Lan"));
    }

    // One save at a time: a second press while the first waits sends nothing.
    void oneSaveAtATime() {
        // The reply is held back 400 ms, which leaves room for the second press while the first
        // save is still open.
        app->server.on("POST", createPath,
                       test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 9}, {"comId", 1}}), 400));
        auto ctrl = form(true);
        ctrl->showCustomer(CustomerResponse::blank());
        QTRY_COMPARE(ctrl->pointController->text(), QStringLiteral("0"));
        ctrl->nameController->setText(QStringLiteral("Lan"));
        ctrl->importCustomer();
        // Already true when importCustomer() returns, before the reply, so the state is in place
        // for the second press.
        QVERIFY(ctrl->saving());
        ctrl->importCustomer();
        QTRY_VERIFY(!ctrl->saving());
        QCOMPARE(app->server.requestsTo("POST", createPath).size(), 1);
    }

    // Deleting a contact row (id 0) is refused and sends nothing; an existing customer is deleted
    // after the confirmation and the pane empties.
    void deleting() {
        app->server.on("PUT", "/api/client/page/customer/delete/5",
                       test::FakeReply::json(200, test::accepted()));
        auto ctrl = form(true);
        ctrl->showCustomer(stored(0, QStringLiteral("Anh Ba")));
        QTRY_COMPARE(ctrl->customer().name, QStringLiteral("Anh Ba"));
        // The question comes first even for id 0; the refusal follows the confirmation, so the
        // action has to be run to see it.
        ctrl->deleteCustomer();
        QCOMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("confirm")).first().text,
                 QStringLiteral("customerDetail_messageDeleteCustomerAnh Ba"));
        app->feedback.callsOf(QStringLiteral("confirm")).first().action();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).first().text,
                 QStringLiteral("customerDetail_messageErrorDeleteCustomerDB"));
        QVERIFY(app->server.requestsTo("PUT", "/api/client/page/customer/delete/0").isEmpty());

        // Drops the calls of the first half, so first() below means the question and the message
        // for customer 5.
        app->feedback.clear();
        ctrl->showCustomer(stored(5, QStringLiteral("Bình")));
        QTRY_COMPARE(ctrl->customer().id, qint64(5));
        QVERIFY(ctrl->isEdit());
        // Three tabs for a stored customer, against two for a new one and one for a supplier.
        QCOMPARE(ctrl->numberOfTab(), 3);
        ctrl->deleteCustomer();
        app->feedback.callsOf(QStringLiteral("confirm")).first().action();
        QTRY_COMPARE(app->server.requestsTo("PUT", "/api/client/page/customer/delete/5").size(), 1);
        // The emptied pane is the sign that the delete has ended; the message is read without a
        // further wait, so it must be recorded by then.
        QTRY_COMPARE(ctrl->customer().id, qint64(0));
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).first().text,
                 QStringLiteral("customerDetail_deleteSuccess"));
    }

    void tabsFollowTheType() {
        auto ctrl = form(true);
        // A blank customer is a form to fill in, so the placeholder goes away; passing no customer
        // at all, as at the end, brings it back.
        ctrl->showCustomer(CustomerResponse::blank());
        QTRY_COMPARE(ctrl->showPlaceholder(), false);
        QCOMPARE(ctrl->numberOfTab(), 2);
        ctrl->chooseType(QStringLiteral("customerDetail_supplier"));
        QVERIFY(ctrl->isSupplier());
        QCOMPARE(ctrl->numberOfTab(), 1);
        QCOMPARE(ctrl->typeNumber(), 3);
        ctrl->chooseType(QStringLiteral("customerDetail_customer"));
        QCOMPARE(ctrl->numberOfTab(), 2);
        // A tablet pane without a customer shows its hint.
        ctrl->showCustomer(std::nullopt);
        QTRY_VERIFY(ctrl->showPlaceholder());
    }

    // The lookup goes to the service's own address with its Authorization only (no bearer
    // token, no platform header), the tax code as typed; the reply's "data" fills the name and
    // the address whatever "success" says.
    void lookup_data() {
        // An expected text of "typed" means the form was left alone, since lookup() puts that word
        // in both fields first.
        QTest::addColumn<QString>("taxCode");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("notFound");
        const QJsonObject found{
            {"success", true},
            {"data", QJsonObject{{"ComName", "Hồng Phát"}, {"ComAddress", "12 Trần Hưng Đạo"}}}};
        QJsonObject refusedWithData = found;
        refusedWithData.insert("success", false);
        // Empty strings count as an answer: they replace what was typed and no message follows. In
        // the last row "data" is missing, so the typed texts stay and the user is told.
        const QJsonObject empty{{"success", true},
                                {"data", QJsonObject{{"ComName", ""}, {"ComAddress", ""}}}};
        const QJsonObject none{{"success", false}, {"error", "not found"}};
        // Nine characters are too short to look up, so this row expects no request although the
        // server has an answer ready.
        QTest::newRow("nine characters") << "010123456" << found << false << "typed"
                                         << "typed" << false;
        QTest::newRow("found") << "0101234567" << found << true << "Hồng Phát"
                               << "12 Trần Hưng Đạo" << false;
        QTest::newRow("branch with its dash") << "0101234567-001" << found << true << "Hồng Phát"
                                              << "12 Trần Hưng Đạo" << false;
        QTest::newRow("success false with data") << "0101234567" << refusedWithData << true << "Hồng Phát"
                                                 << "12 Trần Hưng Đạo" << false;
        QTest::newRow("empty texts") << "0101234567" << empty << true << ""
                                     << "" << false;
        QTest::newRow("no data") << "0101234567" << none << true << "typed"
                                 << "typed" << true;
    }
    void lookup() {
        QFETCH(QString, taxCode);
        QFETCH(QJsonObject, reply);
        QFETCH(bool, sent);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(bool, notFound);
        // A signed-in session, so there is a token that could be added to the call; without one
        // the header check would prove nothing.
        app->setToken(QStringLiteral("session-token"));
        app->server.on("GET", infoPath, test::FakeReply::json(200, reply));
        auto ctrl = form(true);
        ctrl->nameController->setText(QStringLiteral("typed"));
        ctrl->addressController->setText(QStringLiteral("typed"));
        ctrl->taxCodeController->setText(taxCode);
        QCOMPARE(ctrl->canLookUp(), sent);
        // Called even when canLookUp() is false, so it has to refuse a short code on its own.
        ctrl->getInforCustomer();
        if (!sent) {
            QTest::qWait(100);
            QVERIFY(app->server.requestsTo("GET", infoPath).isEmpty());
            return;
        }
        QTRY_COMPARE(app->server.requestsTo("GET", infoPath).size(), 1);
        const test::RecordedRequest request = app->server.requestsTo("GET", infoPath).first();
        QCOMPARE(request.query.queryItemValue("taxCode"), taxCode);
        // The value goes out as configured, with no scheme word put in front.
        QCOMPARE(request.header("Authorization"), QByteArray("tallyra-sample-key1"));
        QVERIFY(!request.hasHeader("x-platform"));
        // Searches all headers, not just Authorization, because the token could be carried under
        // another name.
        for (const auto& header : request.headers)
            QVERIFY2(!header.second.contains("session-token"), header.first.constData());
        QTRY_COMPARE(ctrl->nameController->text(), name);
        // Read with no wait of its own: name and address have to be filled in the same step.
        QCOMPARE(ctrl->addressController->text(), address);
        // In the row without data the name already matches before the reply, so it is the end of
        // loading that makes the message count meaningful.
        QTRY_VERIFY(!ctrl->isLoading());
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).size(), notFound ? 1 : 0);
        if (notFound)
            QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).first().text,
                     QStringLiteral("customerDetail_notFoundInfor"));
    }

    // A customer without a card still holds points and money: the card tab shows them as the
    // general tab does, and an update sends no figure the user left as shown, so the server
    // keeps what it holds; a figure typed over goes out.
    void cardTabShowsWhatTheServerHolds_data() {
        QTest::addColumn<bool>("withCard");
        QTest::addColumn<QString>("typedPoint");
        QTest::addColumn<QJsonValue>("sentPoint");
        QTest::addColumn<QJsonValue>("sentAmount");
        // Null stands for a figure left as shown. Sending the displayed 10 instead would overwrite
        // a balance that had changed on the server since the form was loaded.
        QTest::newRow("no card, untouched")
            << false << QString() << QJsonValue(QJsonValue::Null) << QJsonValue(QJsonValue::Null);
        // Each figure is judged by itself: typing 25 points sends the points and leaves the amount
        // null.
        QTest::newRow("no card, points typed")
            << false << QStringLiteral("25") << QJsonValue(25) << QJsonValue(QJsonValue::Null);
        QTest::newRow("card, untouched")
            << true << QString() << QJsonValue(QJsonValue::Null) << QJsonValue(QJsonValue::Null);
    }
    void cardTabShowsWhatTheServerHolds() {
        QFETCH(bool, withCard);
        QFETCH(QString, typedPoint);
        auto ctrl = form(true);
        CustomerResponse yen = stored(603, QStringLiteral("Phạm Thị Yến"));
        // Without a card these balances are what the card tab has to show; with one, the card
        // holds the same figures, so both cases must read "10" and "13,000".
        yen.pointBalance = 10;
        yen.moneyBalance = 13000;
        if (withCard) {
            CardInformation card;
            card.cardId = 71;
            card.cardName = QStringLiteral("Thẻ bạc");
            card.point = 10;
            card.amount = 13000;
            yen.cardInformation = card;
        }
        ctrl->showCustomer(yen);
        QTRY_COMPARE(ctrl->nameController->text(), QStringLiteral("Phạm Thị Yến"));
        QTRY_VERIFY(ctrl->hasCard());
        QCOMPARE(ctrl->pointBalanceText(), QStringLiteral("10"));
        QCOMPARE(ctrl->moneyBalanceText(), QStringLiteral("13,000"));
        QCOMPARE(ctrl->pointController->text(), QStringLiteral("10"));
        QCOMPARE(ctrl->amountController->text(), QStringLiteral("13,000"));
        if (!typedPoint.isEmpty())
            ctrl->pointController->setText(typedPoint);
        ctrl->importCustomer();
        QTRY_COMPARE(app->server.requestsTo("PUT", updatePath).size(), 1);
        const QJsonObject card =
            app->server.requestsTo("PUT", updatePath).first().jsonBody().value("cardInformation").toObject();
        // A missing key would read as undefined and differ from the expected null, so the key has
        // to be sent either way.
        QTEST(card.value("point"), "sentPoint");
        QTEST(card.value("amount"), "sentAmount");
    }

    // A slow answer fills only the form it was asked for: the pane shows another customer by the
    // time it comes (the list's next pick, or the empty form after a save), so it changes nothing
    // there and says nothing, and saving her keeps her own name.
    void lateLookupLeavesTheNextCustomer_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::newRow("found") << QJsonObject{
            {"success", true},
            {"data", QJsonObject{{"ComName", "Hồng Phát"}, {"ComAddress", "12 Trần Hưng Đạo"}}}};
        QTest::newRow("not found") << QJsonObject{{"success", false}, {"error", "not found"}};
    }
    void lateLookupLeavesTheNextCustomer() {
        QFETCH(QJsonObject, reply);
        // The 800 ms delay lets the test move to the next customer while the lookup is open.
        app->server.on("GET", infoPath, test::FakeReply::json(200, reply, 800));
        auto ctrl = form(true);
        CustomerResponse yen = stored(603, QStringLiteral("Phạm Thị Yến"));
        yen.address = QStringLiteral("Hải Phòng");
        CustomerResponse binh = stored(602, QStringLiteral("Trần Thị Bình"));
        binh.address = QStringLiteral("Hà Nội");
        ctrl->showCustomer(yen);
        QTRY_COMPARE(ctrl->nameController->text(), QStringLiteral("Phạm Thị Yến"));
        QTRY_VERIFY(ctrl->hasCard());
        ctrl->taxCodeController->setText(QStringLiteral("0101234567"));
        ctrl->getInforCustomer();
        // The switch waits until the request has reached the server; otherwise the lookup might
        // not be under way yet.
        QTRY_COMPARE(app->server.requestsTo("GET", infoPath).size(), 1);
        ctrl->showCustomer(binh);
        QTRY_COMPARE(ctrl->nameController->text(), QStringLiteral("Trần Thị Bình"));
        // The answer arrives and the lookup ends.
        QTRY_VERIFY_WITH_TIMEOUT(!ctrl->isLoading(), 3000);
        // Loading could end before a late write to the texts; the extra wait gives such a write
        // time to show.
        QTest::qWait(200);
        QCOMPARE(ctrl->nameController->text(), QStringLiteral("Trần Thị Bình"));
        QCOMPARE(ctrl->addressController->text(), QStringLiteral("Hà Nội"));
        // Holds for the "not found" reply too: a message about the first customer would be read as
        // being about the second.
        QVERIFY(app->feedback.callsOf(QStringLiteral("snackBar")).isEmpty());
        ctrl->importCustomer();
        QTRY_COMPARE(app->server.requestsTo("PUT", updatePath).size(), 1);
        const QJsonObject body = app->server.requestsTo("PUT", updatePath).first().jsonBody();
        QCOMPARE(body.value("id").toInteger(), 602);
        QCOMPARE(body.value("name").toString(), QStringLiteral("Trần Thị Bình"));
        QCOMPARE(body.value("address").toString(), QStringLiteral("Hà Nội"));
    }

    // The list's next pick while the previous customer still waits for the company's default
    // card: the earlier load, ending last, leaves the pane to the customer picked after it, and
    // a save sends her id and fields.
    void aLateCardLoadLeavesTheNextCustomer() {
        // Replies are used in the order queued: 1500 ms for the first pick, no delay for the
        // second, so the older load ends last.
        app->server.queue(
            "GET", "/api/client/page/card/get-default/2001",
            {test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 71}, {"name", "Thẻ đồng"}}), 1500),
             test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 71}, {"name", "Thẻ đồng"}}))});
        auto ctrl = form(true);
        // The actions started by onInit() have to end before the first pick. The count of 1 below
        // shows that they did not use up a queued reply.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        CustomerResponse yen = stored(603, QStringLiteral("Phạm Thị Yến"));
        yen.address = QStringLiteral("Hải Phòng");
        CustomerResponse binh = stored(602, QStringLiteral("Trần Thị Bình"));
        binh.address = QStringLiteral("Hà Nội");
        ctrl->showCustomer(yen);
        QTRY_COMPARE(app->server.requestsTo("GET", "/api/client/page/card/get-default/2001").size(), 1);
        ctrl->showCustomer(binh);
        // Zero means both loads are over, the slow one included. Checking earlier would miss the
        // moment when it could overwrite the pane.
        QTRY_COMPARE_WITH_TIMEOUT(ctrl->runningActions(), 0, 5000);
        QCOMPARE(app->server.requestsTo("GET", "/api/client/page/card/get-default/2001").size(), 2);
        QCOMPARE(ctrl->customer().id, qint64(602));
        QCOMPARE(ctrl->nameController->text(), QStringLiteral("Trần Thị Bình"));
        QCOMPARE(ctrl->addressController->text(), QStringLiteral("Hà Nội"));
        ctrl->importCustomer();
        QTRY_COMPARE(app->server.requestsTo("PUT", updatePath).size(), 1);
        const QJsonObject body = app->server.requestsTo("PUT", updatePath).first().jsonBody();
        QCOMPARE(body.value("id").toInteger(), 602);
        QCOMPARE(body.value("name").toString(), QStringLiteral("Trần Thị Bình"));
        QCOMPARE(body.value("address").toString(), QStringLiteral("Hà Nội"));
    }

    // While the customer just picked is still loading, the form still holds the one before: a
    // save tapped then sends nothing (the button is off), and once she is in it saves her.
    void aSaveWaitsForThePickedCustomer() {
        // The other way round: the first customer loads at once and the second is held for 1500
        // ms, the time in which the save is pressed.
        app->server.queue(
            "GET", "/api/client/page/card/get-default/2001",
            {test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 71}, {"name", "Thẻ đồng"}})),
             test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 71}, {"name", "Thẻ đồng"}}),
                                   1500)});
        auto ctrl = form(true);
        CustomerResponse yen = stored(603, QStringLiteral("Phạm Thị Yến"));
        yen.type = 1;
        CustomerResponse binh = stored(602, QStringLiteral("Trần Thị Bình"));
        binh.type = 3;
        ctrl->showCustomer(yen);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QVERIFY(!ctrl->picking());
        QCOMPARE(ctrl->nameController->text(), QStringLiteral("Phạm Thị Yến"));
        ctrl->showCustomer(binh);
        // Set within showCustomer() itself, so there is no gap in which a save could still take
        // the first customer.
        QVERIFY(ctrl->picking());
        ctrl->importCustomer();
        QTRY_COMPARE_WITH_TIMEOUT(ctrl->runningActions(), 0, 5000);
        QVERIFY(!ctrl->picking());
        // The early press is dropped, not kept for later: after the load there is still no
        // request, and the user has to save again.
        QCOMPARE(app->server.requestsTo("PUT", updatePath).size(), 0);
        QCOMPARE(ctrl->nameController->text(), QStringLiteral("Trần Thị Bình"));
        ctrl->importCustomer();
        QTRY_COMPARE(app->server.requestsTo("PUT", updatePath).size(), 1);
        const QJsonObject body = app->server.requestsTo("PUT", updatePath).first().jsonBody();
        QCOMPARE(body.value("id").toInteger(), 602);
        QCOMPARE(body.value("name").toString(), QStringLiteral("Trần Thị Bình"));
        QCOMPARE(body.value("type").toInteger(), 3);
    }

    // The same lookup left alone still fills the form it was asked for.
    void lookupForTheShownCustomerFillsIt() {
        app->server.on(
            "GET", infoPath,
            test::FakeReply::json(200,
                                  QJsonObject{{"success", true},
                                              {"data", QJsonObject{{"ComName", "Hồng Phát"},
                                                                   {"ComAddress", "12 Trần Hưng Đạo"}}}},
                                  300));
        auto ctrl = form(true);
        ctrl->showCustomer(stored(603, QStringLiteral("Phạm Thị Yến")));
        QTRY_COMPARE(ctrl->nameController->text(), QStringLiteral("Phạm Thị Yến"));
        ctrl->taxCodeController->setText(QStringLiteral("0101234567"));
        ctrl->getInforCustomer();
        QTRY_COMPARE(ctrl->nameController->text(), QStringLiteral("Hồng Phát"));
        QCOMPARE(ctrl->addressController->text(), QStringLiteral("12 Trần Hưng Đạo"));
        // The lookup writes into the texts and leaves the id as it is, so the form still belongs
        // to customer 603.
        QCOMPARE(ctrl->customer().id, qint64(603));
    }

    // Without a usable address (unset, or not http(s)) nothing leaves and the user hears "not
    // found"; the service failing says the same.
    void lookupWithoutService_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("unset") << QString();
        QTest::newRow("not http") << QStringLiteral("ftp://127.0.0.1/");
        // A well-formed address where nothing is expected to listen: the request itself fails,
        // which the repository passes on as an exception instead of an empty result.
        QTest::newRow("service down") << QStringLiteral("http://127.0.0.1:9/");
    }
    void lookupWithoutService() {
        QFETCH(QString, url);
        CustomerServices s = services(true);
        s.companyInfo.url = url;
        auto ctrl = form(true, std::nullopt, &s);
        ctrl->taxCodeController->setText(QStringLiteral("0101234567"));
        ctrl->getInforCustomer();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).first().text,
                 QStringLiteral("customerDetail_notFoundInfor"));
        QVERIFY(app->server.requestsTo("GET", infoPath).isEmpty());
        // The three causes end in the same message; a failed connection is not reported as a
        // general error on top.
        QVERIFY(app->feedback.callsOf(QStringLiteral("errorMessage")).isEmpty());
    }

    // A phone form opened with a customer shows it; its title, balances and card lock follow.
    void phoneFormShowsItsArgument() {
        CustomerResponse c = stored(5, QStringLiteral("Bình"));
        c.type = 3;
        // The customer's balance is 50000 while the card has no amount set, so the two sources can
        // be told apart: the balance text shows "50,000" and the card tab the card's own "0".
        c.moneyBalance = 50000;
        c.birthday = QStringLiteral("1990-04-12");
        CardInformation card;
        card.cardId = 71;
        card.cardName = QStringLiteral("Thẻ bạc");
        card.point = 1250;
        c.cardInformation = card;
        // A phone form gets its customer through the constructor and shows it once started;
        // showCustomer() is not called.
        auto ctrl = form(false, c);
        QTRY_COMPARE(ctrl->customer().id, qint64(5));
        QCOMPARE(ctrl->title(), QStringLiteral("customerDetail_customerDetail"));
        QCOMPARE(ctrl->typeCustomer(), QStringLiteral("customerDetail_supplier"));
        // One tab although the customer is stored: type 3 makes it a supplier, and that outweighs
        // the id.
        QCOMPARE(ctrl->numberOfTab(), 1);
        QCOMPARE(ctrl->moneyBalanceText(), QStringLiteral("50,000"));
        QCOMPARE(ctrl->cardName(), QStringLiteral("Thẻ bạc"));
        QCOMPARE(ctrl->pointController->text(), QStringLiteral("1,250"));
        QCOMPARE(ctrl->amountController->text(), QStringLiteral("0"));
        QVERIFY(ctrl->cardLocked());
        QCOMPARE(ctrl->birthdayText(), QStringLiteral("12/04/1990"));
        QVERIFY(!ctrl->showPlaceholder());
    }
};

// Replies and timers need an event loop but no window, so a core application is enough. The
// include below is needed because the Q_OBJECT class is defined in this .cpp; without it the
// class's meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(TestCustomerDetail)
#include "tst_customer_detail.moc"
