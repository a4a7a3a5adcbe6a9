// The rules of the settings pages that need no server: invoice patterns, group order, the display
// configuration editor's switches, order and names, the field rules and the release history.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_feat_setting/feature/change_password/change_password_ctrl.h"
#include "kmt_feat_setting/feature/config/config_ctrl_imp.h"
#include "kmt_feat_setting/feature/config/config_utils.h"
#include "kmt_feat_setting/feature/config_account/config_account_ctrl.h"
#include "kmt_feat_setting/feature/display_config/display_config_ctrl.h"
#include "kmt_feat_setting/feature/history_version/version_data.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

using namespace kmt;
using namespace kmt::setting;

namespace {

// Builds one display entry from the fields the tests vary. An empty name falls back to the code,
// so a nameless entry can't be made through this helper; a test that needs one must overwrite
// displayName afterwards. A parent of nullopt makes the entry top-level, otherwise it holds the
// code of the entry it belongs to.
DisplayConfigModel entry(const QString& code, int position, bool active = true, bool hiddenAble = true,
                         std::optional<QString> parent = std::nullopt, const QString& name = {}) {
    DisplayConfigModel m;
    m.code = code;
    m.displayName = name.isEmpty() ? code : name;
    m.position = position;
    m.active = active;
    m.isHiddenAble = hiddenAble;
    // Fixed to true, so no entry from this helper covers one that may not be renamed.
    m.isRenameAble = true;
    m.parentCode = parent;
    return m;
}

// Gives the list the shape settingOrder takes, keyed by code. A QVariantMap iterates by key, so
// the list's own order is lost here, and of two entries with the same code the later one stays.
QVariantMap mapOf(const QList<DisplayConfigModel>& list) {
    QVariantMap map;
    for (const DisplayConfigModel& m : list)
        map.insert(m.code, QVariant::fromValue(m));
    return map;
}

// Reduces entries to their codes so that one QCOMPARE checks both which entries are present and
// their order.
QStringList codes(const QList<DisplayConfigModel>& list) {
    QStringList out;
    for (const DisplayConfigModel& m : list)
        out.append(m.code);
    return out;
}

} // namespace

