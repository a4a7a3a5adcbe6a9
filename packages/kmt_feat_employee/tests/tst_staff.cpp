// The staff page's sections, the staff list, the member form's bodies and rules, and the role
// picker, against a server on loopback.

#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_employee/feature/permission/controller/permission_ctrl.h"
#include "kmt_feat_employee/feature/permission/controller/permission_detail_ctrl.h"
#include "kmt_feat_employee/feature/staff/list_staff/controller/staff_ctrl.h"
#include "kmt_feat_employee/feature/staff/staff_detail/controller/select_role_controller.h"
#include "kmt_feat_employee/feature/staff/staff_detail/controller/staff_detail_ctrl.h"
#include "kmt_feat_employee/feature/staff/staff_manage/controller/staff_manage_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/map_translator.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::employee;

namespace {

// Builds a member as the server sends one. The phone number doubles as the user name and ends in
// the last two digits of the id, zero-padded: 1002 gives "0900000002". Ids that differ by a
// multiple of 100 therefore share a number. createTime is deliberately no date, which
// staffTimeThatIsNoDateIsNone relies on.
QJsonObject member(qint64 id, const QString& name, const QJsonArray& companies = {}) {
    return {{"id", id},
            {"comId", 2001},
            {"name", name},
            {"username", QStringLiteral("09000000%1").arg(id % 100, 2, 10, QLatin1Char('0'))},
            {"email", ""},
            {"phoneNumber", QStringLiteral("09000000%1").arg(id % 100, 2, 10, QLatin1Char('0'))},
            {"companies", companies},
            {"createTime", "not a date"}};
}

// A company as it sits inside a member's JSON, keyed comId and companyName. The picker's company
// list uses id and name instead, so this and pickerCompany are not interchangeable.
QJsonObject staffCompany(qint64 comId, const QString& name, const QJsonArray& roles) {
    return {{"comId", comId}, {"companyName", name}, {"isParent", false}, {"roles", roles}};
}

// Shared by both company shapes, since the role keys are the same in a member's companies and in
// the picker's list.
QJsonObject role(qint64 id, const QString& name) {
    return {{"roleId", id}, {"roleName", name}};
}

// A row of the picker's company list. Every such company offers the same two roles, 2 and 3, so
// tests can tell offered roles from ticked ones.
QJsonObject pickerCompany(qint64 id, const QString& name) {
    return {{"id", id},
            {"name", name},
            {"isParent", false},
            {"roles", QJsonArray{role(2, "Thu ngân"), role(3, "Phục vụ")}}};
}

// The C++ counterpart of staffCompany, with roles in the order of roleIds; createBody depends on
// that order reaching the request. Any id other than 2 is named "Phục vụ", so only ids 2 and 3
// agree with the names in pickerCompany.
StaffCompany company(qint64 comId, const QString& name, QList<qint64> roleIds) {
    StaffCompany c;
    c.comId = comId;
    c.companyName = name;
    for (qint64 id : roleIds) {
        RoleStaff r;
        r.roleId = id;
        r.roleName = id == 2 ? QStringLiteral("Thu ngân") : QStringLiteral("Phục vụ");
        c.roles.append(r);
    }
    return c;
}

} // namespace

