// The staff page against the sample server, phone layout: the list, a new member whose company
// and role are chosen in the role picker, saved, and listed after the page closes.

#include "e2e_app.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/permission.h"
#include "support/await.h"

#include <QQuickWindow>

namespace {} // namespace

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
};

KMT_E2E_MAIN(TestE2eStaff)
#include "tst_e2e_staff.moc"
