// The rank-policy pages in both layouts with a loaded controller: the rows with their ticks,
// tints and values, the edit sheet typed into key by key, the basis row and sheet (phones), the
// side panel (tablets), the apply date and the update.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_tag/feat/tag_policy/controller/tag_policy_ctrl.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace kmt::tag;
using kmt::test::FakeReply;

namespace {

// Both paths are used to register a fake reply and, in routePagesBuild, to count the requests
// made. Sharing the constants keeps the registered route and the counted route the same.
const QString kPolicyPagesGet = QStringLiteral("/api/client/page/card-policy/get-all");
const QString kPolicyPagesPut = QStringLiteral("/api/client/page/card-policy/update");

// Builds one rule as the server sends it. The upgrade value is a QJsonValue so that a rule can
// carry null, which the page treats differently from a number. The accumulation value is 10000 in
// each rule, which the edit sheet test reads back as "10,000". checkLocal starts false, so a later
// true can only come from an edit.
QJsonObject pageRule(qint64 cardId, const QString& name, const QJsonValue& upgradeValue, bool checked,
                     bool isDefault = false) {
    return {{"cardId", cardId},
            {"cardName", name},
            {"accumValue", 10000},
            {"redeemValue", 1000},
            {"upgradeValue", upgradeValue},
            {"desc", QJsonValue::Null},
            {"upgradeTime", 12},
            {"checked", checked},
            {"checkLocal", false},
            {"isDefault", isDefault}};
}

// Wraps the rules in a successful reply. The tests rely on two fixed values: upgradeType 1 is the
// basis the sheet starts from, and the date 2024-05-01 lies before the clock set in startPolicy,
// so it counts as past.
QJsonObject pagePolicy(const QJsonArray& rules) {
    return kmt::test::accepted(QJsonObject{
        {"comId", 2001}, {"id", 501}, {"upgradeType", 1}, {"conditions", rules}, {"fromDate", "2024-05-01"}});
}

// The order matters, because the tests address rows by position: "policyRow_1" is card 72. Row 0
// is the default card, unticked and without a value; rows 1 and 2 are ticked with values; row 3 is
// unticked, without a value and not the default.
QJsonArray pageRules() {
    return {pageRule(71, "Thẻ thường", QJsonValue::Null, false, true), pageRule(72, "Thẻ bạc", 1000000, true),
            pageRule(73, "Thẻ vàng", 5000000, true), pageRule(74, "Thẻ kim cương", QJsonValue::Null, false)};
}

QUrl policyPage(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Tag/feat/tag_policy/ui/") + QLatin1String(file));
}

// A missing item reads as an empty string, so a comparison with a real text fails with a message
// instead of dereferencing null.
QString policyText(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

// Visibility here includes the item's parents. A missing item counts as not shown, so a negated
// check passes both when the item is hidden and when it was never created.
bool policyShown(QQuickItem* item) {
    return item && item->isVisible();
}

} // namespace

// Each test builds its own PageFixture, so clock, server replies and controller state never pass
// from one test to the next.
class TestTagPolicyPages : public QObject {
    Q_OBJECT