// Each test builds its controllers as locals over the fixture made in init, drives them as the
// page would, and then checks their state, the requests the loopback server recorded and the
// messages the feedback recorder caught. Loads run asynchronously, so a check that depends on an
// answer first waits with QTRY_COMPARE, often for runningActions to reach 0. A route registered
// again inside a test replaces the reply that init gave it.
class TestStaff : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // Made in init and lent to the controllers as a raw pointer through services, so it has to
    // outlive every controller a test creates.
    std::unique_ptr<Permission> permission;
    // Built with a pointer to the fixture's feedback, which ties its lifetime to app: made after
    // it in init, dropped before it in cleanup.
    std::unique_ptr<BasicFunction> gate;

    // Bundles raw pointers into the current fixture, so the result is valid only between init and
    // cleanup. Controllers are locals of the test functions and are gone before cleanup runs. The
    // tablet flag decides whether StaffManageCtrlImp has a detail pane: sections gets none with
    // false.
    EmployeeServices services(bool tablet) {
        EmployeeServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.appBox = &app->appBox;
        s.permission = permission.get();
        s.gate = gate.get();
        s.registry = &app->registry;
        s.tablet = tablet;
        return s;
    }

    // Sets which sections the display configuration knows. An empty optional leaves the entry out
    // altogether, which differs from an entry with active false. Tests call it before building the
    // host, because the host's sections are read straight after its construction. Only the staff
    // entry can be given a display name.
    void setSections(std::optional<bool> staff, std::optional<bool> roles, const QString& staffName = {}) {
        QList<DisplayConfigModel> entries;
        if (staff) {
            DisplayConfigModel e;
            e.code = QStringLiteral("NV/US");
            e.active = *staff;
            e.displayName = staffName;
            entries.append(e);
        }
        if (roles) {
            DisplayConfigModel e;
            e.code = QStringLiteral("VT/US");
            e.active = *roles;
            entries.append(e);
        }
        app->appInfor.listDisplayConfig = entries;
        // Has to follow the assignment, as the conversion works from the list that was just
        // stored.
        app->appInfor.convertListDisplayConfigToMap();
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Runs before every test and every data row, so no route, message or recorded request carries
    // over from one to the next.
    void init() {
        app = std::make_unique<test::AppFixture>();
        permission = std::make_unique<Permission>();
        // Every known code is granted, so what these tests see refused is refused by the form's
        // rules or by the server, not for want of a permission.
        permission->grantFromLogin(Permission::knownCodes());
        gate = std::make_unique<BasicFunction>(nullptr, &app->feedback, nullptr);
        app->appInfor.lastCompany.id = 2001;
        // The signed-in user is also the first member in the default list. A tablet host therefore
        // opens on the user's own record, the one that cannot be deleted.
        app->appInfor.lastUser.id = 1001;
        // The default list ignores page and keyword: every request gets the same two members.
        // Tests that load a second page count on this, as the page repeats the first one's rows.
        app->server.on(
            "GET", "/api/client/page/employee/get-with-paging",
            test::FakeReply::json(200, test::acceptedPage(QJsonArray{member(1001, "Nguyễn Văn An"),
                                                                     member(1002, "Lê Thị Cúc")})));
        app->server.on("GET", "/api/client/page/role/get-with-paging",
                       test::FakeReply::json(200, test::acceptedPage({})));
        app->server.on("GET", "/api/client/page/role/permission/get-all",
                       test::FakeReply::json(200, test::acceptedPage({})));
    }
    // Runs in the reverse order of init, because gate still points at the feedback inside app.
    void cleanup() {
        gate.reset();
        permission.reset();
        app.reset();
    }

    // The index column is the section the host starts on. It is 1 only when roles are on and staff
    // is off; with neither on it stays 0, so the index alone does not prove that a section is
    // visible.
    void sections_data() {
        QTest::addColumn<std::optional<bool>>("staff");
        QTest::addColumn<std::optional<bool>>("roles");
        QTest::addColumn<bool>("staffOn");
        QTest::addColumn<bool>("roleOn");
        QTest::addColumn<int>("index");
        // An empty optional makes setSections leave the entry out. The rows using it show that a
        // section with no entry counts as off, not as on by default.
        const std::optional<bool> missing;
        QTest::newRow("both on") << std::optional<bool>(true) << std::optional<bool>(true) << true << true
                                 << 0;
        QTest::newRow("roles only") << std::optional<bool>(false) << std::optional<bool>(true) << false
                                    << true << 1;
        QTest::newRow("staff only") << std::optional<bool>(true) << std::optional<bool>(false) << true
                                    << false << 0;
        QTest::newRow("both off") << std::optional<bool>(false) << std::optional<bool>(false) << false
                                  << false << 0;
        QTest::newRow("both missing") << missing << missing << false << false << 0;
        QTest::newRow("roles missing") << std::optional<bool>(true) << missing << true << false << 0;
    }
    void sections() {
        QFETCH(std::optional<bool>, staff);
        QFETCH(std::optional<bool>, roles);
        QFETCH(bool, staffOn);
        QFETCH(bool, roleOn);
        QFETCH(int, index);
        setSections(staff, roles);
        // onInit is not called here: the flags, the index and the registration of the list
        // controller must already be right once the host is constructed.
        StaffManageCtrlImp host(services(false));
        QCOMPARE(host.staffOn(), staffOn);
        QCOMPARE(host.roleOn(), roleOn);
        QCOMPARE(host.currentIndex(), index);
        // Both list controllers exist whatever the flags say, even with both sections off. Only
        // the detail pane depends on the layout, and it is absent here because services(false) is
        // not a tablet.
        QVERIFY(host.staffCtrl());
        QVERIFY(host.permissionCtrl());
        QVERIFY(!host.staffDetailCtrl());
        QCOMPARE(app->registry.find<StaffCtrl>(), host.staffCtrl());
    }

    void sectionTitlesFromTheirEntries() {
        setSections(true, true, QStringLiteral("Nhân sự"));
        StaffManageCtrlImp host(services(false));
        QCOMPARE(host.staffTitle(), QStringLiteral("Nhân sự"));
        // setSections gives the role entry no name, so the title falls back to a text key. This
        // test installs no translator, so the key itself comes back.
        QCOMPARE(host.roleTitle(), QStringLiteral("permission_label"));
    }

    // On tablets the host's detail pane shows the first listed member once the list is there;
    // going back to the roles empties the role editor.
    void tabletHostOpensTheFirstMember() {
        setSections(true, true);
        app->server.on("GET", "/api/client/page/employee/by-id/1001",
                       test::FakeReply::json(200, test::accepted(member(1001, "Nguyễn Văn An"))));
        StaffManageCtrlImp host(services(true));
        // Set before onInit, which starts the first load; a failure of that load then already has
        // somewhere to be reported.
        host.setFeedback(&app->feedback);
        host.onInit();
        auto* detail = static_cast<StaffDetailCtrlImp*>(host.staffDetailCtrl());
        QTRY_COMPARE(detail->staffModel().id, qint64(1001));
        QCOMPARE(detail->nameController()->text(), QStringLiteral("Nguyễn Văn An"));
        // The signed-in user cannot delete themselves.
        QVERIFY(!detail->canDelete());
        // Puts the role editor into a state that can be lost. isCreate is an optional, and the
        // emptied editor is the one without a value, so the check after selectSection has
        // something to prove.
        host.permissionDetailCtrl()->setIsCreate(true);
        host.selectSection(1);
        QVERIFY(!host.permissionDetailCtrl()->isCreate().has_value());
        // The panes are the host's: registered while it is open, gone from the registry with it.
        QCOMPARE(app->registry.find<StaffDetailCtrl>(), host.staffDetailCtrl());
        // Closing shuts the controllers down and unregisters them but does not destroy them: the
        // host still hands them out, which is what lets the next checks ask isClosed.
        host.onClose();
        QVERIFY(host.staffDetailCtrl()->isClosed());
        QVERIFY(host.staffCtrl()->isClosed());
        QVERIFY(!app->registry.isRegistered<StaffDetailCtrl>());
        QVERIFY(!app->registry.isRegistered<StaffCtrl>());
    }

    // On tablets, while the list stands at its first page, every detail chosen reloads the list
    // first: the start loads it once (not twice), and each tap asks for the list, then the member.
    void tabletDetailReloadsTheListFirst() {
        setSections(true, true);
        app->server.on("GET", "/api/client/page/employee/by-id/1001",
                       test::FakeReply::json(200, test::accepted(member(1001, "Nguyễn Văn An"))));
        app->server.on("GET", "/api/client/page/employee/by-id/1002",
                       test::FakeReply::json(200, test::accepted(member(1002, "Lê Thị Cúc"))));
        StaffManageCtrlImp host(services(true));
        host.setFeedback(&app->feedback);
        host.onInit();
        auto* detail = host.staffDetailCtrl();
        QTRY_COMPARE(detail->staffModel().id, qint64(1001));
        // Lists the employee requests in the order they arrived, without their common prefix:
        // section 5 onwards of "/api/client/page/employee/by-id/1001" is "by-id/1001". The filter
        // drops the role requests, which would otherwise mix into the order.
        const auto paths = [this] {
            QStringList out;
            for (const test::RecordedRequest& r : app->server.requests())
                if (r.path.startsWith(u"/api/client/page/employee/"))
                    out.append(r.path.section(u'/', 5));
            return out;
        };
        QCOMPARE(paths(), (QStringList{"get-with-paging", "by-id/1001"}));
        host.staffCtrl()->openDetail(1002);
        QTRY_COMPARE(detail->staffModel().id, qint64(1002));
        QCOMPARE(paths(), (QStringList{"get-with-paging", "by-id/1001", "get-with-paging", "by-id/1002"}));
        // Past the first page the list is left where the user scrolled it.
        host.staffCtrl()->loadMore();
        // pageIndex counts from 0, so 1 means the second page has arrived. The wait matters
        // because the next openDetail decides by this index whether to reload the list.
        QTRY_COMPARE(host.staffCtrl()->pageIndex(), 1);
        host.staffCtrl()->openDetail(1001);
        QTRY_COMPARE(detail->staffModel().id, qint64(1001));
        // Skips the four requests already checked. The "get-with-paging" left over is the one
        // loadMore sent; openDetail itself added only "by-id/1001".
        QCOMPARE(paths().mid(4), (QStringList{"get-with-paging", "by-id/1001"}));
        host.onClose();
    }

    // On tablets a list reload before the detail that is refused or lost says so, keeps the
    // list's rows, and still brings what was tapped: the member, then an empty form for "+", whose
    // save creates a member rather than updating the one shown before.
    void aFailedReloadStillBringsWhatWasTapped_data() {
        QTest::addColumn<bool>("lost");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("kind");
        QTest::newRow("refused") << false << QStringLiteral("Máy chủ bận") << QStringLiteral("snackBar");
        QTest::newRow("lost") << true << QString() << QStringLiteral("errorMessage");
    }
    void aFailedReloadStillBringsWhatWasTapped() {
        QFETCH(bool, lost);
        QFETCH(QString, shown);
        QFETCH(QString, kind);
        setSections(true, true);
        const QString listPath = QStringLiteral("/api/client/page/employee/get-with-paging");
        // The first page comes; every reload after it is refused or lost.
        auto answered = std::make_shared<int>(0);
        // The handler captures by value, so the counter sits behind a shared pointer that can be
        // changed from inside it. Request 0 is the host's own start and gets the two members;
        // every request from 1 on fails in the way the row asks for.
        app->server.on("GET", listPath, [answered, lost](const test::RecordedRequest&) {
            if ((*answered)++ == 0)
                return test::FakeReply::json(200, test::acceptedPage(QJsonArray{member(1001, "Nguyễn Văn An"),
                                                                                member(1002, "Lê Thị Cúc")}));
            return lost ? test::FakeReply::dropped()
                        : test::FakeReply::json(200, test::refusedSaying("500", "Máy chủ bận"));
        });
        app->server.on("GET", "/api/client/page/employee/by-id/1001",
                       test::FakeReply::json(200, test::accepted(member(1001, "Nguyễn Văn An"))));
        app->server.on("GET", "/api/client/page/employee/by-id/1002",
                       test::FakeReply::json(200, test::accepted(member(1002, "Lê Thị Cúc"))));
        app->server.on("POST", "/api/client/page/employee/create",
                       test::FakeReply::json(200, test::accepted()));
        StaffManageCtrlImp host(services(true));
        host.setFeedback(&app->feedback);
        host.onInit();
        auto* detail = static_cast<StaffDetailCtrlImp*>(host.staffDetailCtrl());
        QTRY_COMPARE(detail->staffModel().id, qint64(1001));
        QCOMPARE(host.staffCtrl()->rows().size(), 2);

        host.staffCtrl()->openDetail(1002);
        QTRY_COMPARE(detail->staffModel().id, qint64(1002));
        QCOMPARE(detail->nameController()->text(), QStringLiteral("Lê Thị Cúc"));
        // The member may already be in the form while other work is still running. Waiting for 0
        // makes sure the messages and requests counted next are complete.
        QTRY_COMPARE(detail->runningActions(), 0);
        // A lower bound, not an exact count: one request for the start and at least one for the
        // reload. The user must still see a single message, which the next check holds to exactly
        // one.
        QVERIFY(app->server.requestsTo("GET", listPath).size() >= 2);
        QCOMPARE(app->feedback.callsOf(kind).size(), 1);
        if (!shown.isEmpty())
            QCOMPARE(app->feedback.callsOf(kind).first().text, shown);
        else
            QVERIFY(!app->feedback.callsOf(kind).first().text.isEmpty());
        QCOMPARE(host.staffCtrl()->rows().size(), 2);

        // Taken before the tap, so that a higher count afterwards proves the empty form is also
        // preceded by an attempt to reload the list.
        const qsizetype listed = app->server.requestsTo("GET", listPath).size();
        // Id 0 stands for no member: it is the "+" tap, and it leads to a new form rather than a
        // by-id request.
        host.staffCtrl()->openDetail(0);
        QTRY_VERIFY(detail->isNew());
        QTRY_COMPARE(detail->runningActions(), 0);
        QVERIFY(detail->nameController()->text().isEmpty());
        QVERIFY(app->server.requestsTo("GET", listPath).size() > listed);
        // The form was showing member 1002 just before. If any of that identity were left behind,
        // save would send a PUT to update instead of the POST checked below. The ten-digit phone
        // number gets past the form's own check.
        detail->nameController()->setText(QStringLiteral("Đỗ Văn Em"));
        detail->phoneController()->setText(QStringLiteral("0912345678"));
        detail->save();
        QTRY_COMPARE(app->server.requestsTo("POST", "/api/client/page/employee/create").size(), 1);
        QVERIFY(app->server.requestsTo("PUT", "/api/client/page/employee/update").isEmpty());
        QCOMPARE(app->server.requestsTo("POST", "/api/client/page/employee/create")
                     .first()
                     .jsonBody()
                     .value("name")
                     .toString(),
                 QStringLiteral("Đỗ Văn Em"));
        host.onClose();
    }

    // Two loads of the detail overlap: the later tap's member fills the form, and the earlier
    // member's answer, arriving last, is dropped.
    void aLateDetailForAnEarlierTapIsDropped() {
        // The host opens on 1001, and 1002 and 1003 are then tapped one after the other. The
        // answer for 1002 is held back by 600, so the order of arrival is 1003, then 1002, the
        // reverse of the taps.
        setSections(true, true);
        app->server.on("GET", "/api/client/page/employee/by-id/1001",
                       test::FakeReply::json(200, test::accepted(member(1001, "Nguyễn Văn An"))));
        StaffManageCtrlImp host(services(true));
        host.setFeedback(&app->feedback);
        host.onInit();
        auto* detail = static_cast<StaffDetailCtrlImp*>(host.staffDetailCtrl());
        QTRY_COMPARE(detail->staffModel().id, qint64(1001));
        host.staffCtrl()->loadMore(); // past the first page: no reload before each detail
        QTRY_COMPARE(host.staffCtrl()->pageIndex(), 1);
        app->server.on("GET", "/api/client/page/employee/by-id/1002",
                       test::FakeReply::json(200, test::accepted(member(1002, "Lê Thị Cúc")), 600));
        app->server.on("GET", "/api/client/page/employee/by-id/1003",
                       test::FakeReply::json(200, test::accepted(member(1003, "Phạm Văn Đức"))));
        host.staffCtrl()->openDetail(1002);
        // Waits until the request for 1002 has reached the server. Tapping 1003 any earlier could
        // come before the first load was under way, and the two would not overlap.
        QTRY_COMPARE(app->server.requestsTo("GET", "/api/client/page/employee/by-id/1002").size(), 1);
        host.staffCtrl()->openDetail(1003);
        QTRY_COMPARE(detail->staffModel().id, qint64(1003));
        // The previous check can pass while the answer for 1002 is still on its way. Only once
        // both loads have ended do the repeated id and the name show that the late answer was
        // dropped. The longer timeout leaves room for the delay.
        QTRY_COMPARE_WITH_TIMEOUT(detail->runningActions(), 0, 3000);
        QCOMPARE(detail->staffModel().id, qint64(1003));
        QCOMPARE(detail->nameController()->text(), QStringLiteral("Phạm Văn Đức"));
        host.onClose();
    }

    // A refused detail leaves the form as it was and says nothing.
    void refusedDetailChangesNothing() {
        app->server.on("GET", "/api/client/page/employee/by-id/1002",
                       test::FakeReply::json(200, test::accepted(member(1002, "Lê Thị Cúc"))));
        app->server.on("GET", "/api/client/page/employee/by-id/1003",
                       test::FakeReply::json(200, test::refused("Không tìm thấy")));
        // Built without a host or a list pane: loading a member needs neither. The empty optional
        // means no member is given at the start, so 1002 is loaded first to put something in the
        // form that the refusal could damage.
        StaffDetailCtrlImp detail(services(false), std::nullopt);
        detail.setFeedback(&app->feedback);
        detail.launch(detail.getStaffDetail(qint64(1002)));
        QTRY_COMPARE(detail.staffModel().id, qint64(1002));
        // launch runs the action that getStaffDetail returns and counts it in runningActions. The
        // id cannot be waited for here, since it must not change, so the test waits for the count
        // to fall to 0.
        detail.launch(detail.getStaffDetail(qint64(1003)));
        QTRY_COMPARE(detail.runningActions(), 0);
        QCOMPARE(detail.staffModel().id, qint64(1002));
        QCOMPARE(detail.nameController()->text(), QStringLiteral("Lê Thị Cúc"));
        QVERIFY(app->feedback.calls().isEmpty());
    }

    void listPagesAndSearch() {
        StaffCtrlImp staff(services(false));
        staff.setFeedback(&app->feedback);
        staff.onInit();
        QTRY_COMPARE(staff.rows().size(), 2);
        staff.loadMore();
        QTRY_COMPARE(staff.runningActions(), 0);
        // The server repeats the same two members for page 1, so 2 + 2 gives 4 rows: pages are
        // appended as they come, and rows with an id already listed are not merged.
        QCOMPARE(staff.rows().size(), 4);
        QCOMPARE(staff.pageIndex(), 1);
        // A search starts over: the 4 rows are replaced by the 2 of the answer, and the page goes
        // back to 0. The trailing blank is cut off before sending, so "an " becomes keyword=an.
        staff.search(QStringLiteral("an "));
        QTRY_COMPARE(staff.runningActions(), 0);
        QCOMPARE(staff.rows().size(), 2);
        QCOMPARE(app->server.requests().last().rawQuery, QStringLiteral("page=0&size=10&sort=&keyword=an"));
    }

    // A refused list says why and keeps the rows it had; so does the role list.
    void refusedListsShowTheServersText_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("roles");
        QTest::newRow("staff") << QStringLiteral("/api/client/page/employee/get-with-paging") << false;
        QTest::newRow("roles") << QStringLiteral("/api/client/page/role/get-with-paging") << true;
    }
    void refusedListsShowTheServersText() {
        QFETCH(QString, path);
        QFETCH(bool, roles);
        // The default role list from init is empty. It needs a row here, or keeping the rows after
        // a refusal would hold trivially. The staff case does not use this route.
        app->server.on("GET", "/api/client/page/role/get-with-paging",
                       test::FakeReply::json(200, test::acceptedPage(QJsonArray{QJsonObject{
                                                      {"id", 2}, {"code", "TN"}, {"name", "Thu ngân"}}})));
        // Holding the controller by its common base lets one body check both lists, as loading,
        // refreshing and reporting go through the same interface.
        std::unique_ptr<BaseSearchAppbarController> ctrl;
        if (roles)
            ctrl = std::make_unique<PermissionCtrlImp>(services(false));
        else
            ctrl = std::make_unique<StaffCtrlImp>(services(false));
        ctrl->setFeedback(&app->feedback);
        ctrl->onInit();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const int shown = ctrl->listItem()->rowCount();
        QVERIFY(shown > 0);

        // The refusal travels in the body of a reply with HTTP status 200. The list must therefore
        // read the envelope; going by the status alone would take this for a successful, empty
        // page.
        const QJsonObject refusal = test::refusedSaying("401", "Không có quyền xem");
        app->server.on("GET", path, test::FakeReply::json(200, refusal));
        ctrl->refresh();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->listItem()->rowCount(), shown);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).first().text,
                 QStringLiteral("Không có quyền xem"));
    }

    void createBody() {
        app->server.on("POST", "/api/client/page/employee/create",
                       test::FakeReply::json(200, test::accepted()));
        // Declared before detail, which is given a pointer to it, so that it is destroyed after
        // detail.
        StaffCtrlImp list(services(true));
        StaffDetailCtrlImp detail(services(true), std::nullopt);
        detail.setListPane(&list);
        detail.setFeedback(&app->feedback);
        detail.setStaffCompanies({company(2001, "Cà phê Phố Cổ", {3, 2})});
        // Nine digits: refused before anything is sent.
        detail.phoneController()->setText(QStringLiteral("090000000"));
        // The blanks around the name are there to be trimmed: the request below carries "Trần Văn
        // B".
        detail.nameController()->setText(QStringLiteral("  Trần Văn B "));
        detail.save();
        QTRY_COMPARE(detail.runningActions(), 0);
        QCOMPARE(app->feedback.calls().last().text, QStringLiteral("bills_errorPhoneNumberType"));
        QVERIFY(app->server.requestsTo("POST", "/api/client/page/employee/create").isEmpty());

        // Only the phone number is entered again. The name and the company in the request come
        // from the first attempt, so this also shows that a refused save keeps the form.
        detail.phoneController()->setText(QStringLiteral("0912345678"));
        detail.save();
        QTRY_COMPARE(detail.runningActions(), 0);
        const QList<test::RecordedRequest> sent =
            app->server.requestsTo("POST", "/api/client/page/employee/create");
        QCOMPARE(sent.size(), 1);
        // Compared as raw bytes, so the order of the keys and the presence of the empty email are
        // part of the contract. The phone number is sent a second time as username, comId is the
        // 2001 that init sets as the last company, and roleIds repeats the ids of roles in the
        // order given, 3 before 2.
        QCOMPARE(sent.first().body,
                 QByteArray(
                     R"({"comId":2001,"name":"Trần Văn B","username":"0912345678","email":"",)"
                     R"("phoneNumber":"0912345678","companies":[{"comId":2001,"companyName":"Cà phê Phố Cổ",)"
                     R"("isParent":false,"roleIds":[3,2],"roles":[{"roleId":3,"roleName":"Phục vụ"},)"
                     R"({"roleId":2,"roleName":"Thu ngân"}]}]})"));
        // A new form after a create.
        QVERIFY(detail.nameController()->text().isEmpty());
        QVERIFY(detail.staffCompanies().isEmpty());
    }

    // A create whose answer was lost, then "Lưu" again: the member is looked up by her phone
    // first. Found (or the copy refused "Số điện thoại đã tồn tại" and then found) she is the
    // member made; not there, the form is sent; the server not answering, nothing is sent.
    void aCreateWhoseAnswerWasLostIsLookedUpFirst_data() {
        QTest::addColumn<QList<int>>("lookups"); // per look-up: 1 the member, 0 none, -1 no answer
        QTest::addColumn<QList<int>>("creates"); // after the lost one: 1 made, 0 refused as a copy
        QTest::addColumn<int>("posts");
        QTest::addColumn<QString>("said");
        // The posts column counts both saves. In "made, found" the look-up settles the matter and
        // only the lost POST exists, so it is 1. In "made, missed, the copy refused" the first
        // look-up finds nobody, a second POST is refused, and another look-up then finds her, so
        // it is 2.
        QTest::newRow("made, found") << QList<int>{1} << QList<int>{} << 1
                                     << QStringLiteral("staffDetail_saveFoundOnServer");
        QTest::newRow("made, missed, the copy refused")
            << QList<int>{0, 1} << QList<int>{0} << 2 << QStringLiteral("staffDetail_saveFoundOnServer");
        QTest::newRow("not made") << QList<int>{0} << QList<int>{1} << 2
                                  << QStringLiteral("staffDetail_createStaffSuccess");
        // Without an answer the program cannot tell whether the member exists. A second POST could
        // create her twice, so the count stays at 1 and the user is told that the state is
        // unknown.
        QTest::newRow("the look-up unanswered")
            << QList<int>{-1} << QList<int>{} << 1 << QStringLiteral("staffDetail_saveStateUnknown");
    }
    void aCreateWhoseAnswerWasLostIsLookedUpFirst() {
        QFETCH(QList<int>, lookups);
        QFETCH(QList<int>, creates);
        QFETCH(int, posts);
        QFETCH(QString, said);
        // The server's words for a member it already holds, as the program's table gives them.
        const test::MapTranslator serverWords(
            {{QStringLiteral("label_serverRecordHeld"), QStringLiteral("đã tồn tại")}});
        const QString phone = QStringLiteral("0912345678");
        // The member as the server would hold her after the lost create. The helper derives
        // 0900000000 from id 1100, so the number and the user name are overwritten with the one
        // typed into the form.
        QJsonObject made = member(1100, QStringLiteral("Trần Văn B"));
        made.insert("phoneNumber", phone);
        made.insert("username", phone);
        auto asked = std::make_shared<int>(0);
        // Only a request whose keyword is the phone number counts as a look-up and uses up an
        // entry of lookups. The list pane's own loads get an unrelated member, so they cannot
        // shift the sequence. Look-ups beyond the end of lookups find nobody.
        app->server.on(
            "GET", "/api/client/page/employee/get-with-paging", [=](const test::RecordedRequest& r) {
                if (r.query.queryItemValue("keyword") != phone)
                    return test::FakeReply::json(200, test::acceptedPage({member(1001, "Chủ")}));
                const int kind = lookups.value((*asked)++, 0);
                if (kind < 0)
                    return test::FakeReply::dropped();
                return test::FakeReply::json(200, test::acceptedPage(kind ? QJsonArray{made} : QJsonArray{}));
            });
        // Replies are handed out in order, one per POST. The first is always lost; the others
        // follow creates, where 0 is a 400 whose text contains the words "đã tồn tại" that the
        // translator above supplies, which marks it as a member already held.
        QList<test::FakeReply> answers{test::FakeReply::dropped()};
        for (int kind : creates)
            answers.append(kind ? test::FakeReply::json(200, test::accepted())
                                : test::FakeReply::json(400, test::refused("Số điện thoại đã tồn tại")));
        app->server.queue("POST", "/api/client/page/employee/create", answers);
        StaffCtrlImp list(services(true));
        StaffDetailCtrlImp detail(services(true), std::nullopt);
        detail.setListPane(&list);
        list.setFeedback(&app->feedback);
        detail.setFeedback(&app->feedback);
        detail.phoneController()->setText(phone);
        detail.nameController()->setText(QStringLiteral("Trần Văn B"));
        detail.save();
        QTRY_COMPARE(detail.runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", "/api/client/page/employee/create").size(), 1);
        // A lost answer must not empty the form, because the second save needs the same phone
        // number to look her up by.
        QCOMPARE(detail.nameController()->text(), QStringLiteral("Trần Văn B"));
        // Drops what the first save reported, so the single snack bar expected below can only come
        // from the second.
        app->feedback.clear();

        detail.save();
        QTRY_COMPARE(detail.runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", "/api/client/page/employee/create").size(), posts);
        const auto snacks = app->feedback.callsOf(QStringLiteral("snackBar"));
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().text, said);
        // In three of the four rows the outcome is known and counts as success, even when the
        // member was found rather than newly made. Only the unanswered look-up is reported as not
        // successful.
        const bool settled = said != QLatin1String("staffDetail_saveStateUnknown");
        QCOMPARE(snacks.first().isSuccess, std::optional<bool>(settled));
        // Settled, the form is a new one; not known, it keeps the member for the next tap.
        QCOMPARE(detail.nameController()->text().isEmpty(), settled);
    }

    void updateBodyAndRefusalText() {
        // The phone number doubles as the user name, so a server text about the user name is shown
        // in terms of the phone number. With these two entries "Tên đăng nhập không hợp lệ"
        // reaches the user as "Số điện thoại không hợp lệ".
        const test::MapTranslator texts(
            {{QStringLiteral("staffDetail_errorUserNameBE"), QStringLiteral("Tên đăng nhập")},
             {QStringLiteral("staffDetail_errorPhoneNumberEmpty"), QStringLiteral("Số điện thoại")}});
        const QJsonArray companies{staffCompany(2002, "Quán Bún Chả", QJsonArray{role(2, "Thu ngân")}),
                                   staffCompany(2003, "Tiệm Bánh Mì", QJsonArray{})};
        app->server.on("GET", "/api/client/page/employee/by-id/1002",
                       test::FakeReply::json(200, test::accepted(member(1002, "Lê Thị Cúc", companies))));
        // The first save is refused and the second accepted, so one form goes through both
        // outcomes without being filled in again.
        app->server.queue("PUT", "/api/client/page/employee/update",
                          {test::FakeReply::json(400, test::refused("Tên đăng nhập không hợp lệ")),
                           test::FakeReply::json(200, test::accepted())});
        StaffCtrlImp list(services(true));
        StaffDetailCtrlImp detail(services(true), std::nullopt);
        detail.setListPane(&list);
        detail.setFeedback(&app->feedback);
        detail.launch(detail.getStaffDetail(qint64(1002)));
        QTRY_COMPARE(detail.staffModel().id, qint64(1002));
        // A company without roles is neither shown nor sent.
        QCOMPARE(detail.staffCompanies().size(), 1);
        QVERIFY(detail.canDelete());
        detail.nameController()->setText(QStringLiteral(" Lê Thị Cúc 2 "));
        detail.emailController()->setText(QStringLiteral("cuc@phoco.vn"));
        detail.save();
        QTRY_COMPARE(detail.runningActions(), 0);
        QCOMPARE(app->feedback.calls().last().text, QStringLiteral("Số điện thoại không hợp lệ"));
        // The typed blanks are still there after the refusal: trimming applies to the body that is
        // sent, not to the field the user is editing.
        QCOMPARE(detail.nameController()->text(), QStringLiteral(" Lê Thị Cúc 2 "));
        detail.save();
        QTRY_COMPARE(detail.runningActions(), 0);
        // Two PUTs have been sent by now; the last one is the accepted save.
        const test::RecordedRequest sent =
            app->server.requestsTo("PUT", "/api/client/page/employee/update").last();
        // The body differs from a create: it starts with id, has no username, and puts email and
        // phoneNumber after companies. Company 2003, which came without roles, is missing, and the
        // phone number is the one loaded for 1002.
        QCOMPARE(
            sent.body,
            QByteArray(R"({"id":1002,"comId":2001,"name":"Lê Thị Cúc 2","companies":[{"comId":2002,)"
                       R"("companyName":"Quán Bún Chả","isParent":false,"roleIds":[2],"roles":[{"roleId":2,)"
                       R"("roleName":"Thu ngân"}]}],"email":"cuc@phoco.vn","phoneNumber":"0900000002"})"));
        // Unlike a create, which leaves a new form behind, an update stays on the member that was
        // saved.
        QCOMPARE(detail.staffModel().id, qint64(1002));
        QCOMPARE(app->feedback.calls().last().isSuccess, std::optional<bool>(true));
    }

    void noSelfDelete() {
        app->server.on("GET", "/api/client/page/employee/by-id/1001",
                       test::FakeReply::json(200, test::accepted(member(1001, "Nguyễn Văn An"))));
        StaffCtrlImp list(services(true));
        StaffDetailCtrlImp detail(services(true), std::nullopt);
        detail.setListPane(&list);
        detail.setFeedback(&app->feedback);
        detail.launch(detail.getStaffDetail(qint64(1001)));
        QTRY_COMPARE(detail.staffModel().id, qint64(1001));
        QVERIFY(!detail.canDelete());
        // Tries both ways in: remove, and the delete action launched directly. The rule must hold
        // in each of them, not just in canDelete, so neither may send a request or show a message.
        detail.remove();
        detail.launch(detail.deleteStaff());
        QTRY_COMPARE(detail.runningActions(), 0);
        QVERIFY(app->server.requestsTo("PUT", "/api/client/page/employee/delete/1001").isEmpty());
        QVERIFY(app->feedback.calls().isEmpty());
        // Nor is there a delete for a new member.
        detail.resetStaff();
        QVERIFY(!detail.canDelete());
    }

    // The member's roles are ticked where their companies first arrive, and a confirm gives back
    // what the picker does not show as it was: a company on no loaded row with the member's roles,
    // one a search took away with the ticks it had. Rows that a search or a refresh bring back
    // come unticked.
    void pickerTicksTheMembersRolesAsTheyArriveAndKeepsWhatItDoesNotShow() {
        // The plain route serves the first page, while the two routes with a keyword serve those
        // searches. Company 2009 is only in the answer for "xa", which keeps it unseen until late
        // in the test.
        app->server.on(
            "GET", "/api/client/page/company/get-with-paging",
            test::FakeReply::json(200, test::acceptedPage(QJsonArray{pickerCompany(2001, "Cà phê Phố Cổ"),
                                                                     pickerCompany(2002, "Quán Bún Chả")})));
        app->server.on(
            "GET", "/api/client/page/company/get-with-paging?keyword=B",
            test::FakeReply::json(200, test::acceptedPage(QJsonArray{pickerCompany(2002, "Quán Bún Chả")})));
        app->server.on(
            "GET", "/api/client/page/company/get-with-paging?keyword=xa",
            test::FakeReply::json(200, test::acceptedPage(QJsonArray{pickerCompany(2009, "Chi nhánh xa")})));
        // The member's company 2009 is on no page the picker loads until it is searched for.
        const QList<StaffCompany> start{company(2009, "Chi nhánh xa", {2}),
                                        company(2001, "Cà phê Phố Cổ", {3})};
        // Flattens companies to strings such as "2001:3", the company id and its role ids, so that
        // one comparison covers which companies come back, their order and their ticks.
        const auto given = [](const QList<StaffCompany>& companies) {
            QStringList out;
            for (const StaffCompany& c : companies) {
                QStringList roles;
                for (const RoleStaff& r : c.roles)
                    roles.append(QString::number(r.roleId));
                out.append(QStringLiteral("%1:%2").arg(c.comId).arg(roles.join(QLatin1Char(','))));
            }
            return out;
        };
        SelectRoleCtrl picker(services(false), start);
        picker.setFeedback(&app->feedback);
        picker.onInit();
        QTRY_COMPARE(picker.companyCount(), 2);
        QVERIFY(picker.isTicked(2001, 3));
        QVERIFY(!picker.isTicked(2001, 2));
        QVERIFY(!picker.isTicked(2009, 2));
        // The member's list begins with 2009, yet 2001 comes first: shown rows lead and the others
        // follow. Company 2002 is shown too but has no tick, so it is left out of the result.
        QList<StaffCompany> result = picker.result();
        QCOMPARE(result.size(), 2);
        QCOMPARE(result.at(0).comId, qint64(2001));
        QCOMPARE(result.at(0).roles.size(), 1);
        QCOMPARE(result.at(0).roles.constFirst().roleId, qint64(3));
        // The company the picker never showed comes back as the member holds it.
        QCOMPARE(result.at(1).comId, qint64(2009));
        QCOMPARE(result.at(1).companyName, QStringLiteral("Chi nhánh xa"));
        QCOMPARE(result.at(1).roles.constFirst().roleName, QStringLiteral("Thu ngân"));
        QCOMPARE(given(result), (QStringList{"2001:3", "2009:2"}));

        picker.search(QStringLiteral("B"));
        QTRY_COMPARE(picker.companyCount(), 1);
        // isTicked answers for loaded rows only. Company 2001 is no longer among them, although
        // its tick is still remembered and turns up in the result below.
        QVERIFY(!picker.isTicked(2001, 3));
        picker.toggleRole(2002, 2);
        result = picker.result();
        QCOMPARE(result.at(0).comId, qint64(2002));
        // The shown rows first, then the companies out of them.
        QCOMPARE(given(result), (QStringList{"2002:2", "2009:2", "2001:3"}));
        // One company alone comes without a header; one the member is not in stays folded, with
        // no header to open it by.
        const QList<RoleLine> lines = picker.lines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(!lines.first().isHeader);
        QVERIFY(!lines.first().shown);
        QVERIFY(!lines.last().shown);

        // The refresh repeats the search for "B", so 2002 returns and loses the tick just given,
        // while 2001 stays away and keeps its own. Had the refresh gone back to the first page,
        // 2001 would have come back unticked and "2001:3" would be missing.
        picker.refresh();
        QTRY_COMPARE(picker.runningActions(), 0);
        QVERIFY(!picker.isTicked(2002, 2));
        QCOMPARE(given(picker.result()), (QStringList{"2009:2", "2001:3"}));

        // The far company shows for the first time: the member's role there comes ticked, and
        // from then on its ticks decide.
        picker.search(QStringLiteral("xa"));
        // Waits for the company's id instead of the count, because one company is shown both
        // before and after this search.
        QTRY_COMPARE(picker.lines().constFirst().companyId, qint64(2009));
        QVERIFY(picker.isTicked(2009, 2));
        QVERIFY(!picker.isTicked(2009, 3));
        QCOMPARE(given(picker.result()), (QStringList{"2009:2", "2001:3"}));
        // Swaps role 2 for role 3. The result then gives "2009:3", so the roles the member came
        // with no longer count once the company has been shown.
        picker.toggleRole(2009, 2);
        picker.toggleRole(2009, 3);
        QCOMPARE(given(picker.result()), (QStringList{"2009:3", "2001:3"}));

        // Back to the first page: its rows come unticked, the far company keeps its ticks.
        picker.search(QString());
        QTRY_COMPARE(picker.companyCount(), 2);
        QVERIFY(!picker.isTicked(2001, 3));
        // Company 2001 is a loaded row again without ticks, so its remembered "2001:3" is given
        // up. Company 2009 is out of view and keeps the swapped role, which leaves it as the only
        // one.
        QCOMPARE(given(picker.result()), (QStringList{"2009:3"}));
        QVERIFY(app->feedback.calls().isEmpty());
    }

    // A first page refused, then one that gets no answer: the picker is empty and confirming gives
    // the member's companies back as they were; a refresh that brings them ticks the member's roles.
    void pickerAfterAFailedFirstLoadConfirmsTheCompaniesAsTheyWere() {
        app->server.on(
            "GET", "/api/client/page/company/get-with-paging",
            test::FakeReply::json(200, test::refusedSaying("FORBIDDEN", "Không có quyền xem công ty")));
        // Both the companies and the roles are in an order that sorting by id would change, so
        // comparing the result with start also proves that nothing was rearranged.
        const QList<StaffCompany> start{company(2002, "Quán Bún Chả", {3, 2}),
                                        company(2001, "Cà phê Phố Cổ", {2})};
        SelectRoleCtrl picker(services(false), start);
        picker.setFeedback(&app->feedback);
        picker.onInit();
        QTRY_COMPARE(picker.runningActions(), 0);
        QCOMPARE(picker.companyCount(), 0);
        QCOMPARE(picker.result(), start);
        QCOMPARE(app->feedback.calls().size(), 1);
        QCOMPARE(app->feedback.calls().first().text, QStringLiteral("Không có quyền xem công ty"));
        QCOMPARE(app->feedback.calls().first().isSuccess, std::optional<bool>(false));
        // A failed load has to end the loading state as well, or the picker would go on looking
        // busy with nothing to wait for.
        QVERIFY(!picker.isLoading());

        app->server.on("GET", "/api/client/page/company/get-with-paging", test::FakeReply::dropped());
        picker.refresh();
        // The second message is the sign that the lost request was noticed. Waiting for it first
        // avoids reading a count of 0 from before the refresh got under way.
        QTRY_COMPARE(app->feedback.calls().size(), 2);
        QTRY_COMPARE(picker.runningActions(), 0);
        QCOMPARE(picker.companyCount(), 0);
        QCOMPARE(picker.result(), start);

        app->server.on(
            "GET", "/api/client/page/company/get-with-paging",
            test::FakeReply::json(200, test::acceptedPage(QJsonArray{pickerCompany(2001, "Cà phê Phố Cổ"),
                                                                     pickerCompany(2002, "Quán Bún Chả")})));
        // Here a refresh does bring ticks, unlike in the test above: the failed loads showed no
        // company, so this is the first time these rows arrive and the member's roles are applied
        // to them.
        picker.refresh();
        QTRY_COMPARE(picker.companyCount(), 2);
        QVERIFY(picker.isTicked(2001, 2));
        QVERIFY(!picker.isTicked(2001, 3));
        QVERIFY(picker.isTicked(2002, 2));
        QVERIFY(picker.isTicked(2002, 3));
        const QList<StaffCompany> result = picker.result();
        QCOMPARE(result.size(), 2);
        // The result now follows the rows shown, so 2001 leads although start has 2002 first.
        QCOMPARE(result.at(0).comId, qint64(2001));
        QCOMPARE(result.at(0).roles.size(), 1);
        QCOMPARE(result.at(1).comId, qint64(2002));
        QCOMPARE(result.at(1).roles.size(), 2);
    }

    void pickerNewMemberSeesEveryCompanyOpen() {
        // The server sends "B" before "A", so the order checked below must come from the picker
        // and not from the answer.
        app->server.on("GET", "/api/client/page/company/get-with-paging",
                       test::FakeReply::json(200, test::acceptedPage(QJsonArray{pickerCompany(2002, "B"),
                                                                                pickerCompany(2001, "A")})));
        // An empty list of companies is what a new member has. Every company is then unfolded,
        // where a member with companies would see those they are not in folded.
        SelectRoleCtrl picker(services(false), {});
        picker.onInit();
        QTRY_COMPARE(picker.companyCount(), 2);
        const QList<RoleLine> lines = picker.lines();
        // Headers by name, then each company's roles, all shown.
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines.at(0).isHeader);
        QCOMPARE(lines.at(0).companyName, QStringLiteral("A"));
        for (const RoleLine& line : lines)
            QVERIFY(line.shown);
        // One tick in company "A" is enough to bring it into the result. Company "B" was just as
        // open but has no tick, so it is not returned.
        picker.toggleRole(2001, 3);
        const QList<StaffCompany> result = picker.result();
        QCOMPARE(result.size(), 1);
        QCOMPARE(result.first().comId, qint64(2001));
        QCOMPARE(result.first().roles.size(), 1);
    }

    void staffTimeThatIsNoDateIsNone() {
        // An unreadable time costs only that field: the rest of the member is still parsed. Id 1
        // gives "0900000001" by the helper's padding.
        const StaffResponse s = StaffResponse::fromJson(member(1, "A"));
        QVERIFY(!s.createTime.has_value());
        QCOMPARE(s.phoneNumber, QStringLiteral("0900000001"));
    }
};

// Runs the tests on a QCoreApplication, so they have an event loop for the network and the timers
// but need no display. The moc file is included below because the class with Q_OBJECT is defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestStaff)
#include "tst_staff.moc"
