// The loyalty account of a customer against a server on loopback: the change sheet by action type
// (fields, caps, the exchange's money, the confirmation phrase, the body sent, the local update,
// refusals and failures, one save at a time) and the card history (its query, the two views, rows
// of a view or a refresh that was left, and load-more after a failure).

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_customer/controller/change_point_ctrl.h"
#include "kmt_feat_customer/controller/customer_detail_ctrl.h"
#include "kmt_feat_customer/controller/tab_history_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::customer;

namespace {

// Replies are registered and sent posts are counted under this one path, so a test that expects no
// save looks exactly where a save would arrive.
const QString savePointPath = QStringLiteral("/api/client/page/card/save-point");
// Appending "?type=1" or "?type=2" registers a reply for one view. The bare path, as used when
// counting requests, covers both views.
const QString historyPath = QStringLiteral("/api/client/page/card/history/get-all");

// A customer holding 120 points and 50,000; with a card whose point is worth `redeem` when given.
CustomerResponse holder(std::optional<qint64> redeem) {
    // Starts from a blank customer, so a test sees only the values set here. The card's own point
    // and amount stay unset, and a test that reads the card's figures has to fill them itself.
    CustomerResponse c = CustomerResponse::blank();
    c.id = 604;
    c.comId = 2001;
    c.name = QStringLiteral("Hoàng Thị Hà");
    c.pointBalance = 120;
    c.moneyBalance = 50000.0;
    // With no value the customer has no card at all, which is different from a card whose point is
    // worth 0. With 1000, an exchange of 15 points comes to 15,000.
    if (redeem) {
        CardInformation card;
        card.cardId = 100;
        card.cardName = QStringLiteral("Thẻ bạc");
        card.redeemValue = *redeem;
        c.cardInformation = card;
    }
    return c;
}

// The type name is the same whatever the type, so a test that needs a matching name must not take
// it from here. The row has all nine keys of a history record.
QJsonObject historyRow(qint64 id, int type, const QString& billCode = {}) {
    return {{"id", id},          {"cardName", "Thẻ bạc"},   {"usageDate", "10/12/2026 18:00"},
            {"type", type},      {"typeName", "Tích điểm"}, {"billCode", billCode},
            {"amount", 15000.0}, {"point", 15.0},           {"description", ""}};
}

// Ids count up from `first`, so they tell which reply a row came from: (1, 10) gives 1 to 10 and
// (100, 3) gives 100 to 102. Ten rows fill a page of the size the history asks for.
QJsonArray historyPage(qint64 first, int count) {
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(historyRow(first + i, 1));
    return rows;
}

} // namespace

