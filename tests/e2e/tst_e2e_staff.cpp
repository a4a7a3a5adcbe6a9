// The staff page against the sample server, phone layout: the list, a new member whose company
// and role are chosen in the role picker, saved, and listed after the page closes; a role created
// and deleted on its own page, the role list following each.

#include "e2e_app.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/permission.h"
#include "support/await.h"

#include <QQuickWindow>

namespace {

// Signed in as the owner with every right, on a phone, the shop's staff sections as given on.
void openStaffOnPhone(kmt::test::E2eApp& app, const QStringList& sections) {
    tallyra::AppComposition& program = *app.program;
    QVERIFY(app.start());
    program.window()->resize(400, 860);
    QTRY_VERIFY_WITH_TIMEOUT(!program.navigator.tabletLayout(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
    kmt::test::await(
        program.appBox.put(QStringLiteral("key_token"), app.server.issueToken(app.server.sampleUserName())));
    kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2001));
    program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
    QList<kmt::DisplayConfigModel> entries;
    for (const QString& code : sections) {
        kmt::DisplayConfigModel entry;
        entry.code = code;
        entry.active = true;
        entries.append(entry);
    }
    program.appInfor.listDisplayConfig = entries;
    program.appInfor.convertListDisplayConfigToMap();
    program.navigator.open(QStringLiteral("/staff"));
}

} // namespace

class TestE2eStaff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addAMemberWithARole() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(400, 860);
        QTRY_VERIFY(!program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        // Signed in as the owner, with every right.
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        // The shop's staff section is on, as its display configuration says after a login.
        kmt::DisplayConfigModel staffSection;
        staffSection.code = QStringLiteral("NV/US");
        staffSection.active = true;
        program.appInfor.listDisplayConfig = {staffSection};
        program.appInfor.convertListDisplayConfigToMap();

        program.navigator.open(QStringLiteral("/staff"));
        KMT_WAIT_FOR_ITEM(app.ui, "staffRow_1002");
        QVERIFY(kmt::test::atRest(app.ui.find("staffAdd")));
        KMT_CLICK(app.ui, "staffAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "staffDetailPage");
        QVERIFY(kmt::test::atRest(app.ui.find("staffDetailPage")));
        QCOMPARE(app.ui.find("appBarTitle")->property("text").toString(),
                 QStringLiteral("Tạo mới nhân viên"));

        KMT_CLICK(app.ui, "staffPickRole");
        KMT_WAIT_FOR_ITEM(app.ui, "rolesTick_2002_2");
        QVERIFY(kmt::test::atRest(app.ui.find("rolesTick_2002_2")));
        KMT_CLICK(app.ui, "rolesTick_2002_2");
        KMT_CLICK(app.ui, "rolesConfirm");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "rolesPage");
        KMT_WAIT_FOR_ITEM(app.ui, "staffCompanyRoles_0");
        QCOMPARE(app.ui.find("staffCompanyRoles_0")->property("text").toString(), QStringLiteral("Thu ngân"));
        QVERIFY(kmt::test::atRest(app.ui.find("staffDetailPage")));

        KMT_TYPE_TEXT(app.ui, "staffName_input_field", "Đỗ Văn Em");
        KMT_TYPE_TEXT(app.ui, "staffPhone_input_field", "0912345678");
        KMT_CLICK(app.ui, "staffSave");
        // The page closes with its text; the list reloads and shows the new member.
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "staffDetailPage");
        KMT_WAIT_FOR_ITEM(app.ui, "staffRow_1100");
        QCOMPARE(app.ui.find("staffRowName_1100")->property("text").toString(), QStringLiteral("Đỗ Văn Em"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The editor is a page of its own on a phone: what it saves or deletes shows in the list it
    // goes back to, without a pull.
    void aRoleSavedOrDeletedShowsInTheListOnAPhone() {
        kmt::test::E2eApp app;
        openStaffOnPhone(app, {QStringLiteral("VT/US")});
        if (QTest::currentTestFailed())
            return;
        KMT_WAIT_FOR_ITEM(app.ui, "permissionRow_3");
        QVERIFY(!app.ui.find("permissionRow_10"));
        KMT_TRY_AT_REST(app.ui.find("permissionAdd"));
        KMT_CLICK(app.ui, "permissionAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "permissionDetailPage");
        KMT_TRY_AT_REST(app.ui.find("permissionDetailPage"));
        KMT_TYPE_TEXT(app.ui, "permissionCode_input_field", "PHA_CHE");
        KMT_TYPE_TEXT(app.ui, "permissionName_input_field", "Pha chế");
        KMT_CLICK(app.ui, "permissionSave");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "permissionDetailPage");
        KMT_WAIT_FOR_ITEM(app.ui, "permissionRow_10");

        KMT_TRY_AT_REST(app.ui.find("permissionRow_10"));
        KMT_CLICK(app.ui, "permissionRow_10");
        KMT_WAIT_FOR_ITEM(app.ui, "permissionDetailPage");
        KMT_TRY_AT_REST(app.ui.find("permissionDelete"));
        QTRY_COMPARE(app.ui.find("permissionCode_input_field")->property("text").toString(),
                     QStringLiteral("PHA_CHE"));
        KMT_CLICK(app.ui, "permissionDelete");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        KMT_TRY_AT_REST(app.ui.find("confirmButton"));
        KMT_CLICK(app.ui, "confirmButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "permissionDetailPage");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "permissionRow_10");
        QVERIFY(app.ui.find("permissionRow_3"));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eStaff)
#include "tst_e2e_staff.moc"
