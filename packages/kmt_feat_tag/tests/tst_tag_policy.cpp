// The rank policy: its records and number texts, and its controller against a server on loopback
// (load, start date, edit sheet, ticks, basis, apply date, save, gate) on a fixed clock.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_tag/feat/tag_manage/controller/tag_manage_ctrl.h"
#include "kmt_feat_tag/feat/tag_policy/controller/tag_policy_ctrl.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::tag;
using test::FakeReply;

namespace {

// The load carries the company in its query, while the save carries it in its body.
const QString kPolicyGet = QStringLiteral("/api/client/page/card-policy/get-all");
const QString kPolicyPut = QStringLiteral("/api/client/page/card-policy/update");

// Builds one rule with the ten keys of the server's record. The values not passed in are the same
// for each rule (10000, 1000, "kept", 12), so a test can tell whether an edit left a field alone.
// `upgradeValue` is a JSON value and not a number so that null can be sent.
QJsonObject rule(qint64 cardId, const QString& name, const QJsonValue& upgradeValue, bool checked,
                 bool isDefault = false) {
    return {{"cardId", cardId},
            {"cardName", name},
            {"accumValue", 10000},
            {"redeemValue", 1000},
            {"upgradeValue", upgradeValue},
            {"desc", "kept"},
            {"upgradeTime", 12},
            {"checked", checked},
            {"checkLocal", false},
            {"isDefault", isDefault}};
}

// The sample company's four cards: the default card sent unticked, the diamond card unticked.
QJsonArray policyRules() {
    // Cards 71 to 74 sit at indexes 0 to 3, and the tests address rows by these indexes. The
    // default card has null as its upgrade value, which the edit sheet is expected to show as "0"
    // and to save as 0.
    return {rule(71, "Thẻ thường", QJsonValue::Null, false, true), rule(72, "Thẻ bạc", 1000000, true),
            rule(73, "Thẻ vàng", 5000000, true), rule(74, "Thẻ kim cương", 20000000, false)};
}

// The defaults describe a policy that began before the fixed clock's today, on basis 1. Tests
// override the date or the basis where these matter.
QJsonObject policyReply(const QJsonArray& rules, const QJsonValue& fromDate = "2024-05-01",
                        const QJsonValue& upgradeType = 1) {
    QJsonObject data{{"comId", 2001}, {"id", 501}, {"upgradeType", upgradeType}, {"conditions", rules}};
    // An undefined value means that the key is left out altogether, which is a different case from
    // sending it as an empty string.
    if (!fromDate.isUndefined())
        data.insert("fromDate", fromDate);
    return test::accepted(data);
}

// An answer without a policy in it, as a save gets. It sets only the envelope; the HTTP status is
// chosen by the caller, which pairs a refusal with 400.
QJsonObject policySaid(bool status, const QString& text) {
    // An empty text gives an empty list of messages, not a message with a blank text, so that the
    // case of a server with nothing to say can be tested.
    const QJsonArray messages = text.isEmpty() ? QJsonArray{} : QJsonArray{test::message(QString(), text)};
    return status ? test::accepted(QJsonValue::Null, messages) : test::refused(text, messages);
}

// Keeps the order and any duplicates, so a comparison with its result checks both. A rule without
// a readable id would appear as 0.
QList<qint64> cardIdsOf(const QJsonArray& conditions) {
    QList<qint64> out;
    for (const QJsonValue& v : conditions)
        out.append(v.toObject().value("cardId").toInteger());
    return out;
}

} // namespace

