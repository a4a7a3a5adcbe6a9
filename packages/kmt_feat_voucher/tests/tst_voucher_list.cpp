// The discount-code records, the list's query and paging, and the editor's form, bodies and
// call-backs, against a server on loopback.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_voucher/voucher/create_voucher/create_voucher_ctrl.h"
#include "kmt_feat_voucher/voucher/management/management_voucher_ctrl.h"
#include "kmt_feat_voucher/voucher/voucher_management/voucher_management_ctrl.h"
#include "kmt_shared_dep/config/app_config.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::voucher;

namespace {

// The path carries no query, so one reply registered under it answers every page, and a test that
// needs a different page appends "?page=1" to it.
const QString kListPath = QStringLiteral("/api/client/page/voucher/get-with-paging");

// Builds a code the way the server's list sends it, with exactly one condition. The two dates are
// fixed, and openingACodeFillsTheForm expects them back as "2025-03-01 00:00:00" and "30/04/2025".
QJsonObject code(qint64 id, const QString& text, const QJsonObject& condition) {
    return {{"id", id},
            {"code", text},
            {"name", "Giảm " + text},
            {"status", 1},
            {"type", 300},
            {"startTime", "2025-03-01T00:00:00"},
            {"endTime", "2025-04-30T00:00:00"},
            {"conditions", QJsonArray{condition}}};
}

// Fills both number fields with the same figure, as the editor's own save body does; only
// discountType tells this from amountOff().
QJsonObject percentOff(int percent) {
    return {{"type", 300}, {"discountValue", percent}, {"discountPercent", percent}, {"discountType", 0}};
}

// Because discountPercent is filled too, a record built from this reads as a percentage in the
// editor: amountOff(50000) opens as "100", not "50,000". A test that needs a true amount writes
// its condition out with discountPercent 0.
QJsonObject amountOff(int amount) {
    return {{"type", 300}, {"discountValue", amount}, {"discountPercent", amount}, {"discountType", 1}};
}

} // namespace

// Drives the real controllers against a loopback server whose replies are set per test.
// Controllers are built on the stack from services(), started with onInit(), and then watched
// through their rows, their running action count, the requests the server recorded and the
// messages the feedback recorded. Replies, grants and stored values have to be in place before
// onInit(), since that is where the first load and the read of the company happen. Saves and
// deletes run from the editor back to the list, which then reloads or drops the row.
class TestVoucherList : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // These stand after the fixture because members are destroyed in reverse order, and gate is
    // handed a pointer into it.
    std::unique_ptr<Permission> permission;
    std::unique_ptr<BasicFunction> gate;
    std::unique_ptr<AppConfig> config;

    // Fills the bundle with borrowed pointers to this test's objects, so it has to be called after
    // init() and the controllers built from it must be gone before cleanup(). The flag selects the
    // tablet layout, where opening a code fills a pane beside the list.
    FeatureServices services(bool tablet) {
        FeatureServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.appBox = &app->appBox;
        s.permission = permission.get();
        s.gate = gate.get();
        s.registry = &app->registry;
        s.tablet = tablet;
        return s;
    }

    // Takes a snapshot of the list requests recorded so far, the newest last. Call it again after
    // waiting: an earlier result does not grow.
    QList<test::RecordedRequest> listCalls() const { return app->server.requestsTo("GET", kListPath); }

