// The staff page in both layouts, the member form, the role editor and the role picker, each
// with a controller filled from a server on loopback: what they show and what their controls do.
// With KMT_SCREENSHOT_DIR set, each page is written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_feat_employee/feature/permission/controller/permission_detail_ctrl.h"
#include "kmt_feat_employee/feature/staff/staff_detail/controller/select_role_controller.h"
#include "kmt_feat_employee/feature/staff/staff_detail/controller/staff_detail_ctrl.h"
#include "kmt_feat_employee/feature/staff/staff_manage/controller/staff_manage_ctrl.h"
#include "kmt_feat_employee/routes/route_page_employee.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/paging_steps.h"
#include "support/search_outline.h"
#include "support/test_env.h"

#include <QDir>
#include <QJsonArray>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::employee;

namespace {

// The shape of a role nested in a company, with roleId and roleName; the role list's own entries
// use id, code and name instead.
QJsonObject roleJson(qint64 id, const QString& name) {
    return {{"roleId", id}, {"roleName", name}};
}

// The phone goes out twice, as username and as phoneNumber. Each member made here belongs to
// company 2001 with roles 2 and 3, so the role line reads "Thu ngân, Phục vụ". An empty phone or
// e-mail is sent as an empty string, not left out.
QJsonObject memberJson(qint64 id, const QString& name, const QString& phone, const QString& email) {
    return {{"id", id},
            {"comId", 2001},
            {"name", name},
            {"username", phone},
            {"email", email},
            {"phoneNumber", phone},
            {"companies", QJsonArray{QJsonObject{
                              {"comId", 2001},
                              {"companyName", "Cà phê Phố Cổ"},
                              {"isParent", true},
                              {"roles", QJsonArray{roleJson(2, "Thu ngân"), roleJson(3, "Phục vụ")}}}}}};
}

// Two groups, with leaves 101 to 103 and 201 to 202. Role 2, as init sets it up, holds 102 alone,
// which leaves the first group with one leaf of three ticked.
QJsonObject tree() {
    const auto leaf = [](qint64 id, const QString& text) { return QJsonObject{{"id", id}, {"text", text}}; };
    return test::acceptedPage(QJsonArray{
        QJsonObject{{"id", 100},
                    {"text", "Nhân viên"},
                    {"checked", true},
                    {"children", QJsonArray{leaf(101, "Thêm nhân viên"), leaf(102, "Xem nhân viên"),
                                            leaf(103, "Sửa nhân viên")}}},
        QJsonObject{{"id", 200},
                    {"text", "Vai trò"},
                    {"children", QJsonArray{leaf(201, "Thêm vai trò"), leaf(202, "Xem vai trò")}}}});
}

// Drags across the item, near its top, by most of its width: `direction` 1 to the right (the
// page before), -1 to the left (the page after); the way a finger swipes.
void swipe(test::PageFixture& harness, const char* name, int direction) {
    QQuickItem* item = harness.find(QString::fromLatin1(name));
    // A failed check returns from this helper only: the failure is recorded, but the calling test
    // runs on.
    QVERIFY(item);
    QQuickWindow* window = &harness.window();
    // A tab tapped just before slides the pages for a moment (250 ms): swipe once they rest.
    QTest::qWait(400);
    // Half the way, with its sign: the pointer travels 0.7 of the width around the centre. On an
    // item 400 wide at the window's left edge, direction -1 gives a reach of -140, so the drag
    // runs from 340 to 60.
    const qreal reach = item->width() * 0.35 * direction;
    // Mapped to the scene because the mouse events below take window coordinates. On an item lower
    // than 160 the drag runs at half its height, otherwise 80 below its top.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, qMin(item->height() / 2, 80.0)));
    QVERIFY(QRectF(QPointF(0, 0), window->size()).contains(centre));
    const QPoint from = QPointF(centre.x() - reach, centre.y()).toPoint();
    const QPoint to = QPointF(centre.x() + reach, centre.y()).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    // Many moves of 10 pixels, 10 ms apart, give the view a drag to follow; one jump from start to
    // end would not look like a finger.
    const int dx = 10 * direction;
    QPoint at = from;
    // Multiplying by the direction lets one condition serve both ways. From 340 to 60 the rest is
    // 280, so there are 28 moves; when the distance is no multiple of 10 the last move goes a few
    // pixels past `to`, and the release happens where the pointer really is.
    while ((to.x() - at.x()) * direction > 0) {
        at += QPoint(dx, 0);
        QTest::mouseMove(window, at, 10);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at, 10);
}

void shoot(test::WindowDriver& harness, const QString& name) {
    KMT_SCREENSHOT(harness, name);
}

// A missing item gives a text with its name in it instead of a null access, so the failed
// comparison tells which item was not there.
QString textOf(test::WindowDriver& harness, const char* name) {
    QQuickItem* item = harness.find(QLatin1String(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

} // namespace

// Each test gets its own fixture from init: user 1001 of company 2001 signed in, all known
// permissions granted, both sections on and a server with standard replies. A test that needs
// something else changes the replies or the configuration first and only then starts its
// controller or opens the route, because loading begins there.
class TestEmployeePages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // `tablet` sets the layout of the window only. The controller takes its own form factor from
    // the services it was made with, so the two may differ, as in staffDetailPage.
    QQuickItem* load(const QString& file, bool tablet, BaseController* controller) {
        return page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/Employee/ui/") + file), controller, tablet);
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // The tests compare translated texts such as "Nhân viên", so the translations have to be
        // installed before the first page loads.
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        page = std::make_unique<test::PageFixture>();
        // With all rights granted, a hidden delete button comes from the member shown (the user's
        // own, or a new one) and not from a missing permission.
        page->permission.grantFromLogin(Permission::knownCodes());
        // Makes member 1001 the signed-in user; 1002 is then the one to use where a member must be
        // deletable.
        page->appInfor.lastUser.id = 1001;
        page->appInfor.lastCompany.id = 2001;
        QList<DisplayConfigModel> sections;
        // Both sections need an active entry here, or the page hides them, which is the case
        // neitherSectionOn sets up.
        for (const char* code : {"NV/US", "VT/US"}) {
            DisplayConfigModel e;
            e.code = QLatin1String(code);
            e.active = true;
            sections.append(e);
        }
        page->appInfor.listDisplayConfig = sections;
        // Filling the list is half the work: the map is built from it here, and a test that
        // changes the list has to repeat this call.
        page->appInfor.convertListDisplayConfigToMap();
        // The gaps are there to be tested: 1002 has no e-mail, and 1006 has neither name, phone
        // nor e-mail. This reply is the same for whatever page number is asked.
        page->server.on(
            "GET", "/api/client/page/employee/get-with-paging",
            test::FakeReply::json(
                200, test::acceptedPage(QJsonArray{
                         memberJson(1001, "Nguyễn Văn An", "0900000001", "an@phoco.vn"),
                         memberJson(1002, "Lê Thị Cúc", "0900000002", ""), memberJson(1006, "", "", "")})));
        // Single members are served for 1001 and 1002 only; a test that opens 1006 needs a reply
        // of its own.
        page->server.on("GET", "/api/client/page/employee/by-id/1001",
                        test::FakeReply::json(200, test::accepted(memberJson(1001, "Nguyễn Văn An",
                                                                             "0900000001", "an@phoco.vn"))));
        page->server.on(
            "GET", "/api/client/page/employee/by-id/1002",
            test::FakeReply::json(200, test::accepted(memberJson(1002, "Lê Thị Cúc", "0900000002", ""))));
        page->server.on("GET", "/api/client/page/role/get-with-paging",
                        test::FakeReply::json(
                            200, test::acceptedPage(QJsonArray{
                                     QJsonObject{{"id", 2}, {"code", "THU_NGAN"}, {"name", "Thu ngân"}},
                                     QJsonObject{{"id", 3}, {"code", "PHUC_VU"}, {"name", "Phục vụ"}}})));
        page->server.on("GET", "/api/client/page/role/permission/get-all",
                        test::FakeReply::json(200, tree()));
        // Holds only leaf 102 of the tree, so the editor shows a partly ticked first group and an
        // unticked second one.
        page->server.on(
            "GET", "/api/client/page/role/by-id/2",
            test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 2},
                                                                  {"comId", 2001},
                                                                  {"code", "THU_NGAN"},
                                                                  {"name", "Thu ngân"},
                                                                  {"permissions", QJsonArray{102}}})));
        // Company 2002 is one that no standard member belongs to, so the picker has something to
        // add; it offers role 2 alone.
        page->server.on(
            "GET", "/api/client/page/company/get-with-paging",
            test::FakeReply::json(
                200, test::acceptedPage(QJsonArray{
                         QJsonObject{{"id", 2001},
                                     {"name", "Cà phê Phố Cổ"},
                                     {"isParent", true},
                                     {"roles", QJsonArray{roleJson(2, "Thu ngân"), roleJson(3, "Phục vụ")}}},
                         QJsonObject{{"id", 2002},
                                     {"name", "Bún Chả Hương Liên"},
                                     {"roles", QJsonArray{roleJson(2, "Thu ngân")}}}})));
    }
    // Frees the old fixture before the next init. Without this, make_unique would build the new
    // one while the old one, with its server and window, still stood.
    void cleanup() { page.reset(); }

    // Fills the `tablet` column, so the test below runs once for each layout.
    void staffPage_data() { test::layouts(); }
    void staffPage() {
        QFETCH(bool, tablet);
        // The services' flag decides whether the constructor makes the detail panes, so it has to
        // agree with the page loaded below: staffDetailCtrl() is null without it.
        auto* host = page->start(new StaffManageCtrlImp(page->services(tablet)));
        // The list loads on its own after the start; the count tells that the reply has been taken
        // in.
        QTRY_COMPARE(host->staffCtrl()->listItem()->count(), 3);
        QQuickItem* view =
            load(tablet ? QStringLiteral("StaffManagePageW.qml") : QStringLiteral("StaffManagePageM.qml"),
                 tablet, host);
        QVERIFY(view);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("staffRow_1006"));
        QCOMPARE(textOf(*page, "staffRowName_1001"), QStringLiteral("Nguyễn Văn An"));
        // A member without a name shows "Nhân viên"; without phone or e-mail, no line for it.
        QCOMPARE(textOf(*page, "staffRowName_1006"), QStringLiteral("Nhân viên"));
        // The line is expected to exist and be hidden, so this looks at its visibility and not at
        // whether it is found.
        QVERIFY(!page->find(QStringLiteral("staffRowPhone_1006"))->isVisible());
        QVERIFY(!page->find(QStringLiteral("staffRowEmail_1002"))->isVisible());
        QVERIFY(page->find(QStringLiteral("staffRowEmail_1001"))->isVisible());
        // The search field's own look: a light grey outline, corners of 8.
        const test::SearchOutline staffSearch =
            test::searchOutlineOf(page->find(QStringLiteral("staffSearch")));
        QCOMPARE(staffSearch.color, AppColors::divider());
        QCOMPARE(staffSearch.radius, 8.0);
        if (tablet) {
            QVERIFY(page->find(QStringLiteral("staffMenuStaff"))->isVisible());
            QVERIFY(page->find(QStringLiteral("staffMenuRoles"))->isVisible());
            // The detail pane shows the first member; the signed-in user has no delete.
            auto* detail = static_cast<StaffDetailCtrlImp*>(host->staffDetailCtrl());
            // No row has been clicked yet: the pane picked the list's first row by itself, through
            // the list the host handed to it.
            QTRY_COMPARE(detail->staffModel().id, qint64(1001));
            QTRY_COMPARE(textOf(*page, "staffCompanyRoles_0"), QStringLiteral("Thu ngân, Phục vụ"));
            // Looked at only once the member is in the form. A form without a member hides the
            // button as well, and an earlier check would pass for that reason.
            QVERIFY(!page->find(QStringLiteral("staffDelete"))->isVisible());
            shoot(*page, QStringLiteral("staff_tablet"));
            KMT_CLICK(*page, "staffRow_1002");
            // The click reaches the pane through the list's setDetailPane link; the form changes
            // only when the reply for 1002 has come, hence the wait.
            QTRY_COMPARE(detail->staffModel().id, qint64(1002));
            QTRY_VERIFY(page->find(QStringLiteral("staffDelete"))->isVisible());
            KMT_CLICK(*page, "staffMenuRoles");
            // Compared without a wait, since selectSection sets the index at once.
            QCOMPARE(host->currentIndex(), 1);
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("permissionRow_2"));
            // selectSection(1) cleared isCreate in the role editor, so the pane stays in its empty
            // state until a role is chosen.
            QVERIFY(page->find(QStringLiteral("permissionEmptyEditor"))->isVisible());
            KMT_CLICK(*page, "permissionRow_2");
            // isCreate has three states. Comparing with an optional that holds false tells an
            // existing role being edited from the empty editor, which holds nothing.
            QTRY_COMPARE(host->permissionDetailCtrl()->isCreate(), std::optional<bool>(false));
            QTRY_VERIFY(page->find(QStringLiteral("permissionTree"))->isVisible());
            shoot(*page, QStringLiteral("roles_tablet"));
        } else {
            QVERIFY(page->find(QStringLiteral("staffTabs"))->isVisible());
            shoot(*page, QStringLiteral("staff_phone"));
            KMT_CLICK(*page, "staffTabRoles");
            QCOMPARE(host->currentIndex(), 1);
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("permissionRow_3"));
            shoot(*page, QStringLiteral("roles_phone"));
            // A swipe to the right goes back to the staff, and one to the left to the roles again.
            swipe(*page, "staffSections", 1);
            // The page has three places that hold the index: the controller, the swiped view and
            // the tab bar. A swipe starts in the view, so this and the next two checks show that
            // the other two follow it.
            QTRY_COMPARE(host->currentIndex(), 0);
            QTRY_COMPARE(page->find(QStringLiteral("staffSections"))->property("currentIndex").toInt(), 0);
            QCOMPARE(page->find(QStringLiteral("staffTabs"))->property("currentIndex").toInt(), 0);
            swipe(*page, "staffSections", -1);
            QTRY_COMPARE(host->currentIndex(), 1);
        }
        // Kept at the end so that it covers all the page did in this test, clicks and swipes
        // included.
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // With neither section switched on, the phone shows the staff title over an empty tab view;
    // the desktop still lists the staff beside an empty menu.
    void neitherSectionOn_data() { test::layouts(); }
    void neitherSectionOn() {
        QFETCH(bool, tablet);
        // Has to come before the controller is made: its constructor reads the sections to choose
        // the first index. With both off the choice falls on 0, the staff.
        page->appInfor.listDisplayConfig.clear();
        page->appInfor.convertListDisplayConfigToMap();
        auto* host = page->start(new StaffManageCtrlImp(page->services(tablet)));
        // The lists are created whichever sections are on, so the three members load here too; the
        // layouts differ only in what they show of them.
        QTRY_COMPARE(host->staffCtrl()->listItem()->count(), 3);
        QVERIFY(load(tablet ? QStringLiteral("StaffManagePageW.qml") : QStringLiteral("StaffManagePageM.qml"),
                     tablet, host));
        if (tablet) {
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("staffRow_1001"));
            QVERIFY(!page->find(QStringLiteral("staffMenuStaff"))->isVisible());
            QVERIFY(!page->find(QStringLiteral("staffMenuRoles"))->isVisible());
        } else {
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("staffManagePageM"));
            // With no entry in the configuration the title is the base class's key, shown in
            // translation.
            QCOMPARE(page->find(QStringLiteral("appBarTitle"))->property("text").toString(),
                     QStringLiteral("Nhân viên"));
            QVERIFY(!page->find(QStringLiteral("staffTabs"))->isVisible());
            QVERIFY(!page->find(QStringLiteral("staffSections"))->isVisible());
            const QQuickItem* row = page->find(QStringLiteral("staffRow_1001"));
            // On the phone the row may never have been created or may be there and hidden; both
            // count as not shown.
            QVERIFY(!row || !row->isVisible());
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void staffDetailPage_data() { test::layouts(); }
    void staffDetailPage() {
        QFETCH(bool, tablet);
        // Phone services in both layouts: the form as a page of its own, with its member given as
        // argument, is what is tested here, and `tablet` only changes the window around it.
        auto* detail = page->start(new StaffDetailCtrlImp(page->services(false), qint64(1002)));
        QTRY_COMPARE(detail->staffModel().id, qint64(1002));
        QVERIFY(load(QStringLiteral("StaffDetailPage.qml"), tablet, detail));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("staffDetailPage"));
        QCOMPARE(page->find(QStringLiteral("appBarTitle"))->property("text").toString(),
                 QStringLiteral("Thông tin nhân viên"));
        // The button's title property still holds the text key, unlike the app bar's title above,
        // so the key is what is compared.
        QCOMPARE(page->find(QStringLiteral("staffSave"))->property("title").toString(),
                 QStringLiteral("staffDetail_update"));
        // 1002 is not the signed-in user 1001 and the right to delete is granted, so all
        // conditions for the button hold.
        QVERIFY(page->find(QStringLiteral("staffDelete"))->isVisible());
        QCOMPARE(textOf(*page, "staffCompanyName_0"), QStringLiteral("Cà phê Phố Cổ"));
        // The company's share ends clear of its roles, however long its name.
        const QQuickItem* company = page->find(QStringLiteral("staffCompanyName_0"));
        const QQuickItem* roles = page->find(QStringLiteral("staffCompanyRoles_0"));
        QVERIFY(company && roles);
        // Measured in the scene, so it holds whatever parents the two items have. The gap runs
        // from the name's right edge to the roles' left edge: a name that ends at 180 needs the
        // roles at 188 or further right.
        QVERIFY2(roles->mapToScene({0, 0}).x() - company->mapToScene({company->width(), 0}).x() >= 8,
                 "the roles start where the company's name ends");
        shoot(*page, tablet ? QStringLiteral("staff_detail_wide") : QStringLiteral("staff_detail_phone"));
        // The user empties the name and types a wrong e-mail: each field shows its own message.
        const auto errorUnder = [this](const char* field) {
            return page->find(QString::fromLatin1(field))->property("errorText").toString();
        };
        // Key events go to the item with focus, so the window has to be shown and exposed before
        // the click can put the cursor in the field.
        page->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&page->window()));
        KMT_CLICK(*page, "staffName_input_field");
        // Select all and delete, as a user would do it: the text changes through the field, so the
        // messages appear without a save being tried.
        QTest::keyClick(&page->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&page->window(), Qt::Key_Backspace);
        // The field and the controller share one text, so emptying the field has to show here as
        // well.
        QCOMPARE(detail->nameController()->text(), QString());
        QVERIFY(!errorUnder("staffName_input").isEmpty());
        // Nothing follows the @, so this cannot pass as an address.
        KMT_TYPE_TEXT(*page, "staffEmail_input_field", "an@");
        QVERIFY(!errorUnder("staffEmail_input").isEmpty());
        // A new member: the empty form, no delete, "Thêm", and no message left under a field.
        detail->resetStaff();
        // Emptying the form changes the texts too, and an empty name is an error while typing.
        // Resetting has to clear the messages as well, or the new form would open with one.
        QTRY_VERIFY(errorUnder("staffName_input").isEmpty());
        QVERIFY(errorUnder("staffEmail_input").isEmpty());
        // This field was never touched; it must not gain a message just because the reset emptied
        // it.
        QVERIFY(errorUnder("staffPhone_input").isEmpty());
        QTRY_COMPARE(page->find(QStringLiteral("appBarTitle"))->property("text").toString(),
                     QStringLiteral("Tạo mới nhân viên"));
        QVERIFY(!page->find(QStringLiteral("staffDelete"))->isVisible());
        // The reset took the companies away too, so the role section has no lines and shows its
        // hint instead.
        QVERIFY(page->find(QStringLiteral("staffRoleHint"))->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void permissionDetailPage_data() { test::layouts(); }
    void permissionDetailPage() {
        QFETCH(bool, tablet);
        // Makes sure that no role list is registered, so the role shown comes from the argument 2
        // and not from a list's selection.
        page->registry.remove<PermissionCtrl>();
        auto* editor = page->start(new PermissionDetailCtrlImp(page->services(false), qint64(2)));
        // The code arrives with the role's own reply, so waiting for it tells that the role has
        // been loaded before the page is shown.
        QTRY_COMPARE(editor->codeController()->text(), QStringLiteral("THU_NGAN"));
        QVERIFY(load(QStringLiteral("PermissionDetailPage.qml"), tablet, editor));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("permissionGroup_0"));
        QCOMPARE(page->find(QStringLiteral("appBarTitle"))->property("text").toString(),
                 QStringLiteral("Chi tiết vai trò"));
        QVERIFY(page->find(QStringLiteral("permissionAlert"))->isVisible());
        // One of three ticked: the group shows a dash; its box ticks all.
        QCOMPARE(page->find(QStringLiteral("permissionGroup_0_box"))->property("checkState").toInt(),
                 int(Qt::PartiallyChecked));
        // The names count from zero: this is the second leaf of the first group, 102, the one the
        // role holds.
        QVERIFY(page->find(QStringLiteral("permissionItem_0_1"))->isVisible());
        // The second group came folded.
        QVERIFY(!page->find(QStringLiteral("permissionItem_1_0"))->isVisible());
        shoot(*page, tablet ? QStringLiteral("role_editor_wide") : QStringLiteral("role_editor_phone"));
        // From the partly ticked state one click ticks the whole group instead of clearing it.
        KMT_CLICK(*page, "permissionGroup_0_box");
        QTRY_COMPARE(page->find(QStringLiteral("permissionGroup_0_box"))->property("checkState").toInt(),
                     int(Qt::Checked));
        // Leaf 103 was not among the role's permissions, so its tick shows that the group's box
        // reached its leaves and did not only change its own look.
        QCOMPARE(page->find(QStringLiteral("permissionItem_0_2_box"))->property("checkState").toInt(),
                 int(Qt::Checked));
        // A click on the group's row unfolds it, while the click on its box above ticked it.
        KMT_CLICK(*page, "permissionGroup_1");
        QTRY_VERIFY(page->find(QStringLiteral("permissionItem_1_0"))->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void rolesPage_data() { test::layouts(); }
    void rolesPage() {
        QFETCH(bool, tablet);
        // The member starts with one role in one company, so role 2 of company 2001 must come
        // ticked and role 3 beside it not.
        StaffCompany mine;
        mine.comId = 2001;
        mine.companyName = QStringLiteral("Cà phê Phố Cổ");
        RoleStaff cashier;
        cashier.roleId = 2;
        cashier.roleName = QStringLiteral("Thu ngân");
        mine.roles = {cashier};
        // Takes the companies directly, where the route would unpack them from SelectRoleArgs.
        auto* picker = page->start(new SelectRoleCtrl(page->services(tablet), {mine}));
        // Two companies although the member has one: the second comes from the server, so this
        // waits for the company list.
        QTRY_COMPARE(picker->companyCount(), 2);
        QVERIFY(load(QStringLiteral("RolesPage.qml"), tablet, picker));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("rolesTick_2001_2"));
        QVERIFY(page->find(QStringLiteral("rolesTick_2001_2"))->property("checked").toBool());
        QVERIFY(!page->find(QStringLiteral("rolesTick_2001_3"))->property("checked").toBool());
        // The member's company is open, the other folded until its header is tapped.
        QVERIFY(!page->find(QStringLiteral("rolesRole_2002_2"))->isVisible());
        // On the white sheet the search field shows by its light grey outline, corners of 8.
        const test::SearchOutline search = test::searchOutlineOf(page->find(QStringLiteral("rolesSearch")));
        QCOMPARE(search.color, AppColors::divider());
        QCOMPARE(search.radius, 8.0);
        shoot(*page, tablet ? QStringLiteral("role_picker_wide") : QStringLiteral("role_picker_phone"));
        // The header's name carries the company's name, while the ticks and roles carry ids.
        KMT_CLICK(*page, "rolesHeader_Bún Chả Hương Liên");
        QTRY_VERIFY(page->find(QStringLiteral("rolesRole_2002_2"))->isVisible());
        KMT_CLICK(*page, "rolesTick_2002_2");
        QTRY_VERIFY(picker->isTicked(2002, 2));
        // The result joins the company the member came with and the one just ticked; 2001 was not
        // touched and must still be in it.
        QCOMPARE(picker->result().size(), 2);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The picker over a member's detail, opened from the staff page: a role unticked, then the
    // sheet closed by its close button, Esc or a tap outside it; the detail keeps the member's
    // roles as they were, and nothing is written to the server.
    void closingThePickerKeepsTheRoles_data() {
        // The shared columns go first: layoutRow fills them, and the value added after it lands in
        // the column declared next. Two layouts by three ways of closing make six rows.
        test::layoutColumns();
        QTest::addColumn<QString>("closing");
        for (bool tablet : {false, true})
            for (const char* closing : {"close button", "escape", "tap outside"})
                test::layoutRow(tablet, closing) << QString::fromLatin1(closing);
    }
    void closingThePickerKeepsTheRoles() {
        QFETCH(bool, tablet);
        QFETCH(QString, closing);
        // Runs with the real routes, so the picker gets its companies through the route's
        // arguments and closes through the navigator, as it does for a user.
        QVERIFY(page->showNavigator(tablet, RoutePageEmployee::route()));
        page->navigator.open(RoutePageEmployee::staff);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("staffRow_1002"));
        // Opens the form's page on a phone and fills the pane on a tablet; both show the same role
        // line, so the steps below serve both.
        KMT_CLICK(*page, "staffRow_1002");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("staffCompanyRoles_0"));
        const QString roles = textOf(*page, "staffCompanyRoles_0");
        QVERIFY(roles.contains(QStringLiteral("Thu ngân")));
        // Taken with the member's form already open: the same depth at the end means that the
        // picker closed and nothing beneath it did.
        const int depth = page->navigator.depth();
        // A page or sheet that is still sliding in could move away from under the click, so the
        // item has to stand still first.
        KMT_TRY_AT_REST(page->find(QStringLiteral("staffPickRole")));
        KMT_CLICK(*page, "staffPickRole");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("rolesTick_2001_2"));
        // The role has to start ticked, or the click below would add it instead of taking it away.
        QVERIFY(page->find(QStringLiteral("rolesTick_2001_2"))->property("checked").toBool());
        KMT_TRY_AT_REST(page->find(QStringLiteral("rolesSheet")));
        KMT_CLICK(*page, "rolesTick_2001_2");
        QTRY_VERIFY(!page->find(QStringLiteral("rolesTick_2001_2"))->property("checked").toBool());
        // Counts the requests of all methods but GET, whatever their path, so a write to an
        // unexpected address would be noticed too.
        const auto writes = [this] {
            qsizetype count = 0;
            for (const test::RecordedRequest& request : page->server.requests())
                count += request.method != "GET";
            return count;
        };
        // Counted before the sheet closes, so the comparison at the end covers what the closing
        // itself may send.
        const qsizetype written = writes();
        if (closing == QLatin1String("close button")) {
            KMT_CLICK(*page, "sheetCloseButton");
        } else if (closing == QLatin1String("escape")) {
            QTest::keyClick(&page->window(), Qt::Key_Escape);
        } else {
            QQuickItem* sheet = page->find(QStringLiteral("rolesSheet"));
            const QPointF outside(5, 5);
            // Proves that the point near the window's corner misses the sheet in this layout; a
            // tap inside it would not test the closing.
            QVERIFY(!sheet->mapRectToScene(QRectF(0, 0, sheet->width(), sheet->height())).contains(outside));
            QTest::mouseClick(&page->window(), Qt::LeftButton, Qt::NoModifier, outside.toPoint());
        }
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("rolesPage"));
        QCOMPARE(page->navigator.depth(), depth);
        // The picker had the role unticked when it closed. Had it worked on the form's own
        // companies, the line would now lack "Thu ngân".
        QCOMPARE(textOf(*page, "staffCompanyRoles_0"), roles);
        QCOMPARE(writes(), written);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A member with roles in a company on the picker's second page, which the picker never asks
    // for, and in one on its first: confirmed and saved, the body keeps the unshown company with
    // its role beside the shown one as ticked. When the picker's first load is refused or gets no
    // answer, confirming keeps every company of the member as it was.
    void confirmingThePickerKeepsTheRolesItDidNotShow_data() {
        // Three outcomes of the picker's first load in both layouts, six rows; the row's text is
        // also what the server's handler and the checks below branch on.
        test::layoutColumns();
        QTest::addColumn<QString>("firstLoad");
        for (bool tablet : {false, true})
            for (const char* firstLoad : {"company on page 2", "refused", "lost"})
                test::layoutRow(tablet, firstLoad) << QString::fromLatin1(firstLoad);
    }
    void confirmingThePickerKeepsTheRolesItDidNotShow() {
        QFETCH(bool, tablet);
        QFETCH(QString, firstLoad);
        QJsonObject member = memberJson(1002, "Lê Thị Cúc", "0900000002", "");
        // Replaces the standard companies with two: 2001 with roles 2 and 3, and 2009 with role 3.
        // The picker's first page lists 2001 and 2002, so 2009 is the company it cannot show.
        member.insert(
            "companies",
            QJsonArray{QJsonObject{{"comId", 2001},
                                   {"companyName", "Cà phê Phố Cổ"},
                                   {"isParent", true},
                                   {"roles", QJsonArray{roleJson(2, "Thu ngân"), roleJson(3, "Phục vụ")}}},
                       QJsonObject{{"comId", 2009},
                                   {"companyName", "Chi nhánh Hải Phòng"},
                                   {"isParent", false},
                                   {"roles", QJsonArray{roleJson(3, "Phục vụ")}}}});
        // Takes the place of the reply set in init and has to be there before the page opens.
        page->server.on("GET", "/api/client/page/employee/by-id/1002",
                        test::FakeReply::json(200, test::accepted(member)));
        page->server.on("PUT", "/api/client/page/employee/update",
                        test::FakeReply::json(200, test::accepted()));
        const QJsonObject near{{"id", 2001},
                               {"name", "Cà phê Phố Cổ"},
                               {"isParent", true},
                               {"roles", QJsonArray{roleJson(2, "Thu ngân"), roleJson(3, "Phục vụ")}}};
        const QJsonObject other{
            {"id", 2002}, {"name", "Bún Chả Hương Liên"}, {"roles", QJsonArray{roleJson(2, "Thu ngân")}}};
        const QJsonObject far{{"id", 2009},
                              {"name", "Chi nhánh Hải Phòng"},
                              {"roles", QJsonArray{roleJson(2, "Thu ngân"), roleJson(3, "Phục vụ")}}};
        page->server.on("GET", "/api/client/page/company/get-with-paging",
                        [&](const test::RecordedRequest& request) {
                            // Pages other than 0 would bring the far company. A picker that asked
                            // for them would be caught by the check of the pages asked, and not
                            // pass by showing 2009 after all.
                            if (request.query.queryItemValue(QStringLiteral("page")) != QLatin1String("0"))
                                return test::FakeReply::json(200, test::acceptedPage(QJsonArray{far}));
                            // Two different failures: a refusal is a normal 200 reply whose
                            // envelope says no, while a dropped one brings no answer at all.
                            if (firstLoad == QLatin1String("refused"))
                                return test::FakeReply::json(
                                    200, test::refusedSaying("FORBIDDEN", "Không có quyền xem công ty"));
                            if (firstLoad == QLatin1String("lost"))
                                return test::FakeReply::dropped();
                            return test::FakeReply::json(200, test::acceptedPage(QJsonArray{near, other}));
                        });
        QVERIFY(page->showNavigator(tablet, RoutePageEmployee::route()));
        page->navigator.open(RoutePageEmployee::staff);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("staffRow_1002"));
        KMT_CLICK(*page, "staffRow_1002");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("staffCompanyRoles_1"));
        QCOMPARE(textOf(*page, "staffCompanyRoles_1"), QStringLiteral("Phục vụ"));
        KMT_TRY_AT_REST(page->find(QStringLiteral("staffPickRole")));
        // Emptied right before the picker opens, so a message found below comes from its load.
        page->feedback.clear();
        KMT_CLICK(*page, "staffPickRole");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("rolesPage"));
        if (firstLoad == QLatin1String("company on page 2")) {
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("rolesTick_2001_3"));
            KMT_TRY_AT_REST(page->find(QStringLiteral("rolesSheet")));
            // Role 3 has to be ticked first, so that the click takes it away.
            QVERIFY(page->find(QStringLiteral("rolesTick_2001_3"))->property("checked").toBool());
            // The user takes a role away where the picker shows it.
            KMT_CLICK(*page, "rolesTick_2001_3");
            QTRY_VERIFY(!page->find(QStringLiteral("rolesTick_2001_3"))->property("checked").toBool());
        } else {
            // The failure is said, and the picker shows no company.
            QTRY_VERIFY(!page->feedback.calls().isEmpty());
            // The empty state may not exist yet while the picker waits for its answer, so the item
            // is tested for null before its visibility is read.
            QTRY_VERIFY(page->find(QStringLiteral("rolesEmpty")) &&
                        page->find(QStringLiteral("rolesEmpty"))->isVisible());
            KMT_TRY_AT_REST(page->find(QStringLiteral("rolesSheet")));
        }
        // The picker asks for its first page only (a lost one may be asked again).
        QStringList asked =
            test::pagesAsked(page->server, QStringLiteral("/api/client/page/company/get-with-paging"));
        asked.removeDuplicates();
        QCOMPARE(asked, QStringList{QStringLiteral("0")});
        // The navigator made this controller, so the test gets it from the registry, under the
        // abstract type named in the route.
        auto* detail = page->registry.find<StaffDetailCtrl>();
        QVERIFY(detail);
        // Set up only now, because loading the member announces its companies as well; from here
        // on just the confirmed choice should count.
        QSignalSpy confirmed(detail, &StaffDetailCtrl::staffCompaniesChanged);
        KMT_TRY_AT_REST(page->find(QStringLiteral("rolesConfirm")));
        KMT_CLICK(*page, "rolesConfirm");
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("rolesPage"));
        QTRY_COMPARE(confirmed.size(), 1);
        // The role section shows the far company with its role still.
        QTRY_COMPARE(textOf(*page, "staffCompanyName_1"), QStringLiteral("Chi nhánh Hải Phòng"));
        QCOMPARE(textOf(*page, "staffCompanyRoles_1"), QStringLiteral("Phục vụ"));
        // The hint stands for a member without companies; it must stay away even when the picker
        // itself had none to show.
        QVERIFY(!page->find(QStringLiteral("staffRoleHint"))->isVisible());

        KMT_TRY_AT_REST(page->find(QStringLiteral("staffSave")));
        KMT_CLICK(*page, "staffSave");
        QTRY_COMPARE(page->server.requestsTo("PUT", "/api/client/page/employee/update").size(), 1);
        const QJsonArray sent = page->server.requestsTo("PUT", "/api/client/page/employee/update")
                                    .constFirst()
                                    .jsonBody()
                                    .value("companies")
                                    .toArray();
        // With role 3 unticked, company 2001 goes out with role 2 alone. In the failed loads
        // nothing was unticked, so it keeps 2 and 3.
        const QJsonArray nearRoles =
            firstLoad == QLatin1String("company on page 2") ? QJsonArray{2} : QJsonArray{2, 3};
        // Company 2002 was offered but never ticked, so it is not sent: two companies, not three.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).toObject().value("comId").toInteger(), 2001);
        QCOMPARE(sent.at(0).toObject().value("roleIds").toArray(), nearRoles);
        // The order is that of the member's own companies, with the unshown one after the shown
        // one.
        QCOMPARE(sent.at(1).toObject().value("comId").toInteger(), 2009);
        // The picker never received this name, so it can only have come from the member's detail.
        QCOMPARE(sent.at(1).toObject().value("companyName").toString(),
                 QStringLiteral("Chi nhánh Hải Phòng"));
        QCOMPARE(sent.at(1).toObject().value("roleIds").toArray(), QJsonArray({3}));
        // The body carries the roles with their names beside the bare ids, and both have to
        // survive for the company not shown.
        const QJsonArray farRoles{QJsonObject{{"roleId", 3}, {"roleName", "Phục vụ"}}};
        QCOMPARE(sent.at(1).toObject().value("roles").toArray(), farRoles);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Phones: a member saved on its own page is saved whatever the list's reload then gives; the
    // success shows, and a refused or lost reload keeps the rows.
    void aSavedMemberSaysSoWhateverTheReloadGives_data() {
        // Needs no layout column: the test runs on phones alone.
        QTest::addColumn<bool>("lost");
        QTest::newRow("reload refused") << false;
        QTest::newRow("reload lost") << true;
    }
    void aSavedMemberSaysSoWhateverTheReloadGives() {
        QFETCH(bool, lost);
        page->server.on("PUT", "/api/client/page/employee/update",
                        test::FakeReply::json(200, test::accepted()));
        // The list's first page, then nothing after it; once the member is saved its first page
        // is refused or lost.
        bool saved = false;
        // `saved` is captured by reference, so setting it later changes the answers of a handler
        // already in place; `lost` stays the same for the whole run.
        page->server.on(
            "GET", "/api/client/page/employee/get-with-paging",
            [&saved, lost](const test::RecordedRequest& request) {
                // An empty page ends the list, so it holds just the two members of the first page.
                if (request.query.queryItemValue(QStringLiteral("page")) != QLatin1String("0"))
                    return test::FakeReply::json(200, test::acceptedPage({}));
                if (saved)
                    return lost ? test::FakeReply::dropped()
                                : test::FakeReply::json(200, test::refusedSaying("500", "Máy chủ bận"));
                return test::FakeReply::json(
                    200, test::acceptedPage(
                             QJsonArray{memberJson(1001, "Nguyễn Văn An", "0900000001", "an@phoco.vn"),
                                        memberJson(1002, "Lê Thị Cúc", "0900000002", "")}));
            });
        // Phone layout, where the form is a page of its own that closes after a save; on a tablet
        // it is a pane beside the list.
        QVERIFY(page->showNavigator(false, RoutePageEmployee::route()));
        page->navigator.open(RoutePageEmployee::staff);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("staffRow_1002"));
        KMT_CLICK(*page, "staffRow_1002");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("staffDetailPage"));
        // The role line comes with the loaded member. A save before that would act on a form not
        // yet filled.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("staffCompanyRoles_0"));
        QVERIFY(test::atRest(page->find(QStringLiteral("staffSave"))));
        page->feedback.clear();
        // Set after the list has loaded and before the click, since the reload may follow the
        // update's answer at once.
        saved = true;
        KMT_CLICK(*page, "staffSave");
        QTRY_COMPARE(page->server.requestsTo("PUT", "/api/client/page/employee/update").size(), 1);
        // The form closes on the strength of the update alone; the failed reload must not hold it
        // open.
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("staffDetailPage"));
        QTRY_VERIFY(!page->feedback.callsOf(QStringLiteral("snackBar")).isEmpty());
        const auto shown = page->feedback.callsOf(QStringLiteral("snackBar"));
        // The last message counts: one shown by the reload after the success would take its place
        // and fail here.
        QCOMPARE(shown.last().text, QStringLiteral("Cập nhật thông tin thành công!"));
        QCOMPARE(shown.last().isSuccess, std::optional<bool>(true));
        // The reload's failure must not be reported as an error, which would read as if the save
        // had failed.
        QVERIFY(page->feedback.callsOf(QStringLiteral("errorMessage")).isEmpty());
        // The rows stay as they were.
        QVERIFY(page->find(QStringLiteral("staffRow_1001")));
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output is included below, after the
// class it refers to.
QTEST_MAIN(TestEmployeePages)
#include "tst_employee_pages.moc"