// Each test gets a new fixture, permission set and gate from init(). A test builds either a bare
// sheet or a tablet detail that opens the sheet itself, sets the input texts, presses confirm and
// runs the action of the recorded dialog. The result is then read from three places: the requests
// the server recorded, the feedback calls, and the customer the detail holds.
class TestCustomerPoints : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // The controllers get this and the gate as raw pointers, so both must outlive them. They do,
    // because controllers are locals of a test and cleanup() runs after the test has returned.
    std::unique_ptr<Permission> permission;
    std::unique_ptr<BasicFunction> gate;

    // Every pointer is borrowed from the fixture or from the members above, so the result is valid
    // only between init() and cleanup(). Call it anew in each test and don't keep it.
    CustomerServices services(bool tablet = false) {
        CustomerServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.appBox = &app->appBox;
        s.permission = permission.get();
        s.gate = gate.get();
        s.registry = &app->registry;
        s.tablet = tablet;
        return s;
    }

    // A sheet for `type` over `customer`; `done` receives the changed customer.
    std::unique_ptr<ChangePointControllerImp> sheet(int type, CustomerResponse customer,
                                                    std::function<void(CustomerResponse)> done = {}) {
        // The action type travels inside the customer and has to be set before the controller is
        // built. The parameter is a copy, so the caller's customer keeps its own action.
        customer.actionModel = ActionModel{type};
        auto ctrl = std::make_unique<ChangePointControllerImp>(services(), customer, std::move(done));
        // Set before onInit(), so that whatever the controller reports from its first step on is
        // recorded by the fixture.
        ctrl->setFeedback(&app->feedback);
        ctrl->onInit();
        return ctrl;
    }

    // The detail of `customer` on a tablet, loaded.
    std::unique_ptr<CustomerDetailCtrlImp> detail(const CustomerResponse& customer) {
        auto ctrl = std::make_unique<CustomerDetailCtrlImp>(services(true));
        ctrl->setFeedback(&app->feedback);
        ctrl->onInit();
        ctrl->showCustomer(customer);
        // A timeout only logs a warning, because QVERIFY leaves with a bare return and cannot be
        // used in a function that returns a value. The caller's own checks then show the failure.
        if (!QTest::qWaitFor([&] { return ctrl->customerId() == customer.id; }, kmt::test::widenedMs(5000)))
            qWarning("the detail did not show the customer");
        return ctrl;
    }

    // Confirms the dialog the last confirmBtn opened.
    void acceptDialog() {
        // Recorded calls stay in the list, so a second call of this helper runs the same dialog's
        // action again. twoQuickConfirmsSendOneChange relies on that.
        const auto confirms = app->feedback.callsOf(QStringLiteral("confirm"));
        // On failure this leaves only the helper, not the test that called it. The test goes on
        // and reports its own failures after this one.
        QVERIFY(!confirms.isEmpty());
        confirms.last().action();
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // Installed once, before any test or data function runs. The expected texts are built with
        // kmt::tr, some of them already in the data tables.
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        app = std::make_unique<test::AppFixture>();
        // The expected queries and bodies carry comId 2001, so the id has to be stored before a
        // controller is built. The put is awaited for that reason.
        test::await(app->appBox.put(QStringLiteral("key_com_id"), 2001));
        permission = std::make_unique<Permission>();
        // Grants every known code, so that no action in these tests is held back by a missing
        // permission.
        permission->grantFromLogin(Permission::knownCodes());
        gate = std::make_unique<BasicFunction>(nullptr, &app->feedback, nullptr);
        // The card offered by the server has id 71, while the card of holder() has id 100, so the
        // two cannot be mistaken for each other.
        app->server.on("GET", "/api/client/page/card/get-all",
                       test::FakeReply::json(200, test::accepted(QJsonArray{QJsonObject{{"id", 71}}})));
        app->server.on(
            "GET", "/api/client/page/card/get-default/2001",
            test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 71}, {"name", "Thẻ bạc"}})));
        // The reply names the customer but carries no balances. New balances seen right after a
        // save therefore come from the numbers that were sent. Tests that need a refusal or a slow
        // reply register this path again.
        app->server.on(
            "POST", savePointPath,
            test::FakeReply::json(200, test::acceptedWithReason("Cập nhật điểm thành công",
                                                                QJsonObject{{"id", 604}, {"comId", 2001}})));
        // An empty history by default, for tests in which the history is not the point. The
        // history tests register rows of their own.
        app->server.on("GET", historyPath, test::FakeReply::json(200, test::accepted(QJsonArray{})));
    }
    void cleanup() {
        // The gate holds a pointer to the fixture's feedback, so it goes first and the fixture
        // last.
        gate.reset();
        permission.reset();
        app.reset();
    }

    // ---- records ----

    void savePointBodyKeepsItsKeyOrder() {
        SavePointRequest r;
        r.comId = 2001;
        r.customerIds = {604};
        r.type = 0;
        r.amount = 200000.0;
        r.point = 0;
        r.description = QStringLiteral("Nạp tại quầy");
        // Compares the text and not a QJsonObject, which sorts its keys and would hide a change of
        // order. It also shows that 200000.0 is written without a decimal part.
        QCOMPARE(r.toJson().toJsonText(),
                 QStringLiteral(R"({"comId":2001,"customerIds":[604],"type":0,"amount":200000,"point":0,)"
                                R"("description":"Nạp tại quầy"})"));
    }

    void historyQueryKeepsItsKeyOrder_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("query");
        QTest::newRow("points") << 1 << "page=2&size=10&customerId=604&type=1&comId=2001&getWithPaging=true";
        QTest::newRow("money") << 2 << "page=2&size=10&customerId=604&type=2&comId=2001&getWithPaging=true";
        // Type 0 means no filter: the key stays in its place but is sent without "=" or a value.
        QTest::newRow("none goes bare")
            << 0 << "page=2&size=10&customerId=604&type&comId=2001&getWithPaging=true";
    }
    void historyQueryKeepsItsKeyOrder() {
        QFETCH(int, type);
        QFETCH(QString, query);
        HistoryCardRequestParam p;
        p.comId = 2001;
        p.customerId = 604;
        p.type = type;
        // Page 2 differs from the first page, 0, so a page that was not passed on would show. The
        // size and the paging flag are not set here, so the query also checks their defaults.
        p.page = 2;
        // Declared before the repository that points to it, so it is destroyed after it.
        BaseController owner(&app->request);
        CustomerRepository repository(&app->request, &owner);
        test::await(repository.getHistoryCard(p));
        // The raw query is compared because parsed items would show neither the order of the keys
        // nor the bare "type".
        QCOMPARE(app->server.requestsTo("GET", historyPath).last().rawQuery, query);
    }

    void historyRowReadsWithDefaults() {
        const HistoryCardResponse full = HistoryCardResponse::fromJson(historyRow(7, 3, "HD000012"));
        QCOMPARE(full.id, 7);
        QCOMPARE(full.billCode, QStringLiteral("HD000012"));
        QCOMPARE(full.point, 15.0);
        // Writing a record and reading it back must give an equal one, so a key that is written
        // under one name and read under another is caught here.
        QCOMPARE(HistoryCardResponse::fromJson(full.toJson()), full);
        const HistoryCardResponse bare = HistoryCardResponse::fromJson(QJsonObject{});
        QCOMPARE(bare, HistoryCardResponse{});
        // Even an empty record writes all nine keys; a default value is not a reason to leave one
        // out.
        QCOMPARE(bare.toJson().keys().size(), 9);
    }

    // ---- the sheet ----

    void sheetShowsTheFieldsOfItsType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("point");
        QTest::addColumn<bool>("money");
        QTest::addColumn<bool>("balance");
        QTest::addColumn<bool>("pointKeypad");
        QTest::addColumn<QString>("picture");
        // Top up is the one type without a points field, so it is also the one that opens with the
        // keypad on the money.
        QTest::newRow("top up") << 0 << false << true << false << false << "icon-add-money-01 1.png";
        QTest::newRow("add") << 1 << true << false << false << true << "customer_add.png";
        QTest::newRow("subtract") << 2 << true << false << true << true << "customer_subtract.png";
        QTest::newRow("exchange") << 3 << true << true << true << true << "customer_exchange.png";
    }
    void sheetShowsTheFieldsOfItsType() {
        QFETCH(int, type);
        auto ctrl = sheet(type, holder(1000));
        QCOMPARE(ctrl->typeActionValue(), type);
        QTEST(ctrl->showPointField(), "point");
        QTEST(ctrl->showMoneyField(), "money");
        QTEST(ctrl->showBalance(), "balance");
        QTEST(ctrl->pointKeypad(), "pointKeypad");
        QTEST(ctrl->picture(), "picture");
        // The text is filled for every type, also for top up and add, where showBalance() is
        // false. The flag decides what is seen, not the text.
        QCOMPARE(ctrl->balanceText(), QStringLiteral("120"));
        // A tap on the money field hands the keypad to the money.
        ctrl->tapMoney();
        // For top up this already held before the tap. The other three rows show the real switch,
        // and for add it happens although the money field is hidden.
        QVERIFY(!ctrl->pointKeypad());
    }

    // However the points were entered, a subtraction or an exchange takes at most the balance;
    // an addition has no cap.
    void pointsAreCappedAtTheBalance_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("subtract 500") << 2 << "500"
                                      << "120";
        // The comma must be read as grouping. If reading stopped at it, the value would be 1,
        // which is below the balance and would escape the cap.
        QTest::newRow("subtract grouped 1,500") << 2 << "1,500"
                                                << "120";
        QTest::newRow("subtract 100") << 2 << "100"
                                      << "100";
        QTest::newRow("exchange 500") << 3 << "500"
                                      << "120";
        QTest::newRow("add 500") << 1 << "500"
                                 << "500";
    }
    void pointsAreCappedAtTheBalance() {
        QFETCH(int, type);
        QFETCH(QString, typed);
        // No card here, so the cap can only come from the customer's own balance of 120.
        auto ctrl = sheet(type, holder(std::nullopt));
        // The text is set from code, not through the keypad, so the cap has to act on the change
        // of the text itself.
        ctrl->pointInput()->setText(typed);
        QTEST(ctrl->pointInput()->text(), "shown");
    }

    void exchangeMoneyFollowsThePoints() {
        auto ctrl = sheet(3, holder(1000));
        ctrl->pointInput()->setText(QStringLiteral("15"));
        // 15 points at 1,000 each.
        QCOMPARE(ctrl->moneyInput()->text(), QStringLiteral("15,000"));
        // The money is the user's to change: a typed amount stays, whatever the points are worth.
        ctrl->moneyInput()->setText(QStringLiteral("90,000"));
        QCOMPARE(ctrl->moneyInput()->text(), QStringLiteral("90,000"));
        // The request takes the amount in the field, not points times the card's value, which
        // would be 15,000.
        QCOMPARE(ctrl->buildRequest(3).amount, 90000.0);
        // Changing the points works the money out again and replaces the typed 90,000. The 500 is
        // first capped to 120, so the money becomes 120 x 1,000 = 120,000 and not 500,000.
        ctrl->pointInput()->setText(QStringLiteral("500"));
        QCOMPARE(ctrl->pointInput()->text(), QStringLiteral("120"));
        QCOMPARE(ctrl->moneyInput()->text(), QStringLiteral("120,000"));
    }

    void exchangeWithoutCardKeepsTheTypedMoney() {
        auto ctrl = sheet(3, holder(std::nullopt));
        // The money goes in first on purpose. Without a card there is no value to multiply the
        // points by, and the later change of points must not clear or replace what was typed.
        ctrl->moneyInput()->setText(QStringLiteral("30,000"));
        ctrl->pointInput()->setText(QStringLiteral("15"));
        QCOMPARE(ctrl->moneyInput()->text(), QStringLiteral("30,000"));
        QCOMPARE(ctrl->buildRequest(3).amount, 30000.0);
    }

    void confirmNamesTheChange_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("top up") << 0 << ""
                                << "200,000"
                                << "nạp 200,000 đồng";
        // This phrase is looked up when the table is built, which works because the translations
        // are installed before it. The top-up and exchange phrases are written out, so those two
        // also check the wording.
        QTest::newRow("add") << 1 << "1,500"
                             << "" << kmt::tr("customerDetail_addPointMessage", {{"point", "1,500"}});
        QTest::newRow("subtract") << 2 << "100"
                                  << "" << kmt::tr("customerDetail_minusPointMessage", {{"point", "100"}});
        QTest::newRow("exchange") << 3 << "15"
                                  << "15,000"
                                  << "đổi 15 điểm sang 15,000 đồng";
    }
    void confirmNamesTheChange() {
        QFETCH(int, type);
        QFETCH(QString, phrase);
        QFETCH(QString, point);
        QFETCH(QString, money);
        auto ctrl = sheet(type, holder(1000));
        // The points go in before the money, since in an exchange a change of points rewrites the
        // money field.
        ctrl->pointInput()->setText(point);
        ctrl->moneyInput()->setText(money);
        ctrl->confirmBtn();
        const auto confirms = app->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(confirms.size(), 1);
        // The phrase for the type is placed into the "amount" slot of one common question.
        QCOMPARE(confirms.first().text,
                 kmt::tr(QStringLiteral("customerDetail_messegeConfirmSavePoint"), {{"amount", phrase}}));
        // Cancelling sends nothing.
        if (confirms.first().cancel)
            confirms.first().cancel();
        // Gives a wrongly sent request time to reach the server; without the pause the count would
        // be 0 in any case.
        QTest::qWait(50);
        QCOMPARE(app->server.requestsTo("POST", savePointPath).size(), 0);
    }

    void emptyShownFieldsAreRefused_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("top up") << 0 << QStringList{"money"};
        QTest::newRow("add") << 1 << QStringList{"point"};
        // An exchange reports both fields at once, not just the first empty one. The comparison
        // includes the order, so "money" stands before "point".
        QTest::newRow("exchange") << 3 << QStringList{"money", "point"};
    }
    void emptyShownFieldsAreRefused() {
        QFETCH(int, type);
        QFETCH(QStringList, fields);
        auto ctrl = sheet(type, holder(std::nullopt));
        ctrl->confirmBtn();
        // Only fields the type shows may appear here. A hidden empty field reported as an error
        // would block the save with nothing for the user to correct.
        QCOMPARE(ctrl->formErrors().keys(), fields);
        // Looks for the message inside the error, without its outer spaces, so text around it is
        // accepted. Only the first field's message is checked.
        QVERIFY(
            ctrl->errorOf(fields.first()).contains(kmt::tr(QStringLiteral("bills_errorEmpty")).trimmed()));
        QVERIFY(app->feedback.callsOf(QStringLiteral("confirm")).isEmpty());
    }

    void topUpSendsItsBody() {
        auto ctrl = sheet(0, holder(1000));
        ctrl->moneyInput()->setText(QStringLiteral("200,000"));
        ctrl->noteInput()->setText(QStringLiteral("Nạp tại quầy"));
        ctrl->confirmBtn();
        acceptDialog();
        QVERIFY(app->server.waitForRequests(1));
        // The wait above ends at the first request of any kind, so this one waits for the save
        // itself.
        QTRY_COMPARE(app->server.requestsTo("POST", savePointPath).size(), 1);
        const QJsonObject body = app->server.requestsTo("POST", savePointPath).first().jsonBody();
        QCOMPARE(body.keys().size(), 6);
        QCOMPARE(body.value("amount").toDouble(), 200000.0);
        // The points field is hidden for a top up, yet its key is still sent, with 0.
        QCOMPARE(body.value("point").toInteger(), 0);
        QCOMPARE(body.value("customerIds").toArray(), QJsonArray{604});
        QCOMPARE(body.value("comId").toInteger(), 2001);
        QCOMPARE(body.value("description").toString(), QStringLiteral("Nạp tại quầy"));
        // Read from the raw bytes because the parsed object has lost the order of the keys. The
        // first 30 bytes end after the first digit of customer id 604.
        QCOMPARE(QString::fromUtf8(app->server.requestsTo("POST", savePointPath).first().body).left(30),
                 QStringLiteral(R"({"comId":2001,"customerIds":[6)"));
    }

    // The sent numbers move the balances (the hidden field counts 0); the detail shows the
    // changed customer and the server's reason.
    void savedChangeMovesTheBalances_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("money");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<double>("balance");
        // 50,000 + 200,000 = 250,000, and the points stay at 120.
        QTest::newRow("top up") << 0 << ""
                                << "200,000" << qint64(120) << 250000.0;
        QTest::newRow("add") << 1 << "30"
                             << "" << qint64(150) << 50000.0;
        // The 500 is cut to 120 before it is sent, so the balance ends at 120 - 120 = 0 and never
        // below.
        QTest::newRow("subtract 500 typed") << 2 << "500"
                                            << "" << qint64(0) << 50000.0;
        // The money is left to the sheet: 15 x 1,000 = 15,000. That gives 120 - 15 = 105 points
        // and 50,000 + 15,000 = 65,000.
        QTest::newRow("exchange") << 3 << "15"
                                  << "" << qint64(105) << 65000.0;
    }
    void savedChangeMovesTheBalances() {
        QFETCH(int, type);
        QFETCH(QString, point);
        QFETCH(QString, money);
        auto form = detail(holder(1000));
        ChangePointController* opened = form->actionCustomer(type);
        QVERIFY(opened);
        QCOMPARE(form->changePoint(), opened);
        // The spy must exist before the confirm, as a signal sent earlier would not be counted.
        QSignalSpy closed(form.get(), &CustomerDetailCtrl::pointChanged);
        opened->pointInput()->setText(point);
        // Setting an empty text would wipe the amount an exchange has just worked out from the
        // points.
        if (!money.isEmpty())
            opened->moneyInput()->setText(money);
        opened->confirmBtn();
        acceptDialog();
        QTRY_COMPARE(closed.size(), 1);
        QTEST(form->customer().pointBalance, "points");
        QTEST(form->customer().moneyBalance, "balance");
        QCOMPARE(form->customer().reason, QStringLiteral("Cập nhật điểm thành công"));
        const auto snacks = app->feedback.callsOf(QStringLiteral("snackBar"));
        QVERIFY(!snacks.isEmpty());
        QCOMPARE(snacks.last().text, QStringLiteral("Cập nhật điểm thành công"));
        QCOMPARE(snacks.last().isSuccess, std::optional<bool>(true));
        // The sheet may still be open for a moment after pointChanged, so its end is waited for.
        QTRY_VERIFY(!form->changePoint());
    }

    // After a saved change the form shows what the shop holds now (here another till added 400
    // points meanwhile), in its balances and its card tab, and an update sends those figures.
    void savedChangeShowsTheServersFigures() {
        // The sheet's own numbers give 105 points and 65,000. The stored 550 points differ from
        // that, so they show that the server was read again; the money is the same from both
        // sources and cannot show it.
        const QJsonObject stored{{"id", 604},
                                 {"comId", 2001},
                                 {"name", "Hoàng Thị Hà"},
                                 {"type", 1},
                                 {"pointBalance", 550},
                                 {"moneyBalance", 65000},
                                 {"cardInformation", QJsonObject{{"cardId", 100},
                                                                 {"cardName", "Thẻ bạc"},
                                                                 {"point", 550},
                                                                 {"amount", 65000},
                                                                 {"redeemValue", 1000}}}};
        // Late enough to see what the sheet's own numbers made first.
        auto reread = test::FakeReply::json(200, test::accepted(stored));
        reread.delayMs = 400;
        app->server.on("GET", "/api/client/page/customer/by-id/604", reread);
        CustomerResponse held = holder(1000);
        // holder() leaves the card's own figures unset, and the card tab reads them here, so they
        // are given the same values as the customer's balances.
        held.cardInformation->point = 120;
        held.cardInformation->amount = 50000.0;
        auto form = detail(held);
        QCOMPARE(form->pointInput()->text(), QStringLiteral("120"));
        ChangePointController* opened = form->actionCustomer(3);
        QVERIFY(opened);
        QSignalSpy closed(form.get(), &CustomerDetailCtrl::pointChanged);
        opened->pointInput()->setText(QStringLiteral("15"));
        opened->confirmBtn();
        acceptDialog();
        QTRY_COMPARE(closed.size(), 1);
        // At once: the sent numbers moved the card's figures too.
        QCOMPARE(form->pointInput()->text(), QStringLiteral("105"));
        QCOMPARE(form->amountInput()->text(), QStringLiteral("65,000"));
        // Waits for the second read to arrive; the checks below expect the texts and the update
        // request to have followed by then.
        QTRY_COMPARE(form->customer().pointBalance, 550);
        QCOMPARE(form->pointBalanceText(), QStringLiteral("550"));
        QCOMPARE(form->moneyBalanceText(), QStringLiteral("65,000"));
        QCOMPARE(form->pointInput()->text(), QStringLiteral("550"));
        QCOMPARE(form->amountInput()->text(), QStringLiteral("65,000"));
        // The update must carry the server's 550. Sending the local 105 would overwrite the points
        // added elsewhere.
        QCOMPARE(form->createCreateCusRequest().cardInformation.point, 550);
        QCOMPARE(form->createCreateCusRequest().cardInformation.amount, 65000.0);
    }

    // A customer without a card: after a change the card tab shows the balances the server holds,
    // as the general tab does, not 0; and an update afterwards sends no point or money figure.
    void aCardlessCustomersChangeShowsOnTheCardTab() {
        // Adding points does not touch the money locally, so 13,000 in place of the held 50,000
        // can only come from this reply.
        const QJsonObject stored{{"id", 604},
                                 {"comId", 2001},
                                 {"name", "Hoàng Thị Hà"},
                                 {"type", 1},
                                 {"pointBalance", 130},
                                 {"moneyBalance", 13000},
                                 {"cardInformation", QJsonValue::Null}};
        app->server.on("GET", "/api/client/page/customer/by-id/604",
                       test::FakeReply::json(200, test::accepted(stored)));
        app->server.on("PUT", "/api/client/page/customer/update",
                       test::FakeReply::json(200, test::accepted(stored)));
        auto form = detail(holder(std::nullopt));
        QCOMPARE(form->pointInput()->text(), QStringLiteral("120"));
        QCOMPARE(form->amountInput()->text(), QStringLiteral("50,000"));
        ChangePointController* opened = form->actionCustomer(1);
        QVERIFY(opened);
        QSignalSpy closed(form.get(), &CustomerDetailCtrl::pointChanged);
        opened->pointInput()->setText(QStringLiteral("10"));
        opened->confirmBtn();
        acceptDialog();
        QTRY_COMPARE(closed.size(), 1);
        // Waits on the money because the points cannot tell the sources apart: 120 + 10 = 130 is
        // also what the server sends.
        QTRY_COMPARE(form->customer().moneyBalance, 13000.0);
        QCOMPARE(form->pointBalanceText(), QStringLiteral("130"));
        QCOMPARE(form->moneyBalanceText(), QStringLiteral("13,000"));
        QCOMPARE(form->pointInput()->text(), QStringLiteral("130"));
        QCOMPARE(form->amountInput()->text(), QStringLiteral("13,000"));
        form->importCustomer();
        QTRY_COMPARE(app->server.requestsTo("PUT", "/api/client/page/customer/update").size(), 1);
        const QJsonObject card = app->server.requestsTo("PUT", "/api/client/page/customer/update")
                                     .first()
                                     .jsonBody()
                                     .value("cardInformation")
                                     .toObject();
        // isNull() is false for a key that is absent, so "point" and "amount" must be present in
        // the body with the value null.
        QVERIFY(card.value("point").isNull());
        QVERIFY(card.value("amount").isNull());
    }

    void refusalOrNoAnswerKeepsTheSheet_data() {
        QTest::addColumn<test::FakeReply>("reply");
        QTest::addColumn<QString>("kind");
        // A refusal is a normal 200 reply whose envelope says no; its reason appears in a snack
        // bar. A reply that is not an envelope, such as the 502 page below, goes to the error
        // message instead.
        QTest::newRow("refused") << test::FakeReply::json(200,
                                                          test::refused("Số điểm vượt quá số điểm hiện có"))
                                 << "snackBar";
        QTest::newRow("no answer") << test::FakeReply::raw(502, "<html>Bad gateway</html>") << "errorMessage";
    }
    void refusalOrNoAnswerKeepsTheSheet() {
        QFETCH(test::FakeReply, reply);
        QFETCH(QString, kind);
        app->server.on("POST", savePointPath, reply);
        auto form = detail(holder(1000));
        ChangePointController* opened = form->actionCustomer(2);
        QSignalSpy saved(opened, &ChangePointController::saved);
        opened->pointInput()->setText(QStringLiteral("15"));
        opened->noteInput()->setText(QStringLiteral("ghi chú"));
        opened->confirmBtn();
        acceptDialog();
        QTRY_COMPARE(app->feedback.callsOf(kind).size(), 1);
        if (kind == u"snackBar") {
            QCOMPARE(app->feedback.callsOf(kind).first().text,
                     QStringLiteral("Số điểm vượt quá số điểm hiện có"));
            QCOMPARE(app->feedback.callsOf(kind).first().isSuccess, std::optional<bool>(false));
        }
        // The saving flag has to be released after a failure too, otherwise the user could not
        // confirm again.
        QTRY_VERIFY(!opened->saving());
        QCOMPARE(saved.size(), 0);
        QCOMPARE(form->changePoint(), opened);
        QCOMPARE(opened->pointInput()->text(), QStringLiteral("15"));
        QCOMPARE(opened->noteInput()->text(), QStringLiteral("ghi chú"));
        // The 15 points are taken off only after the server accepts, so the balance is still 120.
        QCOMPARE(form->customer().pointBalance, 120);
    }

    // A second confirm while the first change is on its way sends nothing more.
    void twoQuickConfirmsSendOneChange() {
        // The reply is held for 300 ms, so everything up to the second confirmBtn() happens while
        // the first change is on its way.
        app->server.on(
            "POST", savePointPath,
            test::FakeReply::json(
                200, test::acceptedWithReason("ok", QJsonObject{{"id", 604}, {"comId", 2001}}), 300));
        CustomerResponse changed;
        int doneCount = 0;
        // The callback writes to locals by reference. They are declared before the controller and
        // so are destroyed after it.
        auto ctrl = sheet(1, holder(std::nullopt), [&](CustomerResponse c) {
            changed = c;
            ++doneCount;
        });
        ctrl->pointInput()->setText(QStringLiteral("10"));
        ctrl->confirmBtn();
        acceptDialog();
        // Runs the action of the same dialog a second time, like a double tap on its button.
        acceptDialog();
        QVERIFY(ctrl->saving());
        ctrl->confirmBtn();
        // While a save is running, confirmBtn() does not even open another dialog.
        QCOMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
        QTRY_COMPARE(doneCount, 1);
        // Longer than the 300 ms delay, so a second post or a second callback would have shown up
        // by the time of the counts.
        QTest::qWait(400);
        QCOMPARE(app->server.requestsTo("POST", savePointPath).size(), 1);
        QCOMPARE(doneCount, 1);
        QCOMPARE(changed.pointBalance, 130);
    }

    void closingTheSheetChangesNothing() {
        auto form = detail(holder(1000));
        // A QPointer turns null when the sheet is deleted. The deletion need not happen inside
        // closeChangePoint(), so it is waited for.
        QPointer<ChangePointController> opened = form->actionCustomer(1);
        opened->pointInput()->setText(QStringLiteral("10"));
        form->closeChangePoint();
        QTRY_VERIFY(!opened);
        QCOMPARE(form->customer().pointBalance, 120);
        // The next opening starts empty.
        ChangePointController* again = form->actionCustomer(1);
        // The 10 typed before closing must not come back, and the keypad is on the points again.
        QCOMPARE(again->pointInput()->text(), QString());
        QVERIFY(again->isPoint());
    }

    // ---- the history ----

    void historyRowTexts_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("billCode");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("tone");
        // The bill code follows the type name in brackets, without a space. With an empty code
        // there are no brackets, as the other rows show.
        QTest::newRow("gain with bill") << 1 << "HD000012"
                                        << "Tích điểm(HD000012)"
                                        << "green";
        QTest::newRow("subtract") << 2 << ""
                                  << "Tích điểm"
                                  << "red";
        QTest::newRow("exchange") << 3 << ""
                                  << "Tích điểm"
                                  << "red";
        QTest::newRow("top up") << 5 << ""
                                << "Tích điểm"
                                << "blue";
        // A type without a colour of its own gets the same green as a gain.
        QTest::newRow("other") << 7 << ""
                               << "Tích điểm"
                               << "green";
    }
    void historyRowTexts() {
        QFETCH(int, type);
        QFETCH(QString, billCode);
        QTEST(TabHistoryCtrl::typeLine(QStringLiteral("Tích điểm"), billCode), "line");
        QTEST(TabHistoryCtrl::tone(type), "tone");
    }

    void historyLoadsPointsThenMoney() {
        // The full query has more parameters than the "type" given here. This reply is used in
        // place of the empty history that init() registers for the bare path.
        app->server.on("GET", historyPath + "?type=1",
                       test::FakeReply::json(200, test::accepted(historyPage(1, 10))));
        app->server.on("GET", historyPath + "?type=2",
                       test::FakeReply::json(200, test::accepted(historyPage(100, 3))));
        TabHistoryCtrlImp history(services(), 604);
        history.setFeedback(&app->feedback);
        history.onInit();
        QTRY_COMPARE(history.listHistory()->rowCount(), 10);
        QCOMPARE(app->server.requestsTo("GET", historyPath).first().rawQuery,
                 QStringLiteral("page=0&size=10&customerId=604&type=1&comId=2001&getWithPaging=true"));
        // Both values are passed in and the current view picks one: points here, and the grouped
        // money after the switch below.
        QCOMPARE(history.valueText(15.0, 15000.0), QStringLiteral("15"));
        history.loadMore();
        // Waits for the request and not for rows, because what matters here is that a full first
        // page leads to page 1.
        QTRY_COMPARE(app->server.requestsTo("GET", historyPath).size(), 2);
        QCOMPARE(app->server.requestsTo("GET", historyPath).last().query.queryItemValue("page"), "1");
        history.onPageViewChange(1);
        QTRY_COMPARE(history.listHistory()->rowCount(), 3);
        const test::RecordedRequest money = app->server.requestsTo("GET", historyPath).last();
        QCOMPARE(money.query.queryItemValue("type"), "2");
        // The points view had already moved on to page 1, so 0 shows that a switch starts the
        // paging again.
        QCOMPARE(money.query.queryItemValue("page"), "0");
        QCOMPARE(history.currentTab(), 1);
        QCOMPARE(history.valueText(15.0, 15000.0), QStringLiteral("15,000"));
        history.onPageViewChange(0);
        // Going back loads the points again from the server.
        QTRY_COMPARE(app->server.requestsTo("GET", historyPath).last().query.queryItemValue("type"), "1");
    }

    // The points reply arriving after the switch to money is not shown with the money rows.
    void lateReplyOfTheOtherViewIsDropped() {
        app->server.on("GET", historyPath + "?type=1",
                       test::FakeReply::json(200, test::accepted(historyPage(1, 10)), 300));
        app->server.on("GET", historyPath + "?type=2",
                       test::FakeReply::json(200, test::accepted(historyPage(100, 2))));
        TabHistoryCtrlImp history(services(), 604);
        history.setFeedback(&app->feedback);
        history.onInit();
        // Switches at once, while the points reply is still being held for 300 ms.
        history.onPageViewChange(1);
        QTRY_COMPARE(history.listHistory()->rowCount(), 2);
        // Outlasts the late points reply, so that its rows would be in the list by now if they had
        // been accepted.
        QTest::qWait(500);
        QCOMPARE(history.listHistory()->rowCount(), 2);
        // The money rows start at id 100 and the points rows at 1, so the id shows whose rows
        // these are.
        QCOMPARE(history.listHistory()->rows().first().id, 100);
    }

    // A failed next page is asked again, not skipped; a pull after the last page asks the next
    // page again, and the one after it.
    void failedLoadMoreAsksTheSamePage() {
        // Replies are given in this order, one per request: a full page, a failure, the next full
        // page and an empty page. The fifth request below is checked only for what it asks.
        app->server.queue("GET", historyPath,
                          {test::FakeReply::json(200, test::accepted(historyPage(1, 10))),
                           test::FakeReply::raw(502, "<html>Bad gateway</html>"),
                           test::FakeReply::json(200, test::accepted(historyPage(11, 10))),
                           test::FakeReply::json(200, test::accepted(QJsonArray{}))});
        TabHistoryCtrlImp history(services(), 604);
        history.setFeedback(&app->feedback);
        history.onInit();
        QTRY_COMPARE(history.listHistory()->rowCount(), 10);
        history.loadMore();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
        QTRY_VERIFY(!history.isLoadingMore());
        // The index moves only when a page has arrived, so after the failure it still names the
        // last page loaded.
        QCOMPARE(history.pageIndex(), 0);
        history.loadMore();
        QTRY_COMPARE(history.listHistory()->rowCount(), 20);
        // The third request, counted from 0, is the repeat: it asks for page 1 as the failed one
        // did.
        QCOMPARE(app->server.requestsTo("GET", historyPath).at(2).query.queryItemValue("page"), "1");
        history.loadMore();
        QTRY_VERIFY(history.isEndOfList());
        QTRY_VERIFY(!history.isLoadingMore());
        QCOMPARE(history.listHistory()->rowCount(), 20);
        // The empty page counts as well: the index went from 0 to 1 with the second full page and
        // to 2 with the empty one.
        QCOMPARE(history.pageIndex(), 2);
        history.loadMore();
        QTRY_COMPARE(app->server.requestsTo("GET", historyPath).size(), 5);
        // The end of the list does not stop a further pull, which goes on from index 2 to page 3.
        QCOMPARE(app->server.requestsTo("GET", historyPath).at(4).query.queryItemValue("page"), "3");
    }

    // Another customer picked on a tablet gets a history of its own, from page 0 of the points.
    void anotherCustomerGetsItsOwnHistory() {
        auto form = detail(holder(1000));
        TabHistoryCtrl* first = form->historyFor(604);
        QVERIFY(first);
        // Asking again for the same customer returns the existing history, so its rows and its
        // view are kept.
        QCOMPARE(form->historyFor(604), first);
        QCOMPARE(app->registry.find<TabHistoryCtrl>(QStringLiteral("604")), first);
        // Leaves the first history on the money view, so that tab 0 on the second one proves the
        // view is not carried over.
        first->onPageViewChange(1);
        QPointer<TabHistoryCtrl> old = first;
        TabHistoryCtrl* second = form->historyFor(605);
        QVERIFY(second != first);
        QCOMPARE(second->customerId(), 605);
        QCOMPARE(second->currentTab(), 0);
        // The old history may be deleted a little later, so its end is waited for. Only then must
        // the registry no longer find it under its id.
        QTRY_VERIFY(!old);
        QVERIFY(!app->registry.find<TabHistoryCtrl>(QStringLiteral("604")));
        // Requests for customer 604 came first, so waiting for just any request would be too
        // early. This waits until the last one is for 605.
        QTRY_VERIFY(!app->server.requestsTo("GET", historyPath).isEmpty() &&
                    app->server.requestsTo("GET", historyPath).last().query.queryItemValue("customerId") ==
                        u"605");
        const test::RecordedRequest last = app->server.requestsTo("GET", historyPath).last();
        QCOMPARE(last.query.queryItemValue("customerId"), "605");
        QCOMPARE(last.query.queryItemValue("page"), "0");
        QCOMPARE(last.query.queryItemValue("type"), "1");
    }

    // A saved change moves the balances shown; the history the tab holds stays as it was loaded
    // until the user pulls it again.
    void aSavedChangeLeavesTheHistoryAsLoaded() {
        auto form = detail(holder(1000));
        TabHistoryCtrl* history = form->historyFor(604);
        QVERIFY(history);
        QTRY_COMPARE(app->server.requestsTo("GET", historyPath).size(), 1);
        // The request is counted as soon as it is sent. This waits until its reply has been
        // handled too, so the first load cannot overlap the save.
        QTRY_COMPARE(history->runningActions(), 0);
        QSignalSpy closed(form.get(), &CustomerDetailCtrl::pointChanged);
        ChangePointController* opened = form->actionCustomer(1);
        opened->pointInput()->setText(QStringLiteral("30"));
        opened->confirmBtn();
        acceptDialog();
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(form->customer().pointBalance, 150);
        // Gives an unwanted reload time to reach the server before the requests are counted.
        QTest::qWait(200);
        QCOMPARE(app->server.requestsTo("GET", historyPath).size(), 1);
        QCOMPARE(form->historyFor(604), history);
    }
};

// Lets a FakeReply be stored as a column of a data table, as refusalOrNoAnswerKeepsTheSheet does.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(kmt::test::FakeReply)

QTEST_GUILESS_MAIN(TestCustomerPoints)
#include "tst_customer_points.moc"
