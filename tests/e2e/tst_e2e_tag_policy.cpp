// The rank policy against the sample server, tablet layout, company 2001: the silver card's rule
// edited in its sheet, the basis changed in the side panel, the policy saved and read back.

#include "e2e_app.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/permission.h"
#include "support/await.h"

#include <QJsonArray>

namespace {

// Company 2001's stored policy.
QJsonObject storedPolicy(kmt::test::E2eApp& app) {
    // The fixture is fetched again on every call, so a caller that polls this function sees a save
    // as soon as the server holds it. The first policy with a matching comId wins.
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("card_policy.json")).value(u"policies").toArray())
        if (v.toObject().value(u"comId").toInteger() == 2001)
            return v.toObject();
    // With no match the caller gets an empty object, whose missing fields read as 0 and false
    // instead of failing here.
    return {};
}

// The stored rule of `cardId`.
QJsonObject storedRule(kmt::test::E2eApp& app, qint64 cardId) {
    // The search goes through storedPolicy, so a rule of another company's policy cannot be
    // returned.
    for (const QJsonValue& v : storedPolicy(app).value(u"conditions").toArray())
        if (v.toObject().value(u"cardId").toInteger() == cardId)
            return v.toObject();
    return {};
}

kmt::DisplayConfigModel policyEntry(const QString& code, int position) {
    kmt::DisplayConfigModel e;
    e.code = code;
    e.active = true;
    e.position = position;
    return e;
}

} // namespace

// One slot walks the whole flow in order, as each step works on what the one before it left on the
// screen or on the server.
class TestE2eTagPolicy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editSaveAndReadBack() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(1280, 860);
        QTRY_VERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        // No login form is filled: the token and the company id go straight into the app's
        // storage, once the start has ended on the login page.
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(QStringLiteral("0900000001"))));
        kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2001));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.listDisplayConfig = {policyEntry("CARD", 0), policyEntry("DST", 1),
                                              policyEntry("CST", 2), policyEntry("SXT", 3)};
        // The map is built from the list, so this call has to follow the assignment above.
        program.appInfor.convertListDisplayConfigToMap();

        program.navigator.open(kmt::route_names::tagSetting);
        KMT_WAIT_FOR_ITEM(app.ui, "tagMenu_1");
        // An item can be found while it is still moving, and a click aimed at it then could miss.
        QVERIFY(kmt::test::atRest(app.ui.find("tagMenu_1")));
        KMT_CLICK(app.ui, "tagMenu_1");
        KMT_WAIT_FOR_ITEM(app.ui, "policyRowName_1");
        // The suffix is the row's index, not the card's id: row 1 is card 72 in the stored rules
        // checked below. The name is checked first, as the later steps rely on that order.
        QCOMPARE(app.ui.find("policyRowName_1")->property("text").toString(), QStringLiteral("Thẻ bạc"));

        // The silver card's rule: upgrade value 2,000,000, accumulation typed 10000.
        QVERIFY(kmt::test::atRest(app.ui.find("policyRowName_1")));
        KMT_CLICK(app.ui, "policyRowName_1");
        KMT_WAIT_FOR_ITEM(app.ui, "policyUpgradeValue_input_clear");
        QVERIFY(kmt::test::atRest(app.ui.find("policyUpgradeValue_input_clear")));
        // The field is emptied first, or the typed digits would join the value already there.
        KMT_CLICK(app.ui, "policyUpgradeValue_input_clear");
        KMT_TYPE_TEXT(app.ui, "policyUpgradeValue_input_field", QStringLiteral("2000000"));
        // The field groups the digits as they are typed, so 2000000 shows as 2,000,000.
        QTRY_COMPARE(app.ui.find("policyUpgradeValue_input_field")->property("text").toString(),
                     QStringLiteral("2,000,000"));
        KMT_CLICK(app.ui, "policyAccumValue_input_clear");
        KMT_TYPE_TEXT(app.ui, "policyAccumValue_input_field", QStringLiteral("10000"));
        QTRY_COMPARE(app.ui.find("policyAccumValue_input_field")->property("text").toString(),
                     QStringLiteral("10,000"));
        KMT_CLICK(app.ui, "policyComplete");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "policyEditSheet");
        QTRY_COMPARE(app.ui.find("policyRowValue_1")->property("text").toString(),
                     QStringLiteral("2,000,000"));

        // The gold card unticked, the basis set to the total deposit, then saved.
        KMT_CLICK(app.ui, "policyRowTick_2");
        KMT_CLICK(app.ui, "policyBasis_2");
        QTRY_VERIFY(app.ui.find("policyBasis_2")->property("selected").toBool());
        KMT_CLICK(app.ui, "policyUpdate");
        // This is the check that waits for the save. The compares after it do not poll, so they
        // count on the rules being stored together with the basis.
        QTRY_COMPARE_WITH_TIMEOUT(storedPolicy(app).value(u"upgradeType").toInt(), 2, 5000);
        // The store holds the plain number 2000000, without the separators shown in the field.
        QCOMPARE(storedRule(app, 72).value(u"upgradeValue").toInteger(), 2000000);
        QCOMPARE(storedRule(app, 72).value(u"accumValue").toInteger(), 10000);
        QVERIFY(!storedRule(app, 73).value(u"checked").toBool());

        // Read back: the server's rows, the edit no longer marked.
        QTRY_COMPARE(app.ui.find("policyRowTick_2")->property("name").toString(),
                     QStringLiteral("check_box_outline_blank"));
        // White is the colour of a row without a pending edit. It is polled, as the page may take
        // in the saved policy a little after the server has it.
        QTRY_COMPARE(app.ui.find("policyRow_1")->property("color").value<QColor>(), kmt::AppColors::white());
        QCOMPARE(app.ui.find("policyRowValue_1")->property("text").toString(), QStringLiteral("2,000,000"));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eTagPolicy)
#include "tst_e2e_tag_policy.moc"