    // A loaded controller on the fixture's fixed clock.
    TagPolicyCtrlImp* startPolicy(kmt::test::PageFixture& app, bool tablet,
                                  const QJsonArray& rules = pageRules()) {
        // Set before the controller exists. The time stands still until a test advances it, which
        // makes exact comparisons with now() possible.
        app.clock.setNow(QDateTime(QDate(2024, 6, 10), QTime(9, 30)));
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        // The company id matches the comId in pagePolicy, and it is stored before the controller
        // starts.
        kmt::test::await(app.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
        // The reply has to be registered before start, since nothing later in this helper asks for
        // the load; it only waits for the result.
        app.server.on("GET", kPolicyPagesGet, FakeReply::json(200, pagePolicy(rules)));
        auto* ctrl = app.start(new TagPolicyCtrlImp(app.services(tablet), &app.clock));
        // QTRY_VERIFY leaves its function with a plain return on failure, which would not compile
        // in a function returning a pointer, hence the lambda. A timeout is recorded as a failure
        // but returns only from the lambda, so the caller still gets the controller.
        [&] { QTRY_VERIFY(ctrl->loaded()); }();
        return ctrl;
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // Installed once before the first test, because the pages and the expected texts from
        // kmt::tr both depend on the translations.
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }

    void policyPageShowsTheRules_data() { kmt::test::layouts(); }
    void policyPageShowsTheRules() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        auto* ctrl = startPolicy(app, tablet);
        QVERIFY2(app.show(policyPage("TagPolicy.qml"), ctrl, tablet, {{"tablet", tablet}}),
                 qPrintable(app.problems().join(u'\n')));
        // Waits for the last of the four rows, as the plain find calls that follow do not wait.
        QTRY_VERIFY(app.find("policyRowName_3"));
        QCOMPARE(policyText(app.find("policyRowName_1")), QStringLiteral("Thẻ bạc"));
        QCOMPARE(policyText(app.find("policyRowValue_1")), QStringLiteral("1,000,000"));
        // The default card shows its value line at 0 and a fixed tick; a rule without a value
        // shows no line.
        QVERIFY(policyShown(app.find("policyRowValue_0")));
        QCOMPARE(policyText(app.find("policyRowValue_0")), QStringLiteral("0"));
        QVERIFY(!policyShown(app.find("policyRowValue_3")));
        // Row 0 was sent with checked false and still shows the filled icon, because it is the
        // default card. Row 3 has the same flag without being the default and shows the blank one.
        QCOMPARE(app.find("policyRowTick_0")->property("name").toString(), QStringLiteral("check_box"));
        QCOMPARE(app.find("policyRowTick_3")->property("name").toString(),
                 QStringLiteral("check_box_outline_blank"));
        QCOMPARE(policyText(app.find("policyGuideline")), kmt::tr("tag_guideLine"));
        QCOMPARE(policyText(app.find("policyApplyDateText")), QStringLiteral("01/05/2024"));
        // On tablets this holds whether the row is hidden or absent.
        QCOMPARE(policyShown(app.find("policyBasisRow")), !tablet);
        if (!tablet)
            QCOMPARE(policyText(app.find("policyBasisLabel")), kmt::tr("tag_policyRank_totalTarget"));
        else
            QCOMPARE(policyText(app.find("appBarTitle")), kmt::tr("tag_policy"));
        KMT_SCREENSHOT(app,
                       tablet ? QStringLiteral("tag_policy_tablet") : QStringLiteral("tag_policy_phone"));

        // The tick follows the controller at once; the default card's ignores taps.
        KMT_CLICK(app, "policyRowTick_3");
        QTRY_VERIFY(ctrl->rows().at(3).checked);
        QTRY_COMPARE(app.find("policyRowTick_3")->property("name").toString(), QStringLiteral("check_box"));
        // Created after the tap on row 3, so it counts only what the tap on the default card's
        // tick causes.
        QSignalSpy edits(ctrl, &TagPolicyCtrl::editSheetRequested);
        KMT_CLICK(app, "policyRowTick_0");
        // A signal that must not come cannot be waited for, so a short fixed wait gives a late one
        // time to arrive before the count is checked.
        QTest::qWait(50);
        QVERIFY(!ctrl->rows().at(0).checked);
        QCOMPARE(edits.size(), 0);

        // The apply date: a past date moves to now and the picker opens.
        KMT_CLICK(app, "policyApplyDate");
        // The policy's date, 1 May 2024, is earlier than the clock's 10 June 2024 09:30, so the
        // tap replaces it. The comparison is exact because the fake clock does not run.
        QTRY_COMPARE(ctrl->dateApply(), app.clock.now());
        QVERIFY2(app.waitForItem("policyDatePicker"), qPrintable(app.problems().join(u'\n')));
        QTRY_COMPARE(policyText(app.find("policyApplyDateText")), QStringLiteral("10/06/2024"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void emptyPolicySaysSo_data() { kmt::test::layouts(); }
    void emptyPolicySaysSo() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        // The empty array is still a successful load, since startPolicy waits for loaded(). The
        // text checked below therefore belongs to an empty policy, not to a failed request.
        auto* ctrl = startPolicy(app, tablet, {});
        QVERIFY2(app.show(policyPage("TagPolicy.qml"), ctrl, tablet, {{"tablet", tablet}}),
                 qPrintable(app.problems().join(u'\n')));
        KMT_WAIT_FOR_ITEM(app, "policyEmpty");
        QCOMPARE(policyText(app.find("policyEmpty")), kmt::tr("tag_policyIsEmpty"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void editSheetTypedKeyByKey_data() {
        // Adds only the layout column, leaving room for the three below. Each row must then stream
        // its values in the order typed, shown, stored.
        kmt::test::layoutColumns();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The column type must match both the fetched type and the streamed values exactly, which
        // is why the numbers are wrapped in qint64.
        QTest::addColumn<qint64>("stored");
        kmt::test::layoutRow(false, "million") << "1000000"
                                               << "1,000,000" << qint64(1000000);
        kmt::test::layoutRow(true, "million") << "1000000"
                                              << "1,000,000" << qint64(1000000);
        // A typed comma becomes a decimal point, so "12,5" shows as "12.5", and the stored whole
        // number drops the fraction, giving 12. In the rows above, the commas are grouping added
        // while typing.
        kmt::test::layoutRow(false, "comma as point") << "12,5"
                                                      << "12.5" << qint64(12);
    }
    void editSheetTypedKeyByKey() {
        QFETCH(bool, tablet);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(qint64, stored);
        kmt::test::PageFixture app;
        auto* ctrl = startPolicy(app, tablet);
        QVERIFY2(app.show(policyPage("TagPolicy.qml"), ctrl, tablet, {{"tablet", tablet}}),
                 qPrintable(app.problems().join(u'\n')));
        KMT_WAIT_FOR_ITEM(app, "policyRow_1");
        // A tap on the name opens the sheet, while a tap on the tick only toggles the row.
        KMT_CLICK(app, "policyRowName_1");
        KMT_WAIT_FOR_ITEM(app, "policyEditSheet");
        QCOMPARE(policyText(app.find("policyEditName")), QStringLiteral("Thẻ bạc"));
        QCOMPARE(policyText(app.find("policyUpgradeValue_input_field")), QStringLiteral("1,000,000"));
        QCOMPARE(policyText(app.find("policyAccumLine")), QStringLiteral("10,000") + kmt::tr("product_vnd") +
                                                              QStringLiteral(" = ") +
                                                              kmt::tr("tag_onePoint"));
        // Emptied first so that the typed keys do not join the loaded "10,000". An empty value
        // also hides the line that explains the rate.
        ctrl->accumValueController()->setText(QString());
        QTRY_VERIFY(!policyShown(app.find("policyAccumLine")));
        KMT_TYPE_TEXT(app, "policyAccumValue_input_field", typed);
        QTRY_COMPARE(policyText(app.find("policyAccumValue_input_field")), shown);
        // The field and the controller must hold the same formatted text, because the reformatting
        // happens while keys are still arriving.
        QCOMPARE(ctrl->accumValueController()->text(), shown);
        QVERIFY(policyShown(app.find("policyAccumLine")));
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("tag_policy_edit_tablet")
                                   : QStringLiteral("tag_policy_edit_phone"));
        KMT_CLICK(app, "policyComplete");
        KMT_WAIT_FOR_ITEM_GONE(app, "policyEditSheet");
        // Checked only after the sheet has gone, when the edit has been taken over. Comparing
        // optionals makes an unset value fail instead of being read.
        QCOMPARE(ctrl->rows().at(1).accumValue, std::optional<qint64>(stored));
        // The edited row is tinted and ticked.
        QVERIFY(ctrl->rows().at(1).checkLocal);
        QTRY_COMPARE(app.find("policyRow_1")->property("color").value<QColor>(),
                     kmt::AppColors::lightColor());
        KMT_VERIFY_QML_CLEAN(app);
    }

    void emptyUpgradeValueKeepsTheSheetOpen() {
        kmt::test::PageFixture app;
        auto* ctrl = startPolicy(app, false);
        QVERIFY2(app.show(policyPage("TagPolicy.qml"), ctrl, false), qPrintable(app.problems().join(u'\n')));
        KMT_WAIT_FOR_ITEM(app, "policyRow_2");
        KMT_CLICK(app, "policyRowName_2");
        KMT_WAIT_FOR_ITEM(app, "policyEditSheet");
        // Row 2 was loaded with 5,000,000, so the field has to be cleared to reach the empty case.
        ctrl->upgradeValueController()->setText(QString());
        KMT_CLICK(app, "policyComplete");
        QTRY_VERIFY(policyShown(app.find("policyUpgradeValue_input_error")));
        QCOMPARE(policyText(app.find("policyUpgradeValue_input_error")),
                 kmt::tr("tag_listOfApplyCard_upgradeValue") + kmt::tr("bills_errorEmpty"));
        QVERIFY(policyShown(app.find("policyEditSheet")));
        // The refused edit must leave the row unmarked as well as the sheet open.
        QVERIFY(!ctrl->rows().at(2).checkLocal);
        KMT_VERIFY_QML_CLEAN(app);
    }

    void phoneBasisSheetTakesOnlyAConfirmedChoice() {
        kmt::test::PageFixture app;
        auto* ctrl = startPolicy(app, false);
        QVERIFY2(app.show(policyPage("TagPolicy.qml"), ctrl, false), qPrintable(app.problems().join(u'\n')));
        // Counts over the whole test: 1 after the first tap, still 1 after the dropped one, and 2
        // once the clock has moved on.
        QSignalSpy asked(ctrl, &TagPolicyCtrl::policySheetRequested);
        KMT_WAIT_FOR_ITEM(app, "policyBasisRow");
        KMT_CLICK(app, "policyBasisRow");
        KMT_WAIT_FOR_ITEM(app, "policyBasisSheet");
        QVERIFY(app.find("policyBasis_1")->property("selected").toBool());
        KMT_CLICK(app, "sheetCloseButton");
        KMT_WAIT_FOR_ITEM_GONE(app, "policyBasisSheet");
        // A second tap within two seconds is dropped.
        KMT_CLICK(app, "policyBasisRow");
        QTest::qWait(50);
        QCOMPARE(asked.size(), 1);
        // The two-second limit is measured on the fake clock, so moving it by 2100 ms ends the
        // limit without a real wait. Until here both taps happened at the same fake instant.
        app.clock.advance(2100);
        KMT_CLICK(app, "policyBasisRow");
        KMT_WAIT_FOR_ITEM(app, "policyBasisSheet");
        QCOMPARE(asked.size(), 2);
        KMT_CLICK(app, "policyBasis_2");
        // The choice is marked inside the sheet only; the controller keeps basis 1 until the
        // confirm button is pressed.
        QTRY_VERIFY(app.find("policyBasis_2")->property("selected").toBool());
        QVERIFY(!app.find("policyBasis_1")->property("selected").toBool());
        // Closed without the button: nothing changes.
        KMT_CLICK(app, "sheetCloseButton");
        KMT_WAIT_FOR_ITEM_GONE(app, "policyBasisSheet");
        QCOMPARE(ctrl->upgradeType(), 1);
        QCOMPARE(policyText(app.find("policyBasisLabel")), kmt::tr("tag_policyRank_totalTarget"));
        // The reopening tap above started a new two-second limit, so the clock must move again.
        app.clock.advance(2100);
        KMT_CLICK(app, "policyBasisRow");
        KMT_WAIT_FOR_ITEM(app, "policyBasisSheet");
        // The sheet starts again at the policy's basis.
        QTRY_VERIFY(app.find("policyBasis_1")->property("selected").toBool());
        KMT_CLICK(app, "policyBasis_2");
        KMT_CLICK(app, "policyBasisChoiceConfirmButton");
        KMT_WAIT_FOR_ITEM_GONE(app, "policyBasisSheet");
        QCOMPARE(ctrl->upgradeType(), 2);
        QTRY_COMPARE(policyText(app.find("policyBasisLabel")), kmt::tr("tag_policyRank_totalDeposit"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void sidePanelSetsTheBasisOnEveryTap() {
        kmt::test::PageFixture app;
        auto* ctrl = startPolicy(app, true);
        QVERIFY2(app.show(policyPage("ChoosePolicyWindow.qml"), ctrl, true),
                 qPrintable(app.problems().join(u'\n')));
        KMT_WAIT_FOR_ITEM(app, "policyBasis_2");
        // The button exists in the panel but stays hidden, because a tap there takes effect
        // without confirmation.
        QVERIFY(!app.find("policyPanelChoiceConfirm")->isVisible());
        KMT_CLICK(app, "policyBasis_2");
        QTRY_COMPARE(ctrl->upgradeType(), 2);
        KMT_CLICK(app, "policyBasis_1");
        // Going back to 1 shows that a later tap also sets the basis, not just the first.
        QTRY_COMPARE(ctrl->upgradeType(), 1);
        QCOMPARE(policyText(app.find("appBarTitle")), kmt::tr("tag_policyRank_title"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Before a load succeeded the update button is there to press (the controller answers it).
    void theUpdateButtonAnswersBeforeALoad_data() { kmt::test::layouts(); }
    void theUpdateButtonAnswersBeforeALoad() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        // startPolicy cannot be used here, as it waits for a load that succeeds; its setup is
        // repeated with a refused reply.
        app.permission.grantFromLogin(kmt::Permission::knownCodes());
        kmt::test::await(app.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
        app.server.on("GET", kPolicyPagesGet, FakeReply::json(400, kmt::test::refused("Lỗi")));
        auto* ctrl = app.start(new TagPolicyCtrlImp(app.services(tablet), &app.clock));
        // The single snack bar marks the end of the failed load. Without this wait, loaded() could
        // be false merely because the reply had not arrived.
        QTRY_COMPARE(app.feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
        QVERIFY(!ctrl->loaded());
        QVERIFY2(app.show(policyPage("TagPolicy.qml"), ctrl, tablet, {{"tablet", tablet}}),
                 qPrintable(app.problems().join(u'\n')));
        KMT_WAIT_FOR_ITEM(app, "policyUpdate");
        QVERIFY(app.find("policyUpdate")->isEnabled());
        KMT_VERIFY_QML_CLEAN(app);
    }

    void routePagesBuild_data() { kmt::test::layouts(); }
    void routePagesBuild() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        auto* ctrl = startPolicy(app, tablet);
        QVERIFY2(app.show(policyPage(tablet ? "TagPolicyW.qml" : "TagPolicy.qml"), ctrl, tablet),
                 qPrintable(app.problems().join(u'\n')));
        KMT_WAIT_FOR_ITEM(app, "policyRow_0");
        // Only the tablet route page holds the side panel next to the rows.
        QCOMPARE(policyShown(app.find("choosePolicyWindow")), tablet);
        // The update sends the rows and the reload shows the server's.
        app.server.on("PUT", kPolicyPagesPut, FakeReply::json(200, kmt::test::acceptedSaying("Đã lưu")));
        KMT_CLICK(app, "policyUpdateButton");
        // The first GET is the initial load and the second is the reload after saving. Waiting for
        // the second means the PUT has already been sent, so its count needs no wait.
        QTRY_COMPARE(app.server.requestsTo("GET", kPolicyPagesGet).size(), 2);
        QCOMPARE(app.server.requestsTo("PUT", kPolicyPagesPut).size(), 1);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

// Supplies main() and the application object that initTestCase uses. The moc include after it is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTagPolicyPages)
#include "tst_tag_policy_pages.moc"