private Q_SLOTS:
    // Runs once before the tests; if the translations fail to install here, Qt Test skips all the
    // test functions.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // Qt Test runs this before each test function and again before each data row, so request
    // counts such as "one list call so far" start from zero every time.
    void init() {
        app = std::make_unique<test::AppFixture>();
        permission = std::make_unique<Permission>();
        // Grants everything by default. Tests about refusals call grantFromLogin() again with a
        // shorter list, so they depend on a later grant replacing this one rather than adding to
        // it.
        permission->grantFromLogin(Permission::knownCodes());
        gate = std::make_unique<BasicFunction>(nullptr, &app->feedback, nullptr);
        config = std::make_unique<AppConfig>();
        // Pins today, which the editor takes as the start date of a new code. The time of day is
        // deliberately not midnight: the expected start is still plain 2025-03-15.
        app->clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
        // Waited for, because the controllers read the company in onInit() and the expected
        // queries and bodies name 2001.
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
        // Answers any page without a reply of its own with the same two codes, so a second page
        // brings the list to four rows.
        app->server.on(
            "GET", kListPath,
            test::FakeReply::json(200, test::acceptedPage(QJsonArray{code(1, "GIAM20", percentOff(20)),
                                                                     code(2, "TRU50K", amountOff(50000))})));
    }
    // Runs after each test and data row, and frees the objects that were built on the fixture
    // before the fixture itself.
    void cleanup() {
        config.reset();
        gate.reset();
        permission.reset();
        app.reset();
    }

    // ---- records -------------------------------------------------------------------------------

    void recordReadsTheServersLooseFields_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("type");
        // Compared only when the record has a condition; the rows without one carry a 1 here that
        // is not looked at.
        QTest::addColumn<int>("discountType");
        QTest::addColumn<QString>("discount");
        // Type 150 is read as 300, and a condition that names no kind is read as kind 1, an
        // amount, hence "5 ₫".
        QTest::newRow("type 150 is a code")
            << QByteArray(R"({"type":150,"conditions":[{"discountValue":5}]})") << 300 << 1
            << QStringLiteral("5 ₫");
        QTest::newRow("no type is a code")
            << QByteArray(R"({"conditions":[{"discountValue":7}]})") << 300 << 1 << QStringLiteral("7 ₫");
        QTest::newRow("type 102 kept") << QByteArray(R"({"type":102})") << 102 << 1 << QStringLiteral("0 ₫");
        QTest::newRow("no conditions: nothing off")
            << QByteArray(R"({"id":3})") << 300 << 1 << QStringLiteral("0 ₫");
        // The percentage of 10 wins over the 5000 in the text, yet the missing kind still reads as
        // 1: the text and the kind are settled independently.
        QTest::newRow("percent without a kind")
            << QByteArray(R"({"conditions":[{"discountPercent":10,"discountValue":5000}]})") << 300 << 1
            << QStringLiteral("10%");
        // The card does not look at the kind: a percentage shows whenever the code has one.
        QTest::newRow("amount said so, both filled: the percentage")
            << QByteArray(
                   R"({"conditions":[{"discountPercent":50000,"discountValue":50000,"discountType":1}]})")
            << 300 << 1 << QStringLiteral("50,000%");
        // A percentage of 0 counts as none, so the text falls back to the value of 3000 although
        // kind 0 is kept as sent.
        QTest::newRow("percent said so, no percentage: the amount")
            << QByteArray(R"({"conditions":[{"discountPercent":0,"discountValue":3000,"discountType":0}]})")
            << 300 << 0 << QStringLiteral("3,000 ₫");
        // The figure is truncated: rounding 1999.9 would give "2,000 ₫".
        QTest::newRow("fraction cut")
            << QByteArray(R"({"conditions":[{"discountValue":1999.9,"discountType":1}]})") << 300 << 1
            << QStringLiteral("1,999 ₫");
    }
    void recordReadsTheServersLooseFields() {
        QFETCH(QByteArray, json);
        QFETCH(int, type);
        QFETCH(int, discountType);
        QFETCH(QString, discount);
        const VoucherModel model = VoucherModel::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(int(model.type), type);
        // first() on an empty list is an error in Qt, so records without conditions skip this
        // check.
        if (!model.conditions.isEmpty())
            QCOMPARE(model.conditions.first().discountType, discountType);
        QCOMPARE(model.discountText(), discount);
    }

    // Numbers beyond the integers, as a fuzzer sent them: a type is no listed type, an amount or a
    // kind that fits no integer makes the record unreadable rather than a wrapped-around figure.
    void numbersBeyondTheIntegers_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        // Holds 0 in the unreadable rows as a filler; the test returns before comparing it.
        QTest::addColumn<int>("type");
        // Only the condition's type is out of range here. It falls back to 300 while the record
        // keeps its own 102, so the two types are read separately.
        QTest::newRow("condition type 1e300 (the fuzz input)")
            << QByteArray(R"({"type":102,"conditions":[{"type":1e300,"discountValue":5}]})") << true << 102;
        // The lowest 64-bit integer is about -9.22e18, so -1e19 lies below it and a careless
        // conversion from double would be undefined.
        QTest::newRow("type below the lowest") << QByteArray(R"({"type":-1e19})") << true << 300;
        // One more than the largest signed 64-bit integer, 9223372036854775807, to catch a bounds
        // check that is off by one.
        QTest::newRow("type 2^63") << QByteArray(R"({"type":9223372036854775808})") << true << 300;
        QTest::newRow("amount 1e20") << QByteArray(R"({"conditions":[{"discountValue":1e20}]})") << false
                                     << 0;
        QTest::newRow("percent -1e30")
            << QByteArray(R"({"conditions":[{"discountPercent":-1e30}]})") << false << 0;
        // 1e10 would fit 64 bits but not 32, whose largest value is 2147483647, so this row holds
        // the kind to the range of an int.
        QTest::newRow("kind 1e10") << QByteArray(R"({"conditions":[{"discountType":1e10}]})") << false << 0;
    }
    void numbersBeyondTheIntegers() {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(int, type);
        const QJsonObject object = QJsonDocument::fromJson(json).object();
        if (!readable) {
            // The whole record is refused by an exception, not just the bad field, so there is no
            // model left to check.
            QVERIFY_THROWS_EXCEPTION(JsonError, VoucherModel::fromJson(object));
            return;
        }
        const VoucherModel model = VoucherModel::fromJson(object);
        QCOMPARE(int(model.type), type);
        // Has something to check only in the fuzz row; the other readable rows have no conditions.
        for (const VoucherConditionModel& condition : model.conditions)
            QCOMPARE(condition.type, int(PromotionTypeEnum::t300));
    }

    // Unlike an oversized amount, a bad date does not throw: text that is no date and empty text
    // both leave the field unset, and the expiry text comes out empty.
    void unreadableDatesReadAsNone() {
        const VoucherModel model =
            VoucherModel::fromJson(QJsonObject{{"startTime", "not a date"}, {"endTime", ""}, {"code", "X"}});
        QVERIFY(!model.startTime);
        QVERIFY(!model.endTime);
        QCOMPARE(model.expiryText(), QString());
    }

    // ---- list ----------------------------------------------------------------------------------

    void queryAlwaysAsksForCodesOfTheCompany_data() {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("phone") << false;
        QTest::newRow("tablet") << true;
    }
    void queryAlwaysAsksForCodesOfTheCompany() {
        QFETCH(bool, tablet);
        VoucherManagementCtrlImp list(services(tablet), config.get());
        list.setFeedback(&app->feedback);
        list.onInit();
        // The reply arrives through the event loop, so the check is retried until the rows are
        // there.
        QTRY_COMPARE(list.rows()->rows().size(), 2);
        QCOMPARE(listCalls().size(), 1);
        // No keyword before the first search: the bare key.
        QCOMPARE(listCalls().last().rawQuery,
                 QStringLiteral("comId=2001&page=0&size=20&keyword&fromDate=&toDate=&type=1"));
        // Blanks only: an empty keyword, and the flag says a search ran.
        list.search(QStringLiteral("   "));
        // The row count is 2 before and after a search and cannot show that it finished. The retry
        // passes at once on a count of 0, so this relies on search() counting its action before it
        // returns.
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(listCalls().last().rawQuery,
                 QStringLiteral("comId=2001&page=0&size=20&keyword=&fromDate=&toDate=&type=1"));
        QVERIFY(list.isSearchText());
        // The blanks around the word are dropped before it is sent.
        list.search(QStringLiteral(" giam "));
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(listCalls().last().query.queryItemValue(QStringLiteral("keyword")), QStringLiteral("giam"));
    }

    // Starts with page 0 and its two rows; one more page gives 2 + 2 = 4 rows and index 1.
    void loadMoreAppendsAndAdvancesOnlyOnArrival() {
        VoucherManagementCtrlImp list(services(false), config.get());
        list.setFeedback(&app->feedback);
        list.onInit();
        QTRY_COMPARE(list.rows()->rows().size(), 2);
        list.loadMore();
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(list.rows()->rows().size(), 4);
        QCOMPARE(list.pageIndex(), 1);
        // Replaces the default reply. The HTTP status stays 200 and the refusal sits in the body,
        // so the list has to read the envelope to notice it.
        app->server.on("GET", kListPath,
                       test::FakeReply::json(200, test::refusedSaying("500", "Máy chủ bận")));
        list.loadMore();
        QTRY_COMPARE(list.runningActions(), 0);
        // A refused page keeps the rows, keeps the index and says why.
        QCOMPARE(list.rows()->rows().size(), 4);
        // Still 1 after asking for page 2, so another pull would ask for page 2 again instead of
        // skipping it.
        QCOMPARE(list.pageIndex(), 1);
        QCOMPARE(app->feedback.calls().last().text, QStringLiteral("Máy chủ bận"));
    }

    // An empty page is not the end of the codes: the next pull asks the page after it.
    void pullAfterAnEmptyPageAsksTheNext() {
        // A reply registered with a page takes precedence over the bare path; page 0 still gets
        // the two codes from init().
        app->server.on("GET", kListPath + QStringLiteral("?page=1"),
                       test::FakeReply::json(200, test::acceptedPage(QJsonArray{})));
        app->server.on(
            "GET", kListPath + QStringLiteral("?page=2"),
            test::FakeReply::json(200, test::acceptedPage(QJsonArray{code(3, "TET", percentOff(10))})));
        VoucherManagementCtrlImp list(services(false), config.get());
        list.setFeedback(&app->feedback);
        list.onInit();
        QTRY_COMPARE(list.rows()->rows().size(), 2);
        list.loadMore();
        QTRY_COMPARE(list.runningActions(), 0);
        // The row count does not move here; that the index did shows only in the next request,
        // which asks for page 2.
        QCOMPARE(list.rows()->rows().size(), 2);
        list.loadMore();
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(listCalls().last().query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
        // Two codes from page 0, none from page 1 and one from page 2.
        QCOMPARE(list.rows()->rows().size(), 3);
    }

    void offlineSendsNothingAndRefreshStillEnds() {
        // Set before onInit() so that even the first load finds the app offline.
        config->setIsOffline(true);
        VoucherManagementCtrlImp list(services(false), config.get());
        list.setFeedback(&app->feedback);
        list.onInit();
        QTRY_COMPARE(list.runningActions(), 0);
        QVERIFY(!list.isRefreshing());
        QCOMPARE(listCalls().size(), 0);
        // The company was read although offline: back online, the query names it.
        QCOMPARE(list.listRequest().comId, qint64(2001));
        // A pull while offline sends nothing but must still clear the refreshing flag, or the
        // indicator would stay on with no reply to end it.
        list.refresh();
        QTRY_COMPARE(list.runningActions(), 0);
        QVERIFY(!list.isRefreshing());
        QCOMPARE(listCalls().size(), 0);
        config->setIsOffline(false);
        list.refresh();
        // The list was empty until now, so two rows prove that this refresh reached the server.
        QTRY_COMPARE(list.rows()->rows().size(), 2);
        QCOMPARE(listCalls().last().query.queryItemValue(QStringLiteral("comId")), QStringLiteral("2001"));
    }

    void tabletTapOpensAFreshEditorEachTime() {
        VoucherManagementCtrlImp list(services(true), config.get());
        list.setFeedback(&app->feedback);
        list.onInit();
        QTRY_COMPARE(list.rows()->rows().size(), 2);
        QVERIFY(!list.detail());
        QCOMPARE(list.detailTag(), QString());
        list.openVoucher(0);
        QTRY_VERIFY(list.detail());
        // A QPointer turns null when its object is deleted, so the old editor can be asked about
        // safely after the list has replaced it.
        QPointer<CreateVoucherCtrl> first = list.detail();
        const QString firstTag = list.detailTag();
        QCOMPARE(first->code(), QStringLiteral("GIAM20"));
        // Leaves an edit behind that would show up again if the next tap reused this editor.
        first->setCode(QStringLiteral("typed, not saved"));
        list.openVoucher(0);
        // A pane is already open, so waiting for detail() would pass at once; the changed tag is
        // what shows the replacement, even though the same row was tapped.
        QTRY_VERIFY(list.detailTag() != firstTag);
        // The first editor went with its tag: the new one starts from the code again.
        QVERIFY(first.isNull() || first->isClosed());
        QCOMPARE(list.detail()->code(), QStringLiteral("GIAM20"));
        list.addVoucher();
        // Again a pane is already there, so the wait is for one that is no longer editing an
        // existing code.
        QTRY_VERIFY(!list.detail()->isEdit());
        QCOMPARE(list.detail()->code(), QString());
    }

    void addIsRefusedWithoutItsPermission() {
        // Enough to load the list, as the two rows below show, but not to add a code.
        permission->grantFromLogin({QStringLiteral("0902"), QStringLiteral("0903")});
        VoucherManagementCtrlImp list(services(true), config.get());
        list.setFeedback(&app->feedback);
        list.onInit();
        QTRY_COMPARE(list.rows()->rows().size(), 2);
        list.addVoucher();
        // Waits for the action to end first; otherwise the missing pane could merely mean that
        // nothing had happened yet.
        QTRY_COMPARE(list.runningActions(), 0);
        QVERIFY(!list.detail());
        QVERIFY(!app->feedback.calls().isEmpty());
    }

    void managementPageEmptiesTheCodePaneOnTheOtherTab() {
        ManagementVoucherCtrl page(services(true), config.get());
        page.setFeedback(&app->feedback);
        page.onInit();
        VoucherManagementCtrl* list = page.voucherList();
        // The page puts its own list in the registry under the interface type, and lookups by that
        // type must reach this same object.
        QCOMPARE(app->registry.find<VoucherManagementCtrl>(), list);
        QTRY_COMPARE(list->listItem()->rowCount(), 2);
        list->openVoucher(1);
        QTRY_VERIFY(list->detail());
        page.selectTab(ManagementVoucherCtrl::promotionTab);
        QCOMPARE(page.currentTab(), 1);
        // Checked without waiting: the pane has to be empty as soon as selectTab() returns.
        QVERIFY(!list->detail());
        page.selectTab(ManagementVoucherCtrl::voucherTab);
        QCOMPARE(page.currentTab(), 0);
        // Going back must not bring the old pane up again, so its tag is checked to be empty as
        // well.
        QVERIFY(!list->detail());
        QCOMPARE(list->detailTag(), QString());
        page.onClose();
    }

    // ---- editor --------------------------------------------------------------------------------

    void switchingTheKindKeepsOrClearsTheValue_data() {
        // Kind 0 is a percentage and kind 1 an amount, here and in the other editor tests.
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("after");
        // Going from amount to percentage, 150000 is above 100 and is reset to 0 rather than cut
        // to 100, while the 80 in the next row fits and stays.
        QTest::newRow("150,000 to percent") << 1 << QStringLiteral("150000") << 0 << QStringLiteral("0");
        QTest::newRow("80 to percent") << 1 << QStringLiteral("80") << 0 << QStringLiteral("80");
        QTest::newRow("percent to amount") << 0 << QStringLiteral("45") << 1 << QStringLiteral("45");
        // Typing is treated differently from switching: 250 entered while the kind is already a
        // percentage is held to 100, and choosing the same kind again leaves it.
        QTest::newRow("250 as percent") << 0 << QStringLiteral("250") << 0 << QStringLiteral("100");
        QTest::newRow("amount grouped") << 1 << QStringLiteral("50000") << 1 << QStringLiteral("50,000");
    }
    void switchingTheKindKeepsOrClearsTheValue() {
        QFETCH(int, from);
        QFETCH(QString, typed);
        QFETCH(int, to);
        QFETCH(QString, after);
        CreateVoucherCtrlImp editor(services(false), &app->clock, {});
        editor.onInit();
        // The kind goes first because typeValue() limits and groups the text by the kind in force
        // at that moment.
        editor.chooseApplyAccording(from);
        editor.typeValue(typed);
        editor.chooseApplyAccording(to);
        QCOMPARE(editor.value(), after);
    }

    void openingACodeFillsTheForm_data() {
        QTest::addColumn<QJsonObject>("condition");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        QTest::newRow("percent") << percentOff(20) << 0 << QStringLiteral("20");
        // The kind follows the percentage alone: an amount saved in both fields opens as a
        // percentage, held to its 100.
        QTest::newRow("amount saved in both: a percentage") << amountOff(50000) << 0 << QStringLiteral("100");
        QTest::newRow("percent kind without a percentage: an amount")
            << QJsonObject{{"discountValue", 3000}, {"discountPercent", 0}, {"discountType", 0}} << 1
            << QStringLiteral("3,000");
        QTest::newRow("percent 0 is an amount")
            << QJsonObject{{"discountValue", 30000}, {"discountPercent", 0}} << 1 << QStringLiteral("30,000");
        // With both fields filled and no kind given, the 10 percent fills the form and the 5000 is
        // not shown.
        QTest::newRow("both without a kind: percent")
            << QJsonObject{{"discountValue", 5000}, {"discountPercent", 10}} << 0 << QStringLiteral("10");
    }
    void openingACodeFillsTheForm() {
        QFETCH(QJsonObject, condition);
        QFETCH(int, kind);
        QFETCH(QString, value);
        ArgumentToVoucherDetail argument;
        argument.voucher = VoucherModel::fromJson(code(7, "X7", condition));
        CreateVoucherCtrlImp editor(services(false), &app->clock, argument);
        editor.onInit();
        QVERIFY(editor.isEdit());
        QCOMPARE(editor.applyAccording(), kind);
        QCOMPARE(editor.value(), value);
        // The form keeps its dates as text with a midnight time; endText() is the day-first form
        // for display.
        QCOMPARE(editor.startTime(), QStringLiteral("2025-03-01 00:00:00"));
        QCOMPARE(editor.endText(), QStringLiteral("30/04/2025"));
    }

    // A new code can be given status 1 or 0; an existing one also offers 2 and 3. The order is
    // checked along with the values.
    void statusesOfferedByMode() {
        CreateVoucherCtrlImp create(services(false), &app->clock, {});
        create.onInit();
        QCOMPARE(create.statusChoices().size(), 2);
        QCOMPARE(create.statusChoices().at(0).toMap().value("value").toInt(), 1);
        QCOMPARE(create.statusChoices().at(1).toMap().value("value").toInt(), 0);
        ArgumentToVoucherDetail argument;
        argument.voucher = VoucherModel::fromJson(code(7, "X7", percentOff(5)));
        CreateVoucherCtrlImp edit(services(false), &app->clock, argument);
        edit.onInit();
        QList<int> values;
        for (const QVariant& v : edit.statusChoices())
            values.append(v.toMap().value("value").toInt());
        QCOMPARE(values, (QList<int>{1, 0, 2, 3}));
    }

    void bodyIsTrimmedAndDated_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("condition");
        QTest::newRow("20 percent") << 0 << QStringLiteral("20")
                                    << QByteArray(R"({"type":300,"discountValue":20,"discountPercent":20,)"
                                                  R"("desc":null,"discountType":0})");
        QTest::newRow("50,000 amount")
            << 1 << QStringLiteral("50000")
            << QByteArray(R"({"type":300,"discountValue":50000,"discountPercent":50000,)"
                          R"("desc":null,"discountType":1})");
    }
    // Compares the body byte for byte, so key order, the null id and the null desc are all part of
    // what is checked. The code and name lose their outer blanks, and the dates go out without the
    // midnight time that the form holds.
    void bodyIsTrimmedAndDated() {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QByteArray, condition);
        CreateVoucherCtrlImp editor(services(false), &app->clock, {});
        editor.onInit();
        editor.setCode(QStringLiteral("  GIAM20 "));
        editor.setName(QStringLiteral(" Giảm 20% "));
        editor.chooseApplyAccording(kind);
        editor.typeValue(typed);
        // Only the end is picked; the start in the expected body is the pinned today.
        editor.pickEnd(QDate(2025, 4, 1));
        const QByteArray body = json::toText(editor.request());
        QCOMPARE(body,
                 QByteArray(R"({"code":"GIAM20","name":"Giảm 20%","id":null,"startTime":"2025-03-15",)"
                            R"("endTime":"2025-04-01","type":300,"status":1,"comId":2001,"conditions":[)") +
                     condition + "]}");
    }

    void companyIsZeroWhenNoneIsStored() {
        // Undoes what init() stored, and waits for it so that the editor cannot still read 2001.
        test::await(app->appBox.remove(QString::fromLatin1(app_info::keyComId)));
        CreateVoucherCtrlImp editor(services(false), &app->clock, {});
        editor.onInit();
        QCOMPARE(editor.request().comId, qint64(0));
    }

    void pickerBounds() {
        CreateVoucherCtrlImp editor(services(false), &app->clock, {});
        editor.onInit();
        QCOMPARE(editor.startMinimum(), QDate(2024, 1, 1));
        QCOMPARE(editor.startInitial(), QDate(2025, 3, 15));
        editor.pickStart(QDate(2025, 3, 20));
        QCOMPARE(editor.startTime(), QStringLiteral("2025-03-20 00:00:00"));
        // The end may not lie before the start: the picker opens on the start.
        QCOMPARE(editor.endMinimum(), QDate(2025, 3, 20));
        QCOMPARE(editor.endInitial(), QDate(2025, 3, 20));
        editor.pickEnd(QDate(2025, 5, 1));
        // The end picker opens on the later of the chosen end and the earliest allowed end: here 1
        // May lies after 20 March.
        QCOMPARE(editor.endInitial(), QDate(2025, 5, 1));
        // A later start leaves the end alone.
        editor.pickStart(QDate(2025, 6, 1));
        QCOMPARE(editor.endTime(), QStringLiteral("2025-05-01 00:00:00"));
        // The same rule the other way round: the end is still 1 May, but the start is now 1 June,
        // so the picker opens on 1 June.
        QCOMPARE(editor.endInitial(), QDate(2025, 6, 1));
        // With no start chosen, the earliest end is the day passed in as today.
        QCOMPARE(voucher_dates::earliestEnd(QString(), QDate(2025, 3, 15)), QDate(2025, 3, 15));
    }

    // The date sheet opens for one date with those bounds chosen and shown, and hands the
    // confirmed date back as the editor's date at midnight.
    void dateSheets() {
        CreateVoucherCtrlImp editor(services(false), &app->clock, {});
        editor.onInit();
        editor.pickEnd(QDate(2025, 4, 30));
        const QVariantMap start = editor.dateSheetFor(QStringLiteral("start"));
        QCOMPARE(start.value("multiple").toBool(), false);
        QCOMPARE(start.value("minDay").toString(), QStringLiteral("2024-01-01"));
        // Empty means no upper limit on the start.
        QCOMPARE(start.value("maxDay").toString(), QString());
        QCOMPARE(start.value("chosen").toStringList(), QStringList{"2025-03-15"});
        QCOMPARE(start.value("shownDay").toString(), QStringLiteral("2025-03-15"));
        const QVariantMap end = editor.dateSheetFor(QStringLiteral("end"));
        // The end's lower bound is the form's current start, still the pinned today at this point.
        QCOMPARE(end.value("minDay").toString(), QStringLiteral("2025-03-15"));
        QCOMPARE(end.value("chosen").toStringList(), QStringList{"2025-04-30"});
        editor.confirmDates(QStringLiteral("start"), {"2025-03-20"});
        QCOMPARE(editor.startTime(), QStringLiteral("2025-03-20 00:00:00"));
        editor.confirmDates(QStringLiteral("end"), {"2025-05-02"});
        QCOMPARE(editor.endTime(), QStringLiteral("2025-05-02 00:00:00"));
        // Confirming with nothing chosen leaves the earlier end in place instead of clearing it.
        editor.confirmDates(QStringLiteral("end"), {});
        QCOMPARE(editor.endTime(), QStringLiteral("2025-05-02 00:00:00"));
    }

    // All three inputs are marked in one attempt rather than stopping at the first. Waiting for
    // the action to finish before counting requests means that a late POST would not be missed.
    void emptyInputsStopTheSave() {
        CreateVoucherCtrlImp editor(services(false), &app->clock, {});
        editor.setFeedback(&app->feedback);
        editor.onInit();
        editor.submit();
        QTRY_COMPARE(editor.runningActions(), 0);
        QCOMPARE(editor.codeError(), QStringLiteral("Mã voucher không được để trống!"));
        QVERIFY(!editor.nameError().isEmpty());
        QVERIFY(!editor.valueError().isEmpty());
        QCOMPARE(app->server.requestsTo("POST", "/api/client/page/voucher/create").size(), 0);
    }

    void createReloadsTheListAndEmptiesThePane() {
        app->server.on("POST", "/api/client/page/voucher/create",
                       test::FakeReply::json(200, test::acceptedSaying("Tạo voucher thành công")));
        VoucherManagementCtrlImp list(services(true), config.get());
        // A list built on its own has to be registered by hand, which the management page does for
        // its own. The registry gets the address of a stack object, so the entry is removed at the
        // end of the test.
        app->registry.put<VoucherManagementCtrl>(&list);
        list.setFeedback(&app->feedback);
        list.onInit();
        QTRY_COMPARE(list.rows()->rows().size(), 2);
        list.addVoucher();
        QTRY_VERIFY(list.detail());
        // A borrowed pointer, not used after submit(), because a successful save takes the editor
        // out of the pane.
        CreateVoucherCtrl* editor = list.detail();
        editor->setCode(QStringLiteral("MOI"));
        editor->setName(QStringLiteral("Mới"));
        editor->typeValue(QStringLiteral("15"));
        editor->submit();
        QTRY_VERIFY(!list.detail());
        // The first request came from onInit(), the second from the save. It asks for page 0, so
        // the list starts over rather than appending.
        QTRY_COMPARE(listCalls().size(), 2);
        QCOMPARE(listCalls().last().query.queryItemValue(QStringLiteral("page")), QStringLiteral("0"));
        QCOMPARE(app->feedback.calls().last().text, QStringLiteral("Tạo voucher thành công"));
        QCOMPARE(app->feedback.calls().last().isSuccess, std::optional<bool>(true));
        app->registry.remove<VoucherManagementCtrl>();
    }

    void refusedSaveKeepsTheFormAndSaysWhy() {
        // Refused inside a 200 reply, so the editor must take the outcome and the message from the
        // envelope, not from the HTTP status.
        app->server.on("POST", "/api/client/page/voucher/create",
                       test::FakeReply::json(200, test::refused("Mã voucher đã tồn tại")));
        CreateVoucherCtrlImp editor(services(true), &app->clock, {});
        editor.setFeedback(&app->feedback);
        editor.onInit();
        editor.setCode(QStringLiteral("GIAM20"));
        editor.setName(QStringLiteral("Giảm"));
        editor.typeValue(QStringLiteral("20"));
        editor.submit();
        QTRY_COMPARE(editor.runningActions(), 0);
        QCOMPARE(app->feedback.calls().last().text, QStringLiteral("Mã voucher đã tồn tại"));
        QCOMPARE(app->feedback.calls().last().isSuccess, std::optional<bool>(false));
        // What was typed stays in the form, so the user can correct it and save again.
        QCOMPARE(editor.code(), QStringLiteral("GIAM20"));
    }

    void deleteRemovesTheRowUnasked() {
        // The id is part of the path: row 1 of the default page is the code with id 2.
        app->server.on("PUT", "/api/client/page/voucher/delete/2",
                       test::FakeReply::json(200, test::acceptedSaying("Xóa voucher thành công")));
        VoucherManagementCtrlImp list(services(true), config.get());
        app->registry.put<VoucherManagementCtrl>(&list);
        list.setFeedback(&app->feedback);
        list.onInit();
        QTRY_COMPARE(list.rows()->rows().size(), 2);
        list.openVoucher(1);
        QTRY_VERIFY(list.detail());
        // This only raises the question; the request goes out when the recorded action is run,
        // which stands in for the user confirming.
        list.detail()->deleteVoucher();
        QCOMPARE(app->feedback.calls().last().kind, QStringLiteral("confirm"));
        app->feedback.calls().last().action();
        QTRY_VERIFY(!list.detail());
        QCOMPARE(list.rows()->rows().size(), 1);
        QCOMPARE(list.rows()->rows().first().id, qint64(1));
        // Still the one request from onInit(): the row was taken out of the list locally, without
        // a reload.
        QCOMPARE(listCalls().size(), 1);
        app->registry.remove<VoucherManagementCtrl>();
    }

    void updateWorksWithOnlyItsPermission() {
        // The grant leaves out "0904", so the same editor may save but not delete.
        permission->grantFromLogin({QStringLiteral("0902"), QStringLiteral("0903")});
        app->server.on("PUT", "/api/client/page/voucher/update",
                       test::FakeReply::json(200, test::acceptedSaying("Cập nhật thành công")));
        ArgumentToVoucherDetail argument;
        argument.voucher = VoucherModel::fromJson(code(2, "TRU50K", amountOff(50000)));
        CreateVoucherCtrlImp editor(services(true), &app->clock, argument);
        editor.setFeedback(&app->feedback);
        editor.onInit();
        // Status 2 is offered only when editing, so finding it in the body shows that the edited
        // form was sent.
        editor.setStatus(2);
        editor.submit();
        QTRY_COMPARE(app->server.requestsTo("PUT", "/api/client/page/voucher/update").size(), 1);
        const QJsonObject body =
            QJsonDocument::fromJson(
                app->server.requestsTo("PUT", "/api/client/page/voucher/update").first().body)
                .object();
        QCOMPARE(body.value("id").toInteger(), 2);
        QCOMPARE(body.value("status").toInt(), 2);
        // An amount saved in both fields opened as a percentage, held to 100, and goes back so.
        QCOMPARE(body.value("conditions").toArray().first().toObject().value("discountType").toInt(), 0);
        QCOMPARE(body.value("conditions").toArray().first().toObject().value("discountValue").toInt(), 100);
        // The request has reached the server, but its reply may still be on the way. Letting the
        // save finish keeps its message from being mistaken for the answer to the delete.
        QTRY_COMPARE(editor.runningActions(), 0);
        // Delete is refused without "0904".
        editor.deleteVoucher();
        // The refusal comes before the question, so the last message is something other than a
        // confirmation.
        QVERIFY(app->feedback.calls().last().kind != QStringLiteral("confirm"));
    }
};

// Supplies main() and runs the private slots above as tests. The .moc include that follows is
// needed because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_MAIN(TestVoucherList)
#include "tst_voucher_list.moc"