// Each test builds its own controller, mostly with null collaborators, drives it through its
// setters and compares the state it reports. Nothing is carried from one test to the next, so they
// can be run singly or in another order; the one shared piece is the translation set up in
// initTestCase. A function ending in _data fills the rows for the function of the same name, which
// Qt Test then runs once per row. A new test that reaches a collaborator must supply a real one,
// as the company kind tests do with AppInfor.
class TestSettingLogic : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the first test, and a failure here keeps the test functions from
    // running. The release notes are compared as translated text, so the table has to be installed
    // by then.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }

    // A leading 2 or one of the markers KPTQ, BLP and GTTT is enough for true. The markers match
    // by case, so "1c25kptq" is refused while "1C25KPTQ" passes, and an empty pattern is not a
    // sales pattern.
    void saleInvoicePattern_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("sale");
        QTest::newRow("starts with 2") << "2C25TBC" << true;
        QTest::newRow("KPTQ") << "1C25KPTQ" << true;
        QTest::newRow("BLP") << "1/BLP" << true;
        QTest::newRow("GTTT") << "1C25GTTT" << true;
        QTest::newRow("VAT pattern") << "1C25TPC" << false;
        QTest::newRow("lower-case kptq") << "1c25kptq" << false;
        QTest::newRow("empty") << "" << false;
    }
    void saleInvoicePattern() {
        QFETCH(QString, pattern);
        QFETCH(bool, sale);
        QCOMPARE(ConfigUtils::isSaleInv(pattern), sale);
    }

    // The first part is the trimmed text before the first bar and the last part the trimmed text
    // after the last one; without a bar both are the whole trimmed pattern. For "a|b|c" that gives
    // "a" and "c", and "b" survives in the shown text alone.
    void patternParts_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no bar") << " 1C25TPC "
                                << "1C25TPC"
                                << "1C25TPC"
                                << " 1C25TPC ";
        // An empty right side drops the bar from the shown text, so "1C25TPC |" reads "1C25TPC".
        // The row without a bar keeps its outer blanks when shown, although its parts are trimmed.
        QTest::newRow("text then bar") << "1C25TPC |"
                                       << "1C25TPC"
                                       << ""
                                       << "1C25TPC";
        QTest::newRow("both sides") << "1C25TPC | 01GTKT"
                                    << "1C25TPC"
                                    << "01GTKT"
                                    << "1C25TPC | 01GTKT";
        QTest::newRow("several bars") << "a|b|c"
                                      << "a"
                                      << "c"
                                      << "a|b|c";
    }
    void patternParts() {
        QFETCH(QString, pattern);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, shown);
        QCOMPARE(ConfigUtils::firstPart(pattern), first);
        QCOMPARE(ConfigUtils::lastPart(pattern), last);
        QCOMPARE(ConfigUtils::patternString(pattern), shown);
    }

    // Choosing a pattern also settles the invoice kind: a leading 2 gives 0, an empty pattern
    // takes the company's kind, and other patterns turn 0 into 1 but leave a kind such as 2 alone.
    void checkPatternFunc_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("kindBefore");
        QTest::addColumn<int>("companyKind");
        QTest::addColumn<int>("kindAfter");
        QTest::newRow("2… is a sales invoice") << "2C25TBC" << 2 << 1 << 0;
        QTest::newRow("empty takes the company's") << "" << 0 << 2 << 2;
        QTest::newRow("1… from 0 becomes 1") << "1C25TPC" << 0 << 0 << 1;
        QTest::newRow("1… keeps 2") << "1C25TPC" << 2 << 0 << 2;
        // The kind depends on the leading character here, so "1C25KPTQ" gives 1 even though
        // isSaleInv accepts the same text. The two rules can't stand in for each other.
        QTest::newRow("KPTQ not starting with 2") << "1C25KPTQ" << 0 << 0 << 1;
    }
    void checkPatternFunc() {
        QFETCH(QString, pattern);
        QFETCH(int, kindBefore);
        QFETCH(int, companyKind);
        QFETCH(int, kindAfter);
        // Declared before the controller, which receives its address, so it is destroyed after it.
        AppInfor info(nullptr, nullptr);
        info.lastCompany.invoiceType = companyKind;
        ConfigCtrlImp ctrl(nullptr, &info, nullptr, nullptr);
        // The earlier kind has to be in place before the pattern is chosen, because the new kind
        // is worked out from it: 2 with "1C25TPC" stays 2, while 0 becomes 1.
        ctrl.selectInvoiceType(kindBefore);
        ctrl.selectPattern(pattern);
        // Compared as an optional, since an absent kind must not pass for 0. The toInt() on the
        // next line can't tell the two apart.
        QCOMPARE(ctrl.config().invoiceType, std::optional(kindAfter));
        QCOMPARE(ctrl.configValue().value("invoiceType").toInt(), kindAfter);
    }

    // Without a pattern the kind is the last company's, absent when that record holds none; a
    // VAT pattern then makes it 1, as it does a 0.
    void anAbsentCompanyKindStaysAbsentUntilAPatternIsChosen() {
        // The company record is left untouched, so its invoice kind is absent rather than 0.
        AppInfor info(nullptr, nullptr);
        ConfigCtrlImp ctrl(nullptr, &info, nullptr, nullptr);
        ctrl.selectPattern(QString());
        QCOMPARE(ctrl.config().invoiceType, std::optional<int>());
        // Checked with isNull() because toInt() would turn a missing value into 0, which is a real
        // kind, the one a pattern starting with 2 gets.
        QVERIFY(ctrl.configValue().value("invoiceType").isNull());
        QCOMPARE(ctrl.optionText("invoiceType"), QString());
        ctrl.selectPattern(QStringLiteral("1C25TPC"));
        QCOMPARE(ctrl.config().invoiceType, std::optional(1));
        // The option text is compared as a translation key, not as the wording shown to the user.
        QCOMPARE(ctrl.optionText("invoiceType"), QStringLiteral("config_invVAT"));
    }

    // Three kinds are offered before a pattern is chosen and two after "1C25TPC", the first of
    // them with key 1. The null AppInfor suits this test because the pattern isn't empty, so no
    // company kind has to be looked up.
    void invoiceKindChoiceNarrowsWithAPattern() {
        ConfigCtrlImp ctrl(nullptr, nullptr, nullptr, nullptr);
        QCOMPARE(ctrl.options("invoiceTypeForChoice").size(), 3);
        ctrl.selectPattern(QStringLiteral("1C25TPC"));
        const QVariantList reduced = ctrl.options("invoiceTypeForChoice");
        QCOMPARE(reduced.size(), 2);
        QCOMPARE(reduced.first().toMap().value("key").toInt(), 1);
        // A value outside its table shows nothing.
        ctrl.selectInvMethod(7);
        // The setter took the 7; it is the text lookup that comes back empty. Choosing 2
        // afterwards gives a text again, so an unknown value does no lasting harm.
        QCOMPARE(ctrl.optionText("invoiceMethod"), QString());
        ctrl.selectInvMethod(2);
        QCOMPARE(ctrl.optionText("invoiceMethod"), QStringLiteral("config_invoiceMethodTypeNewly"));
        // The pattern chosen above narrows the invoice kinds but not the methods, which still
        // number three.
        QCOMPARE(ctrl.options("invoiceMethod").size(), 3);
    }

    // The argument is compared whole with the first part of the chosen pattern. With "1C25TPC |
    // 01GTKT" chosen, "1C25TPC" is marked but the full string is not, so a caller must pass the
    // first part. The chosen pattern itself keeps both sides.
    void patternMarkedByItsFirstPart() {
        ConfigCtrlImp ctrl(nullptr, nullptr, nullptr, nullptr);
        ctrl.selectPattern(QStringLiteral("1C25TPC | 01GTKT"));
        QVERIFY(ctrl.isPatternSelect(QStringLiteral("1C25TPC")));
        QVERIFY(!ctrl.isPatternSelect(QStringLiteral("1C25TPC | 01GTKT")));
        QCOMPARE(ctrl.getPatternString(), QStringLiteral("1C25TPC | 01GTKT"));
    }

    void groupsFollowPositions_data() {
        QTest::addColumn<QList<int>>("positions"); // HD/CD, BH/CD, CI/CD; -1 inactive
        QTest::addColumn<QList<int>>("types");
        // The third group has position 1 and leads with type 3; the other two share position 2 and
        // follow as types 1 and 2, giving 3, 1, 2.
        QTest::newRow("ties keep invoice, sales, printing") << QList<int>{2, 2, 1} << QList<int>{3, 1, 2};
        QTest::newRow("by position") << QList<int>{3, 1, 2} << QList<int>{2, 3, 1};
        QTest::newRow("inactive left out") << QList<int>{1, -1, 2} << QList<int>{1, 3};
        QTest::newRow("none active") << QList<int>{-1, -1, -1} << QList<int>{};
    }
    // Turns each row of positions into three entries, passes them through settingOrder as a map
    // and compares the types that come out.
    void groupsFollowPositions() {
        QFETCH(QList<int>, positions);
        QFETCH(QList<int>, types);
        // Order matters: index 0 yields type 1, index 1 type 2 and index 2 type 3, and the
        // position rows are written in the same order.
        const QStringList groupCodes = {"HD/CD", "BH/CD", "CI/CD"};
        QList<DisplayConfigModel> list;
        // A -1 becomes an inactive entry at position 0, ahead of the positions used by active
        // groups. If the active flag were ignored, the group would show up first in the result
        // instead of being left out.
        for (int i = 0; i < 3; ++i)
            list.append(entry(groupCodes.at(i), std::max(positions.at(i), 0), positions.at(i) >= 0));
        QList<int> got;
        // The map sorts BH/CD before HD/CD, so the tie row also proves that equal positions are
        // not settled by the map's key order.
        for (const SettingConfigOrder& o : ConfigCtrlImp::settingOrder(mapOf(list)))
            got.append(o.type);
        QCOMPARE(got, types);
        // A missing entry counts as inactive.
        QVERIFY(ConfigCtrlImp::settingOrder({}).isEmpty());
    }

    // The setters take a bool but the configuration holds 1 or 0, and the is... getters turn that
    // back into a bool. The combination is switched on while the programmes are still on, so the
    // later switch-off has a value it could have disturbed.
    void switchesWriteOneOrZero() {
        ConfigCtrlImp ctrl(nullptr, nullptr, nullptr, nullptr);
        ctrl.selectOverStockType(true);
        ctrl.chooseShowBuyer(false);
        ctrl.chooseVoucherApply(true);
        ctrl.chooseCombineVoucherApply(true);
        ctrl.chooseVoucherApply(false);
        QCOMPARE(ctrl.config().overStock, 1);
        QCOMPARE(ctrl.config().isBuyer, 0);
        QCOMPARE(ctrl.config().voucherApply, 0);
        // Turning the programmes off leaves their combination as it was.
        QCOMPARE(ctrl.config().combineVoucherApply, 1);
        QVERIFY(ctrl.isOverStock());
        QVERIFY(!ctrl.isVoucherApply());
    }

    // The entries travel as JSON text inside the "value" string, not as a nested array, so reading
    // takes two parses. Both levels are listed here against their positions, which means a read
    // that skipped the sorting would fail.
    void displayConfigInfoReadsTheValueText() {
        const QList<DisplayConfigModel> entries = {entry("HOME", 2), entry("BILL", 1),
                                                   entry("DC/DH", 5, true, true, QStringLiteral("BILL")),
                                                   entry("HT/DH", 3, true, true, QStringLiteral("BILL"))};
        const QJsonObject json{{"id", 7},
                               {"companyId", 2001},
                               {"value", DisplayConfigModel::listToJsonText(entries)},
                               {"description", "d"}};
        const DisplayConfigInfo info = DisplayConfigInfo::fromJson(json);
        QCOMPARE(info.id, 7);
        // Entries without a parent code, by position: BILL at 1 comes before HOME at 2.
        QCOMPARE(codes(info.parents()), (QStringList{"BILL", "HOME"}));
        // The children of BILL alone, by position: 3 before 5, the reverse of their order in the
        // list.
        QCOMPARE(codes(info.getSortedChildren("BILL")), (QStringList{"HT/DH", "DC/DH"}));
        // Writing and reading back must give equal entries, since the save sends what toJson
        // builds.
        QCOMPARE(DisplayConfigInfo::fromJson(info.toJson()).value, info.value);
        // "value" holding no list fails the read.
        QVERIFY_THROWS_EXCEPTION(JsonError, DisplayConfigInfo::fromJson(QJsonObject{{"value", "{}"}}));
    }

    // Switching the parent off takes along the children that may be hidden and skips the others.
    // In the other direction a single child is enough to bring the parent back.
    void parentSwitchCarriesHideableChildren() {
        DisplayConfigInfo info;
        info.value = {entry("BILL", 1), entry("A", 4, true, true, QStringLiteral("BILL")),
                      entry("B", 7, true, false, QStringLiteral("BILL")),
                      entry("C", 9, true, true, QStringLiteral("BILL"))};
        DisplayConfigDetailCtrlImp ctrl(nullptr, nullptr, nullptr);
        // Takes the top-level entry being edited and the full configuration, from which the
        // children are picked by their parent code. Child indexes in later calls count within that
        // picked list, so 0, 1 and 2 are A, B and C.
        ctrl.initData(info.value.first(), info);
        ctrl.updateParentActiveStatus(false);
        QVERIFY(!ctrl.isParentActive());
        const QVariantList children = ctrl.children();
        QCOMPARE(children.at(0).toMap().value("active").toBool(), false);
        QCOMPARE(children.at(1).toMap().value("active").toBool(), true); // may not be hidden
        QCOMPARE(children.at(2).toMap().value("active").toBool(), false);
        // Any child switched on switches the parent on.
        ctrl.updateChildActiveStatus(true, 2);
        // The parent was off and C was the child switched on, so the parent follows without a call
        // of its own.
        QVERIFY(ctrl.isParentActive());
    }

    // A parent with no active child left is switched off as well, unless it may not be hidden, in
    // which case it stays on above children that are all off.
    void lastChildOffSwitchesHideableParentOff_data() {
        QTest::addColumn<bool>("parentHideable");
        QTest::addColumn<bool>("parentAfter");
        QTest::newRow("hideable parent") << true << false;
        QTest::newRow("parent that may not be hidden") << false << true;
    }
    void lastChildOffSwitchesHideableParentOff() {
        QFETCH(bool, parentHideable);
        QFETCH(bool, parentAfter);
        DisplayConfigInfo info;
        // B starts inactive, so A is the last active child and switching it off leaves none. With
        // B active the parent would have no reason to change.
        info.value = {entry("BILL", 1, true, parentHideable),
                      entry("A", 2, true, true, QStringLiteral("BILL")),
                      entry("B", 3, false, true, QStringLiteral("BILL"))};
        DisplayConfigDetailCtrlImp ctrl(nullptr, nullptr, nullptr);
        ctrl.initData(info.value.first(), info);
        ctrl.updateChildActiveStatus(false, 0);
        QCOMPARE(ctrl.isParentActive(), parentAfter);
    }

    // Moving a child renumbers the children without gaps from their lowest former position. Here
    // 4, 7 and 9 become 4, 5 and 6 in the new order C, A, B, while entries outside the group keep
    // their positions.
    void reorderRenumbersFromTheFirstPosition() {
        DisplayConfigInfo info;
        info.id = 3;
        info.companyId = 2001;
        info.value = {entry("HOME", 1),
                      entry("BILL", 2, true, true, std::nullopt, "Hóa đơn"),
                      entry("A", 4, true, true, QStringLiteral("BILL")),
                      entry("B", 7, true, true, QStringLiteral("BILL")),
                      entry("C", 9, true, true, QStringLiteral("BILL")),
                      entry("Z", 5)};
        DisplayConfigDetailCtrlImp ctrl(nullptr, nullptr, nullptr);
        // BILL is at index 1 of the list and HOME and Z have no parent, so the rows being edited
        // are A, B and C.
        ctrl.initData(info.value.at(1), info);
        // The third child first: a drop before index 0.
        ctrl.reorder(2, 0);
        QCOMPARE(codes(ctrl.listChildren()), (QStringList{"C", "A", "B"}));
        // The index means the row's present place, so after the move row 0 is C and the new name
        // goes to C, not to A.
        ctrl.setChildText(0, QStringLiteral("  Cà phê  "));
        ctrl.setNameText(QStringLiteral(" Đơn "));
        QVERIFY(ctrl.isDataValid());
        // Merges the edited rows and the parent's name into the configuration passed in. The id,
        // the company and the untouched entries such as HOME and Z come from there.
        const DisplayConfigInfo request = ctrl.getRequest(info, info.value.at(1));
        QCOMPARE(request.id, 3);
        QCOMPARE(request.companyId, 2001);
        // The whole list, sorted by position: C 4, A 5, Z 5 (equal positions keep their order), B 6.
        QCOMPARE(codes(request.value), (QStringList{"HOME", "BILL", "C", "A", "Z", "B"}));
        QCOMPARE(request.value.at(2).position, 4);
        QCOMPARE(request.value.at(3).position, 5);
        // B went from 7 to 6 and now sorts after Z, whose 5 didn't change.
        QCOMPARE(request.value.at(5).position, 6);
        // A child's name is trimmed, the parent's sent as typed.
        QCOMPARE(request.value.at(2).displayName, QStringLiteral("Cà phê"));
        QCOMPARE(request.value.at(1).displayName, QStringLiteral(" Đơn "));
        // A move down names the insertion point after the target.
        ctrl.reorder(0, 3);
        // Row 0 is C and the insertion point 3 lies past the last row. Taking C out first shifts
        // that point to 2, so C ends up last and A, B, C is restored.
        QCOMPARE(codes(ctrl.listChildren()), (QStringList{"A", "B", "C"}));
    }

    // Only an open input's blank name stops the save.
    void blankNamesStopTheSave() {
        // A name is checked while its input is open, so the test opens and closes each input in
        // turn to see its effect alone.
        DisplayConfigInfo info;
        info.value = {entry("BILL", 1), entry("A", 2, true, true, QStringLiteral("BILL"))};
        DisplayConfigDetailCtrlImp ctrl(nullptr, nullptr, nullptr);
        QVERIFY(!ctrl.isDataValid()); // nothing chosen
        ctrl.initData(info.value.first(), info);
        QVERIFY(ctrl.isDataValid());
        ctrl.setRowEditing(0, true);
        // Blanks count as an empty name, because the text is trimmed before the check.
        ctrl.setChildText(0, QStringLiteral("   "));
        QVERIFY(!ctrl.isDataValid());
        ctrl.setChildText(0, QStringLiteral("A"));
        QVERIFY(ctrl.isDataValid());
        ctrl.setRowEditing(0, false);
        // Row -1 stands for the parent's own name input, and the children count from 0. The
        // child's input was closed first, so the failure below can come from the parent's name
        // alone.
        ctrl.setRowEditing(-1, true);
        ctrl.setNameText(QString());
        QVERIFY(!ctrl.isDataValid());
        // The name is still empty; closing the input is enough to let the save through again.
        ctrl.setRowEditing(-1, false);
        QVERIFY(ctrl.isDataValid());
    }

    // Entries the server sent without a name: their rows are closed, so the save goes on and
    // sends them as they came (a child's trimmed, the top-level entry's as it is).
    void blankNamesFromTheServerAreSavedAsTheyCame() {
        DisplayConfigInfo info;
        DisplayConfigModel top = entry("BILL", 1);
        // Set after entry() because that helper would replace an empty name with the code. The
        // parent gets a single blank and the child an empty string, to tell the untrimmed case
        // from the trimmed one.
        top.displayName = QStringLiteral(" ");
        DisplayConfigModel child = entry("A", 2, true, true, QStringLiteral("BILL"));
        child.displayName = QString();
        info.value = {top, child, entry("B", 3, true, true, QStringLiteral("BILL"))};
        DisplayConfigDetailCtrlImp ctrl(nullptr, nullptr, nullptr);
        ctrl.initData(info.value.first(), info);
        QVERIFY(ctrl.isDataValid());
        const DisplayConfigInfo request = ctrl.getRequest(info, info.value.first());
        QCOMPARE(codes(request.value), (QStringList{"BILL", "A", "B"}));
        QCOMPARE(request.value.at(0).displayText(), QStringLiteral(" "));
        QCOMPARE(request.value.at(1).displayText(), QString());
        // A reorder keeps each row's open state with its row.
        ctrl.setRowEditing(1, true);
        // Row 1 is B. It is opened and emptied, then moved to row 0, so its open state has to move
        // with it for the next checks to hold.
        ctrl.setChildText(1, QString());
        ctrl.reorder(1, 0);
        QVERIFY(!ctrl.isDataValid());
        // This is the step that tells the two behaviours apart. Had the open state stayed with
        // index 1, that row would now hold A, whose name is also empty, and closing row 0 would
        // still leave the form invalid.
        ctrl.setRowEditing(0, false);
        QVERIFY(ctrl.isDataValid());
    }

    // Lengths from 6 to 50 pass, both ends included; the rows sit on either side of each limit.
    void passwordLengths_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("valid");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("5") << 5 << false;
        QTest::newRow("6") << 6 << true;
        QTest::newRow("50") << 50 << true;
        QTest::newRow("51") << 51 << false;
    }
    // passwordRule returns an error text, and an empty one means the password is accepted. The
    // account page and the change password page are held to the same limits, so changing one of
    // them alone fails here.
    void passwordLengths() {
        QFETCH(int, length);
        QFETCH(bool, valid);
        const QString text(length, u'a');
        QCOMPARE(ConfigAccountCtl::passwordRule(text).isEmpty(), valid);
        QCOMPARE(ChangePasswordCtr::passwordRule(text).isEmpty(), valid);
    }

    // A name made of blanks counts as missing and yields an error key, while blanks around a real
    // name do no harm.
    void accountNameOfBlanksFails() {
        QCOMPARE(ConfigAccountCtl::accountRule(QStringLiteral("   ")),
                 QStringLiteral("configAccount_errorUserName"));
        QVERIFY(ConfigAccountCtl::accountRule(QStringLiteral(" an ")).isEmpty());
    }

    // validateConfirm returns the result and also leaves the error key for the page to show. The
    // two passwords differ in their last character alone and are both long enough, so the mismatch
    // is what fails.
    void confirmationMustMatch() {
        ChangePasswordCtr ctrl;
        ctrl.setNewPasswordController(QStringLiteral("abcdef1"));
        ctrl.setConfirmPasswordController(QStringLiteral("abcdef2"));
        QVERIFY(!ctrl.validateConfirm());
        QCOMPARE(ctrl.confirmPasswordError(),
                 QStringLiteral("changePassword_errorPasswordConfirmIsNotCorrect"));
        ctrl.setConfirmPasswordController(QStringLiteral("abcdef1"));
        QVERIFY(ctrl.validateConfirm());
        // Clearing follows a successful check, with a password still in the form, so the empty
        // field below is the work of clearForm.
        ctrl.clearForm();
        QVERIFY(ctrl.newPasswordController().isEmpty());
    }

    // Three known codes map to translation keys, and any other text is passed on unchanged so that
    // a message already written for the user still appears. The success code and its key differ by
    // letter case, so the lookup must not be mistaken for a no-op.
    void reasonTable_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        QTest::newRow("duplicate") << "changePassword_PASSWORD_DUPLICATE_CODE"
                                   << "changePassword_reasonDuplicate";
        QTest::newRow("exception") << "changePassword_EXCEPTION_ERROR"
                                   << "changePassword_reasonException";
        QTest::newRow("success") << "changePassword_SUCCESS"
                                 << "changePassword_success";
        QTest::newRow("other shown as is") << "Mật khẩu cũ sai"
                                           << "Mật khẩu cũ sai";
    }
    void reasonTable() {
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        QCOMPARE(ChangePasswordCtr::reasonText(reason), shown);
    }

    void openableUrls_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://hoadon.example.vn/x" << true;
        QTest::newRow("http") << "HTTP://hoadon.example.vn" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("tel") << "tel:19000000" << false;
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("empty") << "" << false;
    }
    void openableUrls() {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        QCOMPARE(ConfigAccountCtrlImp::isOpenable(QUrl(url, QUrl::StrictMode)), opens);
    }

    // Every release, newest first, against its notes line by line (from the translation table).
    void releaseHistory_data() {
        // The index pins each release to its place, newest at 0. Adding a release at the top means
        // raising the index of each row below it and the total checked in releaseHistory.
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("2.11.1") << 0 << "10/11/2023"
                                << QStringList{"- Thêm mới chức năng Chương trình khuyến mãi",
                                               "- Phân quyền cho từng nhân viên",
                                               "- Cấu hình hiển thị cửa hàng"};
        QTest::newRow("2.10.1") << 1 << "25/10/2023"
                                << QStringList{
                                       "Cập nhật sửa lỗi không sinh dòng chiết khấu khi tạo đơn, in đơn"};
        QTest::newRow("2.9.3") << 2 << "30/9/2023"
                               << QStringList{"Sửa lỗi khi tạo nhanh khách hàng màn tạo đơn"};
        QTest::newRow("2.9.2") << 3 << "28/9/2023"
                               << QStringList{"- Cập nhật lại chức năng giảm giá đơn.",
                                              "- Sửa lỗi không hiện kết nối máy in Bluetooth trên tablet"};
        QTest::newRow("2.9.1") << 4 << "18/9/2023"
                               << QStringList{"- Cập nhật chức năng thông báo bếp.",
                                              "- Cập nhật giao diện mới.", "- Cập nhật chức năng thông báo."};
        QTest::newRow("2.8.2") << 5 << "21/8/2023"
                               << QStringList{"- Sửa lỗi không tạo được khu vực bàn.",
                                              "- Giảm trừ thuế của sản phẩm bán kèm.",
                                              "- Sửa lỗi sai giá tiền khi cập nhật đơn hàng.",
                                              "- Sửa giao diện một số màn hình.",
                                              "- Cập nhật mẫu in đơn hàng."};
        QTest::newRow("2.8.1") << 6 << "12/8/2023"
                               << QStringList{
                                      "- Thêm chức năng thẻ khách hàng, quản lý thẻ.",
                                      "- Thanh toán đơn hàng với thẻ, điểm tích lũy.",
                                      "- Thêm chức năng quản lý voucher, thanh toán đơn hàng với voucher"};
        // The notes of this release and of 2.7.2 differ by the full stop ending the first line.
        // The comparison is exact, so the two rows can't be merged or tidied to match.
        QTest::newRow("2.7.3") << 7 << "20/7/2023"
                               << QStringList{"- Thêm giảm trừ theo từng sản phẩm",
                                              "- Thêm thông tin người mua hàng", "- Bỏ loại thuế khác",
                                              "- Cho phép sửa nội dung giảm giá"};
        QTest::newRow("2.7.2") << 8 << "10/7/2023"
                               << QStringList{"- Thêm giảm trừ theo từng sản phẩm.",
                                              "- Thêm thông tin người mua hàng", "- Bỏ loại thuế khác",
                                              "- Cho phép sửa nội dung giảm giá"};
        QTest::newRow("2.7.1") << 9 << "5/7/2023"
                               << QStringList{"- Thêm chức năng Hủy đơn hàng",
                                              "- Tạo nhóm bán kèm, sản phẩm bán kèm",
                                              "- Tạo đơn có sản phẩm bán kèm",
                                              "- Giảm trừ thuế theo nghị định 44/2023/NĐ-CP"};
        QTest::newRow("2.6.5") << 10 << "22/6/2023"
                               << QStringList{"- Cập nhật mẫu in lưu đơn", "- Sửa một số lỗi giao diện"};
        QTest::newRow("2.6.1")
            << 11 << "13/6/2023"
            << QStringList{"- Thêm chức năng Quản lý cửa hàng",
                           "- Thêm tính năng quản lý Thu/chi",
                           "- Cập nhật hình thức Đổi mật khẩu",
                           "- Thêm chức năng Quên mật khẩu",
                           "- Thêm tính năng Cảnh báo tồn kho",
                           "- Báo cáo: Lợi nhuận theo sản phẩm, Tổng hợp tồn kho, Sản phẩm bán chạy",
                           "- Cập nhật giao diện ứng dụng."};
        QTest::newRow("2.5.3") << 12 << "25/5/2023"
                               << QStringList{"- Thêm tính năng mô tả đơn hàng",
                                              "- Thay đổi cơ chế nhập số lượng lẻ từ 0"};
        QTest::newRow("2.5.2") << 13 << "19/5/2023"
                               << QStringList{"- Cập nhật Ghi chú đơn hàng",
                                              "- Sửa lỗi làm tròn thành tiền."};
        QTest::newRow("2.5.1") << 14 << "16/5/2023"
                               << QStringList{
                                      "- Tạo đơn hàng với đơn vị tính chuyển đổi", "- Sửa lỗi tồn đọng",
                                      "- Sửa tồn kho, Cập nhật số lượng tồn kho với đơn vị tính chuyển đổi"};
        QTest::newRow("2.0.2") << 15 << "20/4/2023"
                               << QStringList{
                                      "Cập nhật hình chức năng mới và sửa lỗi gặp phải ở phiên bản trước:",
                                      "- Chức năng sửa đơn hàng đối với đơn hàng chưa hoàn thành",
                                      "- Thêm Sổ kho, thông tin nhập/xuất kho",
                                      "- Thêm hình thức nhà cung cấp",
                                      "- Báo cáo Doanh thu, Lợi nhuận (Ước tính)",
                                      "- Quản lý máy in (đổi máy in, thu nhỏ mẫu in)",
                                      "- Thêm đơn vị tính chuyển đổi trong danh mục sản phẩm"};
        QTest::newRow("2.0.1") << 16 << "29/3/2023"
                               << QStringList{"Thêm chức năng:",
                                              "- Thêm đơn vị tính.",
                                              "- Cho phép nhập số lượng, đơn giá thập phân.",
                                              "- Hiển thị thông tin kết nối hóa đơn điện tử.",
                                              "- Thêm cấu hình token-Mới tạo lập",
                                              "- Sửa bàn phím nhập thông tin tiền tệ.",
                                              "- Sửa lỗi tồn."};
        // The first two literals have no comma between them and join into one line of notes. A
        // comma there would make two expected lines and fail the row.
        QTest::newRow("2.0.0") << 17 << "23/3/2023"
                               << QStringList{"Cập nhật phiên bản mới với nhiều tính năng, hệ thống tập "
                                              "trung, đồng bộ giữa các công ty, hộ kinh doanh:",
                                              "- Quản lý đơn hàng",
                                              "- Hóa đơn điện tử",
                                              "- Tạo đơn hàng khi không có kết nối mạng",
                                              "- Quản lý bàn",
                                              "- Quản lý sản phẩm",
                                              "- Quản lý nhân viên"};
        QTest::newRow("1.2.0") << 18 << "20/2/2023"
                               << QStringList{"Cập nhật hình thức in không bao gồm giờ đơn hàng.",
                                              "Thông báo cập nhật phiên bản mới."};
        QTest::newRow("1.1.6") << 19 << "16/2/2023"
                               << QStringList{"Thêm chức năng sửa tiền thuế.",
                                              "Khôi phục dữ liệu đã đồng bộ tự động.",
                                              "Sửa lỗi nhập tài khoản ngân hàng."};
        QTest::newRow("1.1.2") << 20 << "7/2/2023" << QStringList{"Sửa lỗi thông báo hóa đơn điện tử"};
        QTest::newRow("1.1.1") << 21 << "16/1/2023" << QStringList{"Tối ưu đăng nhập hệ thống demo"};
        QTest::newRow("1.1.0") << 22 << "10/1/2023"
                               << QStringList{"Cập nhật chức năng in bluetooth, sửa hóa đơn."};
        QTest::newRow("1.0.5") << 23 << "22/12/2022" << QStringList{"Cập nhật chức năng in qua bluetooth"};
        // The oldest release has no notes, so an empty list is expected rather than a list with
        // one empty line.
        QTest::newRow("1.0") << 24 << "20/12/2022" << QStringList{};
    }
    // Checks the version, date and notes of one release per row, with the row's own name serving
    // as the expected version.
    void releaseHistory() {
        QFETCH(int, at);
        QFETCH(QString, date);
        QFETCH(QStringList, lines);
        const QList<VersionModel>& history = VersionData::history();
        // Checked before any at() call: a failed comparison leaves the function, so a shorter
        // history is reported as a wrong count instead of being read past its end.
        QCOMPARE(history.size(), 25);
        // The data tag is part of the test here, so renaming a row changes the version it expects.
        QCOMPARE(history.at(at).version, QLatin1String(QTest::currentDataTag()));
        QCOMPARE(history.at(at).date, date);
        const QString& content = history.at(at).content;
        // Splitting an empty string gives a list holding one empty string, not an empty list, so a
        // release without notes has to be handled apart.
        QCOMPARE(content.isEmpty() ? QStringList{} : content.split(u'\n'), lines);
    }
};

// Supplies a main with a QCoreApplication and no GUI, which is the instance initTestCase installs
// the translation on. The moc file is included below because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestSettingLogic)
#include "tst_setting_logic.moc"