// The fixture is the one piece of shared state: `init` makes a new one before each test and each
// data row, and `cleanup` drops it. Most tests get a controller through `loadedPolicy`, act on it
// as the page would, and then look at its rows, at the requests the server recorded and at the
// feedback calls. Tests about a failing first load start the controller themselves, because the
// helper waits for a load that succeeds.
class TestTagPolicy : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> app;

    // A started policy controller on the fixture's clock, its first load done.
    TagPolicyCtrlImp* loadedPolicy(const QJsonObject& reply) {
        // The reply is registered before the start, since starting the controller sends the first
        // load. A test that needs another answer later registers it again for the same path.
        app->server.on("GET", kPolicyGet, FakeReply::json(200, reply));
        // The controller reads the time from the fixture's clock, so "today" is the same day in
        // each run.
        auto* ctrl = app->start(new TagPolicyCtrlImp(app->services(false), &app->clock));
        // QTRY_VERIFY leaves its function with a bare `return` when it fails, which a function
        // that returns a pointer cannot contain; the lambda gives it a void one. After a timeout
        // the test is marked as failed, but the controller is still returned and the caller goes
        // on.
        [&] { QTRY_VERIFY(ctrl->loaded()); }();
        return ctrl;
    }

    // Counts the snack bars since `init`, as the feedback record belongs to the fixture of the
    // current test.
    int policySnackBars() { return int(app->feedback.callsOf(QStringLiteral("snackBar")).size()); }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // Qt Test calls this before each test function and again for each of its data rows. The clock,
    // the rights and the company have to be set before a controller starts, because its first load
    // already uses them.
    void init() {
        app = std::make_unique<test::PageFixture>();
        // The day lies between the two dates used most: 2024-05-01 is past and 2024-07-01 is still
        // to come.
        app->clock.setNow(QDateTime(QDate(2024, 6, 10), QTime(9, 30)));
        app->permission.grantFromLogin(Permission::knownCodes());
        // The company id is stored asynchronously, so the write is awaited; the first load is
        // expected to send 2001 in its query.
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
    }
    // Runs after a failed test too, so a failure leaves nothing behind for the next one.
    void cleanup() { app.reset(); }

    // ---- records ----

    void absentKeysReadAsNone() {
        // An empty object must be readable: the optional fields stay without a value, and nothing
        // is thrown.
        const TagCondition none = TagCondition::fromJson({});
        QVERIFY(!none.cardId && !none.cardName && !none.accumValue && !none.redeemValue &&
                !none.upgradeValue && !none.desc && !none.upgradeTime && !none.isDefault);
        // These two are plain flags without a third state, so an absent key reads as false.
        QVERIFY(!none.checked && !none.checkLocal);
        // Null counts the same as an absent key, also for a number that may have decimals and for
        // a flag.
        const TagCondition nulls = TagCondition::fromJson({{"cardId", QJsonValue::Null},
                                                           {"upgradeTime", QJsonValue::Null},
                                                           {"isDefault", QJsonValue::Null}});
        QVERIFY(!nulls.cardId && !nulls.upgradeTime && !nulls.isDefault);
        // In the policy record an absent list becomes an empty one and an absent date an empty
        // text; neither is an optional.
        const TagPolicyResponse empty = TagPolicyResponse::fromJson({{"comId", 2002}});
        QCOMPARE(empty.comId, std::optional<qint64>(2002));
        QVERIFY(!empty.id && !empty.upgradeType);
        QVERIFY(empty.conditions.isEmpty());
        QCOMPARE(empty.fromDate, QString());
        // A value of another kind fails the whole read.
        QVERIFY_THROWS_EXCEPTION(JsonError, TagCondition::fromJson({{"checked", "yes"}}));
    }

    void conditionWritesItsTenKeysInOrder_data() {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("checkLocal");
        QTest::newRow("both off") << false << false;
        QTest::newRow("ticked") << true << false;
        QTest::newRow("edited") << true << true;
    }
    // The order of the keys is part of the contract, so the written text is compared whole.
    // Comparing QJsonObjects would not show it, since they keep their keys sorted.
    void conditionWritesItsTenKeysInOrder() {
        QFETCH(bool, checked);
        QFETCH(bool, checkLocal);
        TagCondition c = TagCondition::fromJson(rule(72, "Thẻ bạc", 1000000, false));
        // Replaces the 12 from the sample rule, to show that this field keeps its decimals while
        // the money values are written as whole numbers.
        c.upgradeTime = 2.5;
        c.checked = checked;
        c.checkLocal = checkLocal;
        const QByteArray text = json::toText(c);
        const QString expected =
            QStringLiteral(
                "{\"cardId\":72,\"cardName\":\"Thẻ bạc\",\"accumValue\":10000,\"redeemValue\":1000,"
                "\"upgradeValue\":1000000,\"desc\":\"kept\",\"upgradeTime\":2.5,\"checked\":%1,"
                "\"checkLocal\":%2,\"isDefault\":false}")
                .arg(checked ? "true" : "false", checkLocal ? "true" : "false");
        QCOMPARE(QString::fromUtf8(text), expected);
        // Reading the written rule back must give an equal record, so no field is lost on the way.
        QCOMPARE(TagCondition::fromJson(c.toJson()), c);
    }

    // Each basis pairs the number sent to the server with a translation key, and the list keeps
    // the order of the choices.
    void basesInTheirOrder() {
        const auto& bases = TagCollection::mapChangeTagPolicy();
        QCOMPARE(bases.size(), 2);
        QCOMPARE(bases.at(0), qMakePair(1, QStringLiteral("tag_policyRank_totalTarget")));
        QCOMPARE(bases.at(1), qMakePair(2, QStringLiteral("tag_policyRank_totalDeposit")));
        // A basis without an entry shows as the total deposit.
        QCOMPARE(TagCollection::labelOf(0), QStringLiteral("tag_policyRank_totalDeposit"));
        QCOMPARE(TagCollection::labelOf(1), QStringLiteral("tag_policyRank_totalTarget"));
    }

    // ---- number texts ----

    void valueOfAnInput_data() {
        // Decimals are cut, not rounded: "1,500.75" gives 1500 where rounding would give 1501. An
        // empty input has no value at all, while a text that cannot be read counts as 0, so a
        // caller can tell the first from the second.
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("value");
        QTest::newRow("decimals cut") << "1,500.75" << std::optional<qint64>(1500);
        QTest::newRow("grouped") << "20,000,000" << std::optional<qint64>(20000000);
        QTest::newRow("empty") << "" << std::optional<qint64>();
        QTest::newRow("unreadable") << "abc" << std::optional<qint64>(0);
    }
    void valueOfAnInput() {
        QFETCH(QString, text);
        // QTEST compares with the column of that name in the current data row.
        QTEST(TagPolicyCtrl::getValue(text), "value");
    }

    void textOfAValue_data() {
        // No value and zero must stay apart: the first leaves the input empty, the second shows
        // "0".
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << std::optional<double>() << "";
        QTest::newRow("million") << std::optional<double>(1000000) << "1,000,000";
        QTest::newRow("fraction") << std::optional<double>(2.5) << "2.5";
        QTest::newRow("zero") << std::optional<double>(0) << "0";
    }
    void textOfAValue() {
        QFETCH(std::optional<double>, value);
        QTEST(TagPolicyCtrl::tagItem(value), "text");
    }

    void inputRewrittenAsTyped_data() {
        // The text is rewritten at each change, so half-typed numbers have to survive: "12." keeps
        // its point and "1000.0" its zero, or the user could never reach "12.5" or "1000.05".
        // Beyond that, leading zeros go, a point typed first gets a 0 before it, and a second
        // point is dropped while its digits stay. The seventh decimal is cut, not rounded:
        // .1234567 becomes .123456 and not .123457.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("thousands") << "10000"
                                   << "10,000";
        QTest::newRow("million") << "1000000"
                                 << "1,000,000";
        QTest::newRow("point being typed") << "12."
                                           << "12.";
        QTest::newRow("decimal") << "12.5"
                                 << "12.5";
        QTest::newRow("zero decimal being typed") << "1000.0"
                                                  << "1,000.0";
        QTest::newRow("leading zeros") << "0012"
                                       << "12";
        QTest::newRow("point first") << "."
                                     << "0.";
        QTest::newRow("six decimals") << "1234567.1234567"
                                      << "1,234,567.123456";
        QTest::newRow("second point dropped") << "1.2.3"
                                              << "1.23";
    }
    void inputRewrittenAsTyped() {
        QFETCH(QString, typed);
        QTEST(TagPolicyCtrl::inputDefault(typed), "shown");
    }

    // ---- load and start ----

    void loadFillsRowsAndAsksForTheCompany() {
        // One start makes exactly one request.
        auto* ctrl = loadedPolicy(policyReply(policyRules()));
        const auto asked = app->server.requestsTo("GET", kPolicyGet);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().query.queryItemValue("comId"), QStringLiteral("2001"));
        QCOMPARE(ctrl->rows().size(), 4);
        QCOMPARE(ctrl->rows().at(1).cardName, std::optional<QString>(QStringLiteral("Thẻ bạc")));
        QCOMPARE(ctrl->upgradeType(), 1);
        QCOMPARE(ctrl->tagPolicyResponse().id, std::optional<qint64>(501));
        // The list model that the page draws from must have as many rows as the controller's own
        // list.
        QCOMPARE(ctrl->listItem()->rowCount(), 4);
    }

    void startDateFromTheServer_data() {
        // The column holds a JSON value because one of the cases is an absent key, which
        // `policyReply` recognises by the undefined value.
        QTest::addColumn<QJsonValue>("fromDate");
        QTest::addColumn<QDate>("shown");
        QTest::newRow("past date") << QJsonValue("2024-05-01") << QDate(2024, 5, 1);
        QTest::newRow("empty: today") << QJsonValue("") << QDate(2024, 6, 10);
        QTest::newRow("absent: today") << QJsonValue(QJsonValue::Undefined) << QDate(2024, 6, 10);
        QTest::newRow("unreadable: today") << QJsonValue("01/05/2024") << QDate(2024, 6, 10);
    }
    // The server's date is taken by the first load alone. An empty, absent or unreadable date
    // gives the clock's day, 2024-06-10, and "01/05/2024" counts as unreadable because it is not
    // written year first.
    void startDateFromTheServer() {
        QFETCH(QJsonValue, fromDate);
        QFETCH(QDate, shown);
        auto* ctrl = loadedPolicy(policyReply(policyRules(), fromDate));
        QTRY_COMPARE(ctrl->dateApply().date(), shown);
        // A later load leaves the date alone.
        app->server.on("GET", kPolicyGet, FakeReply::json(200, policyReply(policyRules(), "2023-01-01")));
        ctrl->refresh();
        // The second request is awaited first and the end of the refresh after it, so the date is
        // read once the new answer has been handled and not before.
        QTRY_COMPARE(app->server.requestsTo("GET", kPolicyGet).size(), 2);
        QTRY_VERIFY(!ctrl->isRefreshing());
        QCOMPARE(ctrl->dateApply().date(), shown);
    }

    // A tap on the date does two things: it moves a past date to now, and it asks the page for the
    // picker. The move happens before anything is picked, so it stays even if the picker is closed
    // without a choice.
    void pastApplyDateMovesToNowOnTheFirstTap() {
        auto* ctrl = loadedPolicy(policyReply(policyRules(), "2024-05-01"));
        QTRY_COMPARE(ctrl->dateApply().date(), QDate(2024, 5, 1));
        QSignalSpy picker(ctrl, &TagPolicyCtrl::datePickerRequested);
        ctrl->selectDateApply();
        QCOMPARE(picker.size(), 1);
        // Cancelled: it stays at now.
        QCOMPARE(ctrl->dateApply(), app->clock.now());
        // The lower limit is one day before the clock's now, at the same time of day: June 9,
        // 09:30.
        QCOMPARE(ctrl->earliestApplyDate(), QDateTime(QDate(2024, 6, 9), QTime(9, 30)));
        ctrl->pickDateApply(QDateTime(QDate(2024, 7, 1), QTime(0, 0)));
        QCOMPARE(ctrl->dateApply().date(), QDate(2024, 7, 1));
        // A future date is kept by the next tap.
        ctrl->selectDateApply();
        // July 1 is after the clock's June 10, so the tap has nothing to move.
        QCOMPARE(ctrl->dateApply().date(), QDate(2024, 7, 1));
    }

    // Two loads overlap: the first is answered after 400 ms with four rows, the second at once
    // with one row. The older answer comes last and must not overwrite the newer.
    void newestLoadFillsTheRows() {
        app->server.queue("GET", kPolicyGet,
                          {FakeReply::json(200, policyReply(policyRules()), 400),
                           FakeReply::json(200, policyReply({policyRules().at(0)}))});
        auto* ctrl = app->start(new TagPolicyCtrlImp(app->services(false), &app->clock));
        // Sent while the first load is still waiting for its delayed answer.
        ctrl->refresh();
        QTRY_VERIFY(ctrl->loaded());
        QVERIFY(app->server.waitForRequests(2));
        // 600 ms outlasts the 400 ms delay, so the late answer has had time to arrive. Without
        // this wait the row count would be checked before the risk is over.
        QTest::qWait(600);
        QCOMPARE(ctrl->rows().size(), 1);
    }

    void refusedOrUnansweredLoadSaysWhyAndKeepsTheRows_data() {
        // An answer in the envelope, even one that succeeds without data or message, is told in a
        // snack bar. A 500 with a plain text body goes to the error message instead.
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("kind");
        QTest::newRow("refused") << FakeReply::json(400, policySaid(false, "Không có quyền")) << "snackBar";
        QTest::newRow("no data") << FakeReply::json(200, policySaid(true, "")) << "snackBar";
        QTest::newRow("server error") << FakeReply::raw(500, "down") << "errorMessage";
    }
    void refusedOrUnansweredLoadSaysWhyAndKeepsTheRows() {
        QFETCH(FakeReply, reply);
        QFETCH(QString, kind);
        auto* ctrl = loadedPolicy(policyReply(policyRules()));
        // Unticks the silver card so that the rows differ from the server's. If they were replaced
        // or reset by the failed load, the tick would be back and the last checks would notice.
        ctrl->updateTagPolicy(1);
        app->server.on("GET", kPolicyGet, reply);
        ctrl->refresh();
        QTRY_COMPARE(app->feedback.callsOf(kind).size(), 1);
        QCOMPARE(ctrl->rows().size(), 4);
        QVERIFY(!ctrl->rows().at(1).checked);
        // A failed reload does not take back the earlier success, so saving remains possible.
        QVERIFY(ctrl->loaded());
    }

    // ---- edit sheet ----

    void sheetFilledFromTheRow_data() {
        // The default card comes with null but shows "0", and its upgrade value is fixed. The
        // silver card's number is shown grouped and can be edited.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("upgrade");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("default card") << 0 << "0" << true;
        QTest::newRow("silver card") << 1 << "1,000,000" << false;
    }
    void sheetFilledFromTheRow() {
        QFETCH(int, index);
        auto* ctrl = loadedPolicy(policyReply(policyRules()));
        QSignalSpy sheet(ctrl, &TagPolicyCtrl::editSheetRequested);
        ctrl->openEditSheet(index);
        QCOMPARE(sheet.size(), 1);
        // The signal carries the row's index, which the page hands back when the edit is
        // completed.
        QCOMPARE(sheet.first().first().toInt(), index);
        QTEST(ctrl->upgradeValueController()->text(), "upgrade");
        QTEST(ctrl->editDefault(), "fixed");
        QCOMPARE(ctrl->upgradeTimeController()->text(), QStringLiteral("12"));
        QCOMPARE(ctrl->accumValueController()->text(), QStringLiteral("10,000"));
        QCOMPARE(ctrl->redeemValueController()->text(), QStringLiteral("1,000"));
    }

    // Completing an edit writes the inputs into the row, ticks it and sets `checkLocal`. The
    // diamond card starts unticked, so both flags are seen to change.
    void completedEditIsTickedAndMarkedUntilAReload() {
        auto* ctrl = loadedPolicy(policyReply(policyRules()));
        ctrl->openEditSheet(3);
        ctrl->upgradeValueController()->setText(QStringLiteral("2,000,000"));
        // An emptied accumulation value is allowed and saved as none. An empty upgrade value is
        // refused, as a later test shows.
        ctrl->accumValueController()->setText(QString());
        ctrl->upgradeTimeController()->setText(QStringLiteral("6"));
        QVERIFY(ctrl->completeEdit(3));
        const TagCondition edited = ctrl->rows().at(3);
        QVERIFY(edited.checked && edited.checkLocal);
        QCOMPARE(edited.upgradeValue, std::optional<qint64>(2000000));
        QVERIFY(!edited.accumValue);
        QCOMPARE(edited.redeemValue, std::optional<qint64>(1000));
        QCOMPARE(edited.upgradeTime, std::optional<double>(6));
        // Fields without an input in the sheet pass through the edit unchanged.
        QCOMPARE(edited.desc, std::optional<QString>(QStringLiteral("kept")));
        QCOMPARE(edited.cardName, std::optional<QString>(QStringLiteral("Thẻ kim cương")));
        // The policy record keeps the server's rule; only the rows change.
        QVERIFY(!ctrl->tagPolicyResponse().conditions.at(3).checked);
        ctrl->refresh();
        // The reload replaces the rows with the server's rules, so an edit that was not saved
        // loses its tick and its mark.
        QTRY_VERIFY(!ctrl->rows().at(3).checked && !ctrl->rows().at(3).checkLocal);
    }

    // Completing the sheet without typing turns the null of the default card into 0 and sets its
    // `checked` flag, so from then on the row counts as a ticked one.
    void defaultCardSavesZero() {
        auto* ctrl = loadedPolicy(policyReply(policyRules()));
        ctrl->openEditSheet(0);
        QVERIFY(ctrl->completeEdit(0));
        QCOMPARE(ctrl->rows().at(0).upgradeValue, std::optional<qint64>(0));
        QVERIFY(ctrl->rows().at(0).checked);
    }

    void emptyUpgradeValueKeepsTheSheet() {
        auto* ctrl = loadedPolicy(policyReply(policyRules()));
        ctrl->openEditSheet(1);
        ctrl->upgradeValueController()->setText(QString());
        QVERIFY(!ctrl->completeEdit(1));
        // The message is the field's label followed by a shared "is empty" text, which is why the
        // test joins two translations.
        QCOMPARE(ctrl->upgradeValueError(),
                 kmt::tr("tag_listOfApplyCard_upgradeValue") + kmt::tr("bills_errorEmpty"));
        // A refused edit writes nothing: neither the value nor the mark of the row changes.
        QCOMPARE(ctrl->rows().at(1).upgradeValue, std::optional<qint64>(1000000));
        QVERIFY(!ctrl->rows().at(1).checkLocal);
        // The next opening starts without the message.
        ctrl->openEditSheet(2);
        QCOMPARE(ctrl->upgradeValueError(), QString());
    }

    // The three values go out as 64-bit whole numbers read from their digits: one that does not
    // fit is refused under its input and the row keeps its rule; one that fits goes out exactly.
    void valuesGoOutExactOrNotAtAll_data() {
        // The largest 64-bit value is 9,223,372,036,854,775,807. The 20-digit number lies above it
        // and must be refused. The 17-digit one fits but is larger than 2^53, so a detour through
        // a double would turn its final 7 into an 8; it shows that the digits are read directly.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("value");
        const QString twenty = QStringLiteral("12,345,678,901,234,567,890");
        QTest::newRow("20-digit upgrade value") << "upgrade" << twenty << std::optional<qint64>();
        QTest::newRow("20-digit accumulation") << "accum" << twenty << std::optional<qint64>();
        QTest::newRow("20-digit redeem value") << "redeem" << twenty << std::optional<qint64>();
        QTest::newRow("17-digit accumulation exact")
            << "accum"
            << "12,345,678,901,234,567" << std::optional<qint64>(12345678901234567);
        QTest::newRow("largest redeem value")
            << "redeem"
            << "9,223,372,036,854,775,807" << std::optional<qint64>(std::numeric_limits<qint64>::max());
    }
    void valuesGoOutExactOrNotAtAll() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, value);
        auto* ctrl = loadedPolicy(policyReply(policyRules()));
        ctrl->openEditSheet(1);
        // `field` picks the input, and the same choice is repeated below for its error text and
        // for the row's value.
        TextEditingController* input = field == u"upgrade" ? ctrl->upgradeValueController()
                                       : field == u"accum" ? ctrl->accumValueController()
                                                           : ctrl->redeemValueController();
        input->setText(text);
        const QString error = field == u"upgrade" ? ctrl->upgradeValueError()
                              : field == u"accum" ? ctrl->accumValueError()
                                                  : ctrl->redeemValueError();
        // Typing alone brings no message; the size is checked when the edit is completed.
        QVERIFY(error.isEmpty());
        const bool taken = ctrl->completeEdit(1);
        // The edit must be accepted exactly when the data row names a value.
        QCOMPARE(taken, bool(value));
        const QString shown = field == u"upgrade" ? ctrl->upgradeValueError()
                              : field == u"accum" ? ctrl->accumValueError()
                                                  : ctrl->redeemValueError();
        const TagCondition row = ctrl->rows().at(1);
        const std::optional<qint64> kept = field == u"upgrade" ? row.upgradeValue
                                           : field == u"accum" ? row.accumValue
                                                               : row.redeemValue;
        if (!value) {
            QVERIFY(shown.endsWith(
                kmt::tr("productDetail_errorAboveCap",
                        {{QStringLiteral("max"), QStringLiteral("9,223,372,036,854,775,807")}})));
            QVERIFY(!row.checkLocal);
            // The row still has the values of the sample rule: 1000000, 10000 and 1000.
            QCOMPARE(kept, field == u"upgrade" ? std::optional<qint64>(1000000)
                           : field == u"accum" ? std::optional<qint64>(10000)
                                               : std::optional<qint64>(1000));
            // The refused cases end here, as nothing was taken that could be saved.
            return;
        }
        QVERIFY(shown.isEmpty());
        QCOMPARE(kept, value);
        app->server.on("PUT", kPolicyPut, FakeReply::json(200, policySaid(true, "Đã lưu")));
        ctrl->updateAllTagPolicy();
        QTRY_COMPARE(app->server.requestsTo("PUT", kPolicyPut).size(), 1);
        // The raw bytes are searched so that the digits are compared as they were sent. The comma
        // at the end makes the match cover the whole number: without it, 123 would also be found
        // in 1234. No upgrade value gets this far, because its one data row is a refused one.
        const QByteArray sent =
            (field == u"accum" ? "\"accumValue\":" : "\"redeemValue\":") + QByteArray::number(*value) + ',';
        QVERIFY2(app->server.requestsTo("PUT", kPolicyPut).first().body.contains(sent),
                 app->server.requestsTo("PUT", kPolicyPut).first().body.constData());
    }

    // The card id decides which rows an edit reaches, not the index alone. Card 72 stands at
    // indexes 1 and 4 here, and an edit opened on the first must change both, while its neighbour
    // at index 2 keeps its value.
    void editReplacesEveryRowOfTheCard() {
        QJsonArray rules = policyRules();
        rules.append(rule(72, "Thẻ bạc", 3000000, false));
        auto* ctrl = loadedPolicy(policyReply(rules));
        ctrl->openEditSheet(1);
        ctrl->upgradeValueController()->setText(QStringLiteral("2,500,000"));
        QVERIFY(ctrl->completeEdit(1));
        for (int i : {1, 4}) {
            QCOMPARE(ctrl->rows().at(i).upgradeValue, std::optional<qint64>(2500000));
            QVERIFY(ctrl->rows().at(i).checkLocal);
        }
        QCOMPARE(ctrl->rows().at(2).upgradeValue, std::optional<qint64>(5000000));
    }

    // The gold card comes ticked, so two calls take the tick away and bring it back.
    void tickToggles() {
        auto* ctrl = loadedPolicy(policyReply(policyRules()));
        ctrl->updateTagPolicy(2);
        QVERIFY(!ctrl->rows().at(2).checked);
        ctrl->updateTagPolicy(2);
        QVERIFY(ctrl->rows().at(2).checked);
        // The default card's tick is fixed on.
        ctrl->updateTagPolicy(0);
        // `ticked()` is what is drawn and is true for the default card, although its `checked`
        // flag stays false. The save goes by the flag, so the two must not be mixed up.
        QVERIFY(ctrl->rows().at(0).ticked());
        QVERIFY(!ctrl->rows().at(0).checked);
    }

    // ---- basis ----

    void basisBeforeAnyLoadAndAfterAChoice() {
        // Made directly and never started, so no load is sent and the initial values can be read.
        TagPolicyCtrlImp fresh(app->services(false), &app->clock);
        QCOMPARE(fresh.upgradeType(), 0);
        QCOMPARE(fresh.upgradeTypeLabel(), QStringLiteral("tag_policyRank_totalDeposit"));
        QCOMPARE(fresh.tagPolicyResponse().id, std::optional<qint64>(0));
        // Before any load the apply date is the clock's now.
        QCOMPARE(fresh.dateApply(), app->clock.now());
        QSignalSpy sheet(&fresh, &TagPolicyCtrl::policySheetRequested);
        fresh.changePolicy();
        // The request for the sheet carries the current basis, 0 here, so the page can mark the
        // choice.
        QCOMPARE(sheet.size(), 1);
        QCOMPARE(sheet.first().first().toInt(), 0);
        QSignalSpy changed(&fresh, &TagPolicyCtrl::tagPolicyResponseChanged);
        fresh.setUpgradeType(2);
        // The choice is written into the policy record at once, with one change signal, and does
        // not wait for a save.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(fresh.tagPolicyResponse().upgradeType, std::optional<int>(2));
    }

    // ---- save ----

    void saveSendsTheTickedRowsAndReloads() {
        // Basis 0 is sent by the server here and has to go back as 0, even though its label reads
        // as the total deposit.
        auto* ctrl = loadedPolicy(policyReply(policyRules(), "2024-05-01", 0));
        ctrl->updateTagPolicy(2); // gold unticked
        ctrl->updateTagPolicy(3); // diamond ticked
        // The time of day is given to show that it is dropped: the body ends with the bare date,
        // "2024-07-01".
        ctrl->pickDateApply(QDateTime(QDate(2024, 7, 1), QTime(15, 45)));
        app->server.on("PUT", kPolicyPut, FakeReply::json(200, policySaid(true, "Đã lưu")));
        ctrl->updateAllTagPolicy();
        // The first GET was the initial load, so a second one means that the save was accepted and
        // the reload has begun.
        QTRY_COMPARE(app->server.requestsTo("GET", kPolicyGet).size(), 2);
        const QList<test::RecordedRequest> puts = app->server.requestsTo("PUT", kPolicyPut);
        QCOMPARE(puts.size(), 1);
        const QJsonObject body = puts.first().jsonBody();
        QCOMPARE(QJsonDocument(body).object().keys().size(), 5);
        // The start and end of the raw body are checked because the order of the keys is lost once
        // it is parsed into a QJsonObject.
        QVERIFY(
            puts.first().body.startsWith("{\"comId\":2001,\"id\":501,\"upgradeType\":0,\"conditions\":["));
        // Cards 72 and 73 came ticked. With gold taken off and diamond put on, 72 and 74 are left.
        QVERIFY(puts.first().body.endsWith(",\"fromDate\":\"2024-07-01\"}"));
        // The default card's row, drawn with its fixed tick but sent unchecked, stays out.
        QCOMPARE(cardIdsOf(body.value("conditions").toArray()), (QList<qint64>{72, 74}));
        for (const QJsonValue& v : body.value("conditions").toArray())
            QVERIFY(v.toObject().value("checked").toBool());
        const auto snacks = app->feedback.callsOf(QStringLiteral("snackBar"));
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().text, QStringLiteral("Đã lưu"));
        QCOMPARE(snacks.first().isSuccess, std::optional<bool>(true));
        // The reload gives the server's rows back.
        QTRY_VERIFY(ctrl->rows().at(2).checked);
        // The save has ended, so the next one is not held back.
        QVERIFY(!ctrl->saving());
    }

    // Each rule is sent unticked and none is a default card, so there is nothing to save but the
    // policy itself.
    void saveWithoutTicksSendsNoRules() {
        QJsonArray rules;
        for (const QJsonValue& v : policyRules()) {
            QJsonObject r = v.toObject();
            r.insert("checked", false);
            r.insert("isDefault", false);
            rules.append(r);
        }
        auto* ctrl = loadedPolicy(policyReply(rules));
        app->server.on("PUT", kPolicyPut, FakeReply::json(200, policySaid(true, "")));
        ctrl->updateAllTagPolicy();
        QTRY_COMPARE(app->server.requestsTo("GET", kPolicyGet).size(), 2);
        const QJsonObject body = app->server.requestsTo("PUT", kPolicyPut).first().jsonBody();
        // The key must still be there with an empty array; leaving it out or sending null would be
        // another message to the server.
        QVERIFY(body.value("conditions").isArray());
        QVERIFY(body.value("conditions").toArray().isEmpty());
        // No message: no snack bar.
        QTest::qWait(50);
        QCOMPARE(policySnackBars(), 0);
    }

    // A refusal must not cost the user any work: the edited diamond card keeps tick and mark, and
    // the gold card stays unticked.
    void refusedSaveKeepsTicksAndMarks() {
        auto* ctrl = loadedPolicy(policyReply(policyRules()));
        ctrl->openEditSheet(3);
        QVERIFY(ctrl->completeEdit(3));
        ctrl->updateTagPolicy(2);
        app->server.on("PUT", kPolicyPut, FakeReply::json(400, policySaid(false, "Thẻ không thuộc công ty")));
        ctrl->updateAllTagPolicy();
        QTRY_COMPARE(policySnackBars(), 1);
        const auto snack = app->feedback.callsOf(QStringLiteral("snackBar")).first();
        QCOMPARE(snack.text, QStringLiteral("Thẻ không thuộc công ty"));
        QCOMPARE(snack.isSuccess, std::optional<bool>(false));
        // One GET in total, the initial load. A reload after the refusal would have replaced the
        // rows and lost the edits.
        QCOMPARE(app->server.requestsTo("GET", kPolicyGet).size(), 1);
        QVERIFY(ctrl->rows().at(3).checkLocal && ctrl->rows().at(3).checked);
        QVERIFY(!ctrl->rows().at(2).checked);
        QVERIFY(!ctrl->saving());
    }

    void oneSaveAtATime() {
        auto* ctrl = loadedPolicy(policyReply(policyRules()));
        // The 300 ms delay keeps the first save under way while the second is tried.
        app->server.on("PUT", kPolicyPut, FakeReply::json(200, policySaid(true, "Đã lưu"), 300));
        ctrl->updateAllTagPolicy();
        // The flag is set within the call itself, before any answer, so a second tap right after
        // the first already meets it.
        QVERIFY(ctrl->saving());
        ctrl->updateAllTagPolicy();
        QTRY_VERIFY(!ctrl->saving());
        // The second call was dropped, not queued: after the first has finished there is still a
        // single PUT.
        QCOMPARE(app->server.requestsTo("PUT", kPolicyPut).size(), 1);
    }

    void noSaveBeforeALoadSucceeded() {
        // Before it the body would carry id 0, basis 0 and no rules: the company's policy wiped.
        app->server.on("GET", kPolicyGet, FakeReply::json(400, policySaid(false, "Lỗi")));
        app->server.on("PUT", kPolicyPut, FakeReply::json(200, policySaid(true, "Đã lưu")));
        auto* ctrl = app->start(new TagPolicyCtrlImp(app->services(false), &app->clock));
        // The snack bar marks the end of the failed load; only after it does the check of `loaded`
        // mean anything.
        QTRY_COMPARE(policySnackBars(), 1);
        QVERIFY(!ctrl->loaded());
        ctrl->updateAllTagPolicy();
        // A short wait gives a request that was wrongly sent the time to be recorded.
        QTest::qWait(50);
        QVERIFY(app->server.requestsTo("PUT", kPolicyPut).isEmpty());
    }

    // Before any load succeeded the update button still answers as the gate does: offline the
    // no-connection dialog, without the right the error popup; nothing is sent either way.
    void theGateAnswersBeforeALoadSucceeded_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("told");
        QTest::newRow("offline") << false << true << "noInternet";
        QTest::newRow("without the right") << true << false << "errorMessage";
    }
    // The controller is started while online and with the full rights of `init`, and its load is
    // refused. The connection or the right is taken away afterwards, so that what is told comes
    // from the update button and not from the load.
    void theGateAnswersBeforeALoadSucceeded() {
        QFETCH(bool, online);
        QFETCH(bool, granted);
        QFETCH(QString, told);
        app->server.on("GET", kPolicyGet, FakeReply::json(400, policySaid(false, "Lỗi")));
        app->server.on("PUT", kPolicyPut, FakeReply::json(200, policySaid(true, "Đã lưu")));
        auto* ctrl = app->start(new TagPolicyCtrlImp(app->services(false), &app->clock));
        QTRY_COMPARE(policySnackBars(), 1);
        QVERIFY(!ctrl->loaded());
        QStringList codes = Permission::knownCodes();
        if (!granted)
            codes.removeAll(QStringLiteral("1102"));
        // The rights are granted anew from the shortened list, which in the second row lacks the
        // code that the save asks for.
        app->permission.grantFromLogin(codes);
        if (!online) {
            // Changing the link is not enough: connectivity has to check it once, and the check is
            // awaited before the button is used.
            app->link.set(false);
            test::await(app->connectivity.checkConnect(false));
        }
        ctrl->updateAllTagPolicy();
        QTest::qWait(50);
        // The failed load was told in a snack bar, which is another kind, so it does not count
        // here.
        QCOMPARE(app->feedback.callsOf(told).size(), 1);
        QVERIFY(app->server.requestsTo("PUT", kPolicyPut).isEmpty());
    }

    // ---- the gate, "1102" ----

    void gateStopsEditAndSave_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("told");
        QTest::newRow("offline") << false << true << "noInternet";
        QTest::newRow("without the right") << true << false << "errorMessage";
    }
    // After a good load both the edit sheet and the save are tried, and each must be stopped by
    // the same gate.
    void gateStopsEditAndSave() {
        QFETCH(bool, online);
        QFETCH(bool, granted);
        QFETCH(QString, told);
        auto* ctrl = loadedPolicy(policyReply(policyRules()));
        QStringList codes = Permission::knownCodes();
        if (!granted)
            codes.removeAll(QStringLiteral("1102"));
        app->permission.grantFromLogin(codes);
        if (!online) {
            app->link.set(false);
            test::await(app->connectivity.checkConnect(false));
        }
        // Makes sure that the case is set up as its row says before anything is tried.
        QCOMPARE(app->connectivity.isOffline(), !online);
        app->server.on("PUT", kPolicyPut, FakeReply::json(200, policySaid(true, "Đã lưu")));
        QSignalSpy sheet(ctrl, &TagPolicyCtrl::editSheetRequested);
        ctrl->openEditSheet(1);
        ctrl->updateAllTagPolicy();
        QTest::qWait(50);
        QCOMPARE(sheet.size(), 0);
        // Two calls, one for the sheet and one for the save: each attempt is answered on its own.
        QCOMPARE(app->feedback.callsOf(told).size(), 2);
        QVERIFY(app->server.requestsTo("PUT", kPolicyPut).isEmpty());
        // The tick is no edit: it passes no gate.
        ctrl->updateTagPolicy(3);
        QVERIFY(ctrl->rows().at(3).checked);
    }

    // ---- the management page ----

    void managementPageMakesThePolicyAndReloadsItOnThePhoneTab() {
        app->appInfor.listDisplayConfig.clear();
        DisplayConfigModel dst;
        dst.code = "DST";
        dst.active = true;
        dst.position = 1;
        // Copied from the card entry, so it is active too; only code and position are changed.
        DisplayConfigModel cst = dst;
        cst.code = "CST";
        cst.position = 2;
        app->appInfor.listDisplayConfig = {dst, cst};
        app->appInfor.convertListDisplayConfigToMap();
        // The management page loads its cards as well. An empty list is enough, since this test
        // looks only at the policy.
        app->server.on("GET", QStringLiteral("/api/client/page/card/get-all/"),
                       FakeReply::json(200, test::accepted(QJsonArray{})));
        app->server.on("GET", kPolicyGet, FakeReply::json(200, policyReply(policyRules())));
        auto* manage = app->start(new TagManageCtrlImp(app->services(false)));
        QVERIFY(manage->tagPolicyCtrl());
        // The registry must give the same controller that the management page holds, so that the
        // policy page and the tabs work on one state.
        QCOMPARE(app->registry.find<TagPolicyCtrl>(), manage->tagPolicyCtrl());
        // Loaded at once, whichever tab shows first.
        QTRY_VERIFY(manage->tagPolicyCtrl()->loaded());
        // The untick is a marker that the server does not know of. If the tick is back after the
        // change of tab, the rows were really loaded again.
        manage->tagPolicyCtrl()->updateTagPolicy(2);
        manage->onChangeTab(1);
        // The first load came with the start, the second with the policy tab.
        QTRY_COMPARE(app->server.requestsTo("GET", kPolicyGet).size(), 2);
        QTRY_VERIFY(manage->tagPolicyCtrl()->rows().at(2).checked);
        // The card tab reloads nothing of the policy.
        manage->onChangeTab(0);
        QTest::qWait(50);
        // Still two: going back to the card tab sent no further load of the policy.
        QCOMPARE(app->server.requestsTo("GET", kPolicyGet).size(), 2);
    }
};

// Each test program has its own `main`, so the policy tests run apart from the page tests and
// share nothing with them.
QTEST_MAIN(TestTagPolicy)
#include "tst_tag_policy.moc"
