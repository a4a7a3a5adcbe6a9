// The staff page against the sample server, phone layout: the list, a new member whose company
// and role are chosen in the role picker, saved, and listed after the page closes; a role created
// and deleted on its own page, the role list following each. On a tablet, the list's reload
// before each detail lost on its way back: the member tapped and then "+" still come, and the new
// member is created.

#include "e2e_app.h"
#include "e2e_lost_answer_steps.h"
#include "e2e_order_steps.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_employee/feature/permission/controller/permission_ctrl.h"
#include "kmt_feat_employee/feature/permission/controller/permission_detail_ctrl.h"
#include "kmt_feat_employee/feature/staff/list_staff/controller/staff_ctrl.h"
#include "kmt_feat_employee/feature/staff/staff_detail/controller/staff_detail_ctrl.h"
#include "support/await.h"

#include <QJsonArray>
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

    // "Lưu" on a new member whose answer is lost after the server made her: the loss is said, the
    // form stays filled, and "Lưu" again finds her on the server instead of sending her again
    // (which the server would refuse, "Số điện thoại đã tồn tại"): one member, listed.
    void aMemberWhoseAnswerWasLostIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void aMemberWhoseAnswerWasLostIsMadeOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/employee/create"), creates);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        kmt::test::showDisplayEntries(program, {"NV/US"});
        const auto withPhone = [&app] {
            int n = 0;
            for (const QJsonValue& v :
                 app.server.fixture(QStringLiteral("employee.json")).value(u"staff").toArray())
                n += v.toObject().value(u"phoneNumber").toString() == QStringLiteral("0912345678");
            return n;
        };
        program.navigator.open(QStringLiteral("/staff"));
        KMT_WAIT_FOR_ITEM(app.ui, "staffRow_1002");
        auto* list = program.registry.find<kmt::employee::StaffCtrl>();
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        QTest::qWait(500);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("staffAdd")));
        KMT_CLICK(app.ui, "staffAdd");
        if (!tablet)
            KMT_WAIT_FOR_ITEM(app.ui, "staffDetailPage");
        QTRY_VERIFY(program.registry.find<kmt::employee::StaffDetailCtrl>());
        auto* detail = program.registry.find<kmt::employee::StaffDetailCtrl>();
        QTRY_VERIFY_WITH_TIMEOUT(detail->isNew(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(detail->runningActions(), 0, 10000);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("staffName_input_field")));
        KMT_TYPE_TEXT(app.ui, "staffName_input_field", "Đỗ Văn Em");
        KMT_TYPE_TEXT(app.ui, "staffPhone_input_field", "0912345678");
        QTest::qWait(300);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("staffSave")));
        KMT_CLICK(app.ui, "staffSave");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QTRY_COMPARE_WITH_TIMEOUT(detail->runningActions(), 0, 10000);
        QCOMPARE(withPhone(), 1);
        QCOMPARE(app.ui.find("staffName_input_field")->property("text").toString(),
                 QStringLiteral("Đỗ Văn Em"));

        QTest::qWait(2100); // the shared tap guard
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("staffSave")));
        KMT_CLICK(app.ui, "staffSave");
        if (tablet)
            QTRY_VERIFY_WITH_TIMEOUT(
                detail->isNew() &&
                    app.ui.find("staffName_input_field")->property("text").toString().isEmpty(),
                10000);
        else
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "staffDetailPage");
        KMT_WAIT_FOR_ITEM(app.ui, "staffRow_1100");
        QCOMPARE(app.ui.find("staffRowName_1100")->property("text").toString(), QStringLiteral("Đỗ Văn Em"));
        QCOMPARE(*creates, 1);
        QCOMPARE(withPhone(), 1);
        QCOMPARE(program.showPopup.openDialogCount(), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The tablet's detail pane reloads the list before each member: with that reload lost, the
    // member tapped still fills the form, the loss is said, and "+" still gives the empty form,
    // whose save creates a member and leaves the one shown before as she was.
    void aLostReloadStillBringsWhatWasTapped() {
        auto dropList = std::make_shared<bool>(false);
        sample::SampleServer::Settings settings;
        settings.answerLoss = [dropList](const QString& method, const QString& path) {
            using Loss = sample::SampleServer::Settings::AnswerLoss;
            return *dropList && method == u"GET" && path == u"/api/client/page/employee/get-with-paging"
                       ? Loss::Dropped
                       : Loss::None;
        };
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        // A shop with more members than one page of the list (20 on tablets).
        QJsonObject& employees = app.server.fixture(QStringLiteral("employee.json"));
        QJsonArray staff = employees.value(u"staff").toArray();
        for (int i = 0; i < 20; ++i)
            staff.append(
                QJsonObject{{"id", 1200 + i},
                            {"comId", 2001},
                            {"name", QStringLiteral("Nhân viên %1").arg(i + 1)},
                            {"username", QStringLiteral("09111000%1").arg(i, 2, 10, QLatin1Char('0'))},
                            {"email", ""},
                            {"phoneNumber", QStringLiteral("09111000%1").arg(i, 2, 10, QLatin1Char('0'))},
                            {"companies", QJsonArray{}},
                            {"createTime", QJsonValue::Null},
                            {"updateTime", QJsonValue::Null}});
        employees.insert(u"staff", staff);
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Tablet));
        kmt::test::showDisplayEntries(program, {"NV/US"});
        program.navigator.open(QStringLiteral("/staff"));
        KMT_WAIT_FOR_ITEM(app.ui, "staffManagePageW");
        auto* detail = program.registry.find<kmt::employee::StaffDetailCtrl>();
        QVERIFY(detail);
        QTRY_COMPARE_WITH_TIMEOUT(detail->staffModel().id, qint64(1001), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "staffRow_1002");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("staffRow_1002")));
        // A first page that fills the pane: the list stands at it, so each detail reloads it.
        auto* list = program.registry.find<kmt::employee::StaffCtrl>();
        QVERIFY(list);
        QTest::qWait(500);
        QCOMPARE(list->pageIndex(), 0);

        *dropList = true;
        KMT_CLICK(app.ui, "staffRow_1002");
        QTRY_COMPARE_WITH_TIMEOUT(detail->staffModel().id, qint64(1002), 10000);
        QTRY_COMPARE(app.ui.find("staffName_input_field")->property("text").toString(),
                     QStringLiteral("Lê Thị Cúc"));
        // The lost reload is said, and the list keeps its rows.
        QTRY_VERIFY_WITH_TIMEOUT(!program.showPopup.openDialogs().isEmpty(), 5000);
        QVERIFY(!program.showPopup.openDialogs().first()->property("message").toString().isEmpty());
        QVERIFY(app.ui.find("staffRow_1002"));
        while (program.showPopup.openDialogCount() > 0)
            program.showPopup.dismissDialog();

        QTest::qWait(2100); // the shared tap guard
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("staffAdd")));
        KMT_CLICK(app.ui, "staffAdd");
        QTRY_VERIFY_WITH_TIMEOUT(detail->isNew(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(detail->runningActions(), 0, 10000);
        QCOMPARE(app.ui.find("staffName_input_field")->property("text").toString(), QString());
        while (program.showPopup.openDialogCount() > 0)
            program.showPopup.dismissDialog();
        *dropList = false;

        KMT_TYPE_TEXT(app.ui, "staffName_input_field", "Đỗ Văn Em");
        KMT_TYPE_TEXT(app.ui, "staffPhone_input_field", "0912345678");
        QTest::qWait(2100);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("staffSave")));
        KMT_CLICK(app.ui, "staffSave");
        const auto stored = [&app](qint64 id) {
            for (const QJsonValue& v :
                 app.server.fixture(QStringLiteral("employee.json")).value(u"staff").toArray())
                if (v.toObject().value(u"id").toInteger() == id)
                    return v.toObject();
            return QJsonObject();
        };
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QJsonValue& v :
                     app.server.fixture(QStringLiteral("employee.json")).value(u"staff").toArray())
                    if (v.toObject().value(u"name").toString() == QStringLiteral("Đỗ Văn Em"))
                        return true;
                return false;
            }(),
            10000);
        QCOMPARE(stored(1002).value(u"name").toString(), QStringLiteral("Lê Thị Cúc"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // "Lưu" on a new role whose answer is lost after the server made it: the loss is said, the
    // editor stays filled, and "Lưu" again finds the role among those of its name instead of
    // sending it again (the server would refuse it, "Mã vai trò đã tồn tại"): one role, listed once.
    void aRoleWhoseCreateLostItsAnswerIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void aRoleWhoseCreateLostItsAnswerIsMadeOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/role/create"), creates);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        kmt::test::showDisplayEntries(program, {"VT/US"});
        const auto withCode = [&app] {
            int n = 0;
            for (const QJsonValue& v :
                 app.server.fixture(QStringLiteral("employee.json")).value(u"roles").toArray())
                n += v.toObject().value(u"code").toString() == QStringLiteral("PHA_CHE");
            return n;
        };
        program.navigator.open(QStringLiteral("/staff"));
        KMT_WAIT_FOR_ITEM(app.ui, "permissionRow_3");
        auto* list = qobject_cast<kmt::employee::PermissionCtrlImp*>(
            program.registry.find<kmt::employee::PermissionCtrl>());
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        QTest::qWait(500);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("permissionAdd")));
        KMT_CLICK(app.ui, "permissionAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "permissionDetailPage");
        QTRY_VERIFY(program.registry.find<kmt::employee::PermissionDetailCtrl>());
        auto* detail = program.registry.find<kmt::employee::PermissionDetailCtrl>();
        QTRY_VERIFY_WITH_TIMEOUT(detail->isCreate() == std::optional<bool>(true), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(detail->runningActions(), 0, 10000);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("permissionCode_input_field")));
        KMT_TYPE_TEXT(app.ui, "permissionCode_input_field", "PHA_CHE");
        KMT_TYPE_TEXT(app.ui, "permissionName_input_field", "Pha chế");
        QTest::qWait(300);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("permissionSave")));
        KMT_CLICK(app.ui, "permissionSave");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QTRY_COMPARE_WITH_TIMEOUT(detail->runningActions(), 0, 10000);
        QCOMPARE(withCode(), 1);
        QCOMPARE(app.ui.find("permissionCode_input_field")->property("text").toString(),
                 QStringLiteral("PHA_CHE"));

        QTest::qWait(2100); // the shared tap guard
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("permissionSave")));
        KMT_CLICK(app.ui, "permissionSave");
        if (tablet)
            QTRY_VERIFY_WITH_TIMEOUT(!detail->isCreate().has_value(), 10000);
        else
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "permissionDetailPage");
        KMT_WAIT_FOR_ITEM(app.ui, "permissionRow_10");
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        int shown = 0;
        for (const kmt::employee::PermissionRespone& row : list->rows())
            shown += row.code == QStringLiteral("PHA_CHE");
        QCOMPARE(shown, 1);
        QCOMPARE(*creates, 1);
        QCOMPARE(withCode(), 1);
        QCOMPARE(program.showPopup.openDialogCount(), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A member's or a role's delete whose answer is lost: the loss is said and the form still
    // shows the record. Deleted again, the list is read first: gone (the server had deleted it),
    // nothing is sent (the server would refuse it, "Không tìm thấy nhân viên", "Không thể xóa vai
    // trò này"); still listed, the delete is sent; the read lost too, nothing is sent and the user
    // is told, and the next delete reads again. Either way the delete is said done once it is, the
    // form closes or empties, and the row is gone.
    void aDeleteWhoseAnswerWasLostIsDoneOnce_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<int>("lost");
        QTest::addColumn<bool>("role");
        const char* const losses[] = {"deleted", "not deleted", "not learnt"};
        for (const bool second : {false, true})
            for (const bool tablet : {false, true})
                for (const kmt::test::LostDelete lost :
                     {kmt::test::LostDelete::Deleted, kmt::test::LostDelete::NotDeleted,
                      kmt::test::LostDelete::NotLearnt})
                    QTest::addRow("%s, %s, %s", second ? "role" : "member", tablet ? "tablet" : "phone",
                                  losses[int(lost)])
                        << tablet << int(lost) << second;
    }
    void aDeleteWhoseAnswerWasLostIsDoneOnce() {
        using kmt::test::LostDelete;
        QFETCH(bool, tablet);
        QFETCH(int, lost);
        const auto loss = LostDelete(lost);
        QFETCH(bool, role);
        const qint64 id = role ? 3 : 1003;
        const QString row = role ? QStringLiteral("permissionRow_3") : QStringLiteral("staffRow_1003");
        const QString deleteButton =
            role ? QStringLiteral("permissionDelete") : QStringLiteral("staffDelete");
        const QString page =
            role ? QStringLiteral("permissionDetailPage") : QStringLiteral("staffDetailPage");
        const QString field =
            role ? QStringLiteral("permissionCode_input_field") : QStringLiteral("staffPhone_input_field");
        const QString shown = role ? QStringLiteral("PHUC_VU") : QStringLiteral("0900000003");
        auto deletes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseDeleteAnswer(
            loss, QStringLiteral("PUT"),
            (role ? QStringLiteral("/role/delete/") : QStringLiteral("/employee/delete/")) +
                QString::number(id),
            role ? QStringLiteral("/role/get-with-paging") : QStringLiteral("/employee/get-with-paging"),
            deletes);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        if (role)
            kmt::test::showDisplayEntries(program, {"VT/US"});
        else
            kmt::test::showDisplayEntries(program, {"NV/US"});
        const auto held = [&app, role, id] {
            for (const QJsonValue& v : app.server.fixture(QStringLiteral("employee.json"))
                                           .value(role ? u"roles" : u"staff")
                                           .toArray())
                if (v.toObject().value(u"id").toInteger() == id)
                    return true;
            return false;
        };
        program.navigator.open(QStringLiteral("/staff"));
        KMT_WAIT_FOR_ITEM(app.ui, row);
        QTest::qWait(500);
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(row), 10000);
        KMT_CLICK(app.ui, row);
        if (!tablet)
            KMT_WAIT_FOR_ITEM(app.ui, page);
        QTRY_COMPARE_WITH_TIMEOUT(app.ui.find(field)->property("text").toString(), shown, 10000);
        const auto deleteIt = [&app, &deleteButton] {
            return kmt::test::stepHeld([&] {
                KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(deleteButton), 10000);
                KMT_CLICK(app.ui, deleteButton);
                KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
                KMT_CLICK(app.ui, "confirmButton");
            });
        };
        QVERIFY(deleteIt());
        QTRY_COMPARE_WITH_TIMEOUT(*deletes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(held(), loss == LostDelete::NotDeleted);
        QCOMPARE(app.ui.find(field)->property("text").toString(), shown);
        QTest::qWait(2100); // the shared tap guard
        if (loss == LostDelete::NotLearnt) {
            // Nothing learnt, nothing sent: the form still shows it.
            QVERIFY(deleteIt());
            QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                      kmt::tr(role ? QStringLiteral("permission_deleteStateUnknown")
                                                   : QStringLiteral("staffDetail_deleteStateUnknown")),
                                      10000);
            QCOMPARE(*deletes, 1);
            QCOMPARE(app.ui.find(field)->property("text").toString(), shown);
            QVERIFY(app.ui.find(row));
            QCOMPARE(program.showPopup.openDialogCount(), 0);
            KMT_VERIFY_QML_CLEAN(app);
            return;
        }

        QVERIFY(deleteIt());
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(role ? QStringLiteral("permission_deleteSuccess")
                                               : QStringLiteral("staffDetail_deleteStaffSuccess")),
                                  10000);
        if (!tablet)
            KMT_WAIT_FOR_ITEM_GONE(app.ui, page);
        else
            QTRY_COMPARE(app.ui.find(field)->property("text").toString(), QString());
        KMT_WAIT_FOR_ITEM_GONE(app.ui, row);
        QCOMPARE(*deletes, loss == LostDelete::NotDeleted ? 2 : 1);
        QVERIFY(!held());
        QCOMPARE(program.showPopup.openDialogCount(), 0);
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
