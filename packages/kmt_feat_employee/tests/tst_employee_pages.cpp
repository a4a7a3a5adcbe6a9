// The staff page in both layouts, the member form, the role editor and the role picker, each
// with a controller filled from a server on loopback: what they show and what their controls do.
// With KMT_SCREENSHOT_DIR set, each page is written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_employee/feature/permission/controller/permission_detail_ctrl.h"
#include "kmt_feat_employee/feature/staff/staff_detail/controller/select_role_controller.h"
#include "kmt_feat_employee/feature/staff/staff_detail/controller/staff_detail_ctrl.h"
#include "kmt_feat_employee/feature/staff/staff_manage/controller/staff_manage_ctrl.h"
#include "kmt_shared_dep/config/app_config.h"
#include "support/app_fixture.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QDir>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::employee;

namespace {

QJsonObject list(const QJsonArray& rows) {
    return {{"status", true}, {"message", QJsonArray{}}, {"data", rows}, {"count", rows.size()}};
}

QJsonObject ok(const QJsonValue& data) {
    return {{"status", true}, {"reason", QJsonValue::Null}, {"message", QJsonArray{}}, {"data", data}};
}

QJsonObject role(qint64 id, const QString& name) {
    return {{"roleId", id}, {"roleName", name}};
}

QJsonObject member(qint64 id, const QString& name, const QString& phone, const QString& email) {
    return {{"id", id},
            {"comId", 2001},
            {"name", name},
            {"username", phone},
            {"email", email},
            {"phoneNumber", phone},
            {"companies",
             QJsonArray{QJsonObject{{"comId", 2001},
                                    {"companyName", "Cà phê Phố Cổ"},
                                    {"isParent", true},
                                    {"roles", QJsonArray{role(2, "Thu ngân"), role(3, "Phục vụ")}}}}}};
}

QJsonObject tree() {
    const auto leaf = [](qint64 id, const QString& text) { return QJsonObject{{"id", id}, {"text", text}}; };
    return list(QJsonArray{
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
void swipe(test::QmlHarness& harness, const char* name, int direction) {
    QQuickItem* item = harness.find(QString::fromLatin1(name));
    QVERIFY(item);
    QQuickWindow* window = &harness.window();
    // A tab tapped just before slides the pages for a moment (250 ms): swipe once they rest.
    QTest::qWait(400);
    const qreal reach = item->width() * 0.35 * direction;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, qMin(item->height() / 2, 80.0)));
    QVERIFY(QRectF(QPointF(0, 0), window->size()).contains(centre));
    const QPoint from = QPointF(centre.x() - reach, centre.y()).toPoint();
    const QPoint to = QPointF(centre.x() + reach, centre.y()).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    const int dx = 10 * direction;
    QPoint at = from;
    while ((to.x() - at.x()) * direction > 0) {
        at += QPoint(dx, 0);
        QTest::mouseMove(window, at, 10);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at, 10);
}

void shoot(test::QmlHarness& harness, const QString& name) {
    KMT_SCREENSHOT(harness, name);
}

QUrl page(const QString& file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Employee/ui/") + file);
}

QString textOf(test::QmlHarness& harness, const char* name) {
    QQuickItem* item = harness.find(QLatin1String(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

} // namespace

class TestEmployeePages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    std::unique_ptr<Permission> permission;
    std::unique_ptr<BasicFunction> gate;
    std::unique_ptr<test::QmlHarness> harness;
    ManualClock clock;
    std::unique_ptr<ClockService> clockService;
    std::unique_ptr<TapGuard> tapGuard;
    std::unique_ptr<AppConfig> config;
    // Outlive the pages bound to them: cleanup() drops the harness first.
    std::unique_ptr<BaseController> ctrl;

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

    QQuickItem* load(const QString& file, QSize size, BaseController* controller,
                     const QVariantMap& extra = {}) {
        harness->window().resize(size);
        harness->window().show();
        QVariantMap props = extra;
        props.insert(QStringLiteral("controller"), QVariant::fromValue<QObject*>(controller));
        auto* view = qobject_cast<QQuickItem*>(harness->load(page(file), props));
        if (view)
            view->setSize(size);
        return view;
    }

    void layouts() {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("phone") << false;
        QTest::newRow("tablet") << true;
    }
    static QSize sizeOf(bool tablet) { return tablet ? QSize(1280, 860) : QSize(400, 860); }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        app = std::make_unique<test::AppFixture>();
        permission = std::make_unique<Permission>();
        permission->grantFromLogin(Permission::knownCodes());
        gate = std::make_unique<BasicFunction>(nullptr, &app->feedback, nullptr);
        harness = std::make_unique<test::QmlHarness>();
        clockService = std::make_unique<ClockService>(&clock);
        tapGuard = std::make_unique<TapGuard>(clock);
        config = std::make_unique<AppConfig>();
        harness->registry().put<Clock>(clockService.get());
        harness->registry().put(tapGuard.get());
        harness->registry().put(config.get());
        app->appInfor.lastUser.id = 1001;
        app->appInfor.lastCompany.id = 2001;
        QList<DisplayConfigModel> sections;
        for (const char* code : {"NV/US", "VT/US"}) {
            DisplayConfigModel e;
            e.code = QLatin1String(code);
            e.active = true;
            sections.append(e);
        }
        app->appInfor.listDisplayConfig = sections;
        app->appInfor.convertListDisplayConfigToMap();
        app->server.on("GET", "/api/client/page/employee/get-with-paging",
                       test::FakeReply::json(
                           200, list(QJsonArray{member(1001, "Nguyễn Văn An", "0900000001", "an@phoco.vn"),
                                                member(1002, "Lê Thị Cúc", "0900000002", ""),
                                                member(1006, "", "", "")})));
        app->server.on(
            "GET", "/api/client/page/employee/by-id/1001",
            test::FakeReply::json(200, ok(member(1001, "Nguyễn Văn An", "0900000001", "an@phoco.vn"))));
        app->server.on("GET", "/api/client/page/employee/by-id/1002",
                       test::FakeReply::json(200, ok(member(1002, "Lê Thị Cúc", "0900000002", ""))));
        app->server.on(
            "GET", "/api/client/page/role/get-with-paging",
            test::FakeReply::json(
                200, list(QJsonArray{QJsonObject{{"id", 2}, {"code", "THU_NGAN"}, {"name", "Thu ngân"}},
                                     QJsonObject{{"id", 3}, {"code", "PHUC_VU"}, {"name", "Phục vụ"}}})));
        app->server.on("GET", "/api/client/page/role/permission/get-all", test::FakeReply::json(200, tree()));
        app->server.on("GET", "/api/client/page/role/by-id/2",
                       test::FakeReply::json(200, ok(QJsonObject{{"id", 2},
                                                                 {"comId", 2001},
                                                                 {"code", "THU_NGAN"},
                                                                 {"name", "Thu ngân"},
                                                                 {"permissions", QJsonArray{102}}})));
        app->server.on(
            "GET", "/api/client/page/company/get-with-paging",
            test::FakeReply::json(
                200,
                list(QJsonArray{QJsonObject{{"id", 2001},
                                            {"name", "Cà phê Phố Cổ"},
                                            {"isParent", true},
                                            {"roles", QJsonArray{role(2, "Thu ngân"), role(3, "Phục vụ")}}},
                                QJsonObject{{"id", 2002},
                                            {"name", "Bún Chả Hương Liên"},
                                            {"roles", QJsonArray{role(2, "Thu ngân")}}}})));
    }
    void cleanup() {
        harness.reset();
        if (ctrl)
            ctrl->onClose();
        ctrl.reset();
        config.reset();
        tapGuard.reset();
        clockService.reset();
        gate.reset();
        permission.reset();
        app.reset();
    }

    void staffPage_data() { layouts(); }
    void staffPage() {
        QFETCH(bool, tablet);
        auto* host = new StaffManageCtrlImp(services(tablet));
        ctrl.reset(host);
        host->setFeedback(&app->feedback);
        host->onInit();
        QTRY_COMPARE(host->staffCtrl()->listItem()->count(), 3);
        QQuickItem* view =
            load(tablet ? QStringLiteral("StaffManagePageW.qml") : QStringLiteral("StaffManagePageM.qml"),
                 sizeOf(tablet), host);
        QVERIFY(view);
        KMT_WAIT_FOR_ITEM(*harness, QStringLiteral("staffRow_1006"));
        QCOMPARE(textOf(*harness, "staffRowName_1001"), QStringLiteral("Nguyễn Văn An"));
        // A member without a name shows "Nhân viên"; without phone or e-mail, no line for it.
        QCOMPARE(textOf(*harness, "staffRowName_1006"), QStringLiteral("Nhân viên"));
        QVERIFY(!harness->find(QStringLiteral("staffRowPhone_1006"))->isVisible());
        QVERIFY(!harness->find(QStringLiteral("staffRowEmail_1002"))->isVisible());
        QVERIFY(harness->find(QStringLiteral("staffRowEmail_1001"))->isVisible());
        if (tablet) {
            QVERIFY(harness->find(QStringLiteral("staffMenuStaff"))->isVisible());
            QVERIFY(harness->find(QStringLiteral("staffMenuRoles"))->isVisible());
            // The detail pane shows the first member; the signed-in user has no delete.
            auto* detail = static_cast<StaffDetailCtrlImp*>(host->staffDetailCtrl());
            QTRY_COMPARE(detail->staffModel().id, qint64(1001));
            QTRY_COMPARE(textOf(*harness, "staffCompanyRoles_0"), QStringLiteral("Thu ngân, Phục vụ"));
            QVERIFY(!harness->find(QStringLiteral("staffDelete"))->isVisible());
            shoot(*harness, QStringLiteral("staff_tablet"));
            KMT_CLICK(*harness, "staffRow_1002");
            QTRY_COMPARE(detail->staffModel().id, qint64(1002));
            QTRY_VERIFY(harness->find(QStringLiteral("staffDelete"))->isVisible());
            KMT_CLICK(*harness, "staffMenuRoles");
            QCOMPARE(host->currentIndex(), 1);
            KMT_WAIT_FOR_ITEM(*harness, QStringLiteral("permissionRow_2"));
            QVERIFY(harness->find(QStringLiteral("permissionEmptyEditor"))->isVisible());
            KMT_CLICK(*harness, "permissionRow_2");
            QTRY_COMPARE(host->permissionDetailCtrl()->isCreate(), std::optional<bool>(false));
            QTRY_VERIFY(harness->find(QStringLiteral("permissionTree"))->isVisible());
            shoot(*harness, QStringLiteral("roles_tablet"));
        } else {
            QVERIFY(harness->find(QStringLiteral("staffTabs"))->isVisible());
            shoot(*harness, QStringLiteral("staff_phone"));
            KMT_CLICK(*harness, "staffTabRoles");
            QCOMPARE(host->currentIndex(), 1);
            KMT_WAIT_FOR_ITEM(*harness, QStringLiteral("permissionRow_3"));
            shoot(*harness, QStringLiteral("roles_phone"));
            // A swipe to the right goes back to the staff, and one to the left to the roles again.
            swipe(*harness, "staffSections", 1);
            QTRY_COMPARE(host->currentIndex(), 0);
            QTRY_COMPARE(harness->find(QStringLiteral("staffSections"))->property("currentIndex").toInt(), 0);
            QCOMPARE(harness->find(QStringLiteral("staffTabs"))->property("currentIndex").toInt(), 0);
            swipe(*harness, "staffSections", -1);
            QTRY_COMPARE(host->currentIndex(), 1);
        }
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void staffDetailPage_data() { layouts(); }
    void staffDetailPage() {
        QFETCH(bool, tablet);
        auto* detail = new StaffDetailCtrlImp(services(false), qint64(1002));
        ctrl.reset(detail);
        detail->setFeedback(&app->feedback);
        detail->onInit();
        QTRY_COMPARE(detail->staffModel().id, qint64(1002));
        QVERIFY(load(QStringLiteral("StaffDetailPage.qml"), sizeOf(tablet), detail));
        KMT_WAIT_FOR_ITEM(*harness, QStringLiteral("staffDetailPage"));
        QCOMPARE(harness->find(QStringLiteral("appBarTitle"))->property("text").toString(),
                 QStringLiteral("Thông tin nhân viên"));
        QCOMPARE(harness->find(QStringLiteral("staffSave"))->property("title").toString(),
                 QStringLiteral("staffDetail_update"));
        QVERIFY(harness->find(QStringLiteral("staffDelete"))->isVisible());
        QCOMPARE(textOf(*harness, "staffCompanyName_0"), QStringLiteral("Cà phê Phố Cổ"));
        shoot(*harness, tablet ? QStringLiteral("staff_detail_wide") : QStringLiteral("staff_detail_phone"));
        // The user empties the name and types a wrong e-mail: each field shows its own message.
        const auto errorUnder = [this](const char* field) {
            return harness->find(QString::fromLatin1(field))->property("errorText").toString();
        };
        harness->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness->window()));
        KMT_CLICK(*harness, "staffName_input_field");
        QTest::keyClick(&harness->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&harness->window(), Qt::Key_Backspace);
        QCOMPARE(detail->nameController()->text(), QString());
        QVERIFY(!errorUnder("staffName_input").isEmpty());
        KMT_TYPE_TEXT(*harness, "staffEmail_input_field", "an@");
        QVERIFY(!errorUnder("staffEmail_input").isEmpty());
        // A new member: the empty form, no delete, "Thêm", and no message left under a field.
        detail->resetStaff();
        QTRY_VERIFY(errorUnder("staffName_input").isEmpty());
        QVERIFY(errorUnder("staffEmail_input").isEmpty());
        QVERIFY(errorUnder("staffPhone_input").isEmpty());
        QTRY_COMPARE(harness->find(QStringLiteral("appBarTitle"))->property("text").toString(),
                     QStringLiteral("Tạo mới nhân viên"));
        QVERIFY(!harness->find(QStringLiteral("staffDelete"))->isVisible());
        QVERIFY(harness->find(QStringLiteral("staffRoleHint"))->isVisible());
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void permissionDetailPage_data() { layouts(); }
    void permissionDetailPage() {
        QFETCH(bool, tablet);
        app->registry.remove<PermissionCtrl>();
        auto* editor = new PermissionDetailCtrlImp(services(false), qint64(2));
        ctrl.reset(editor);
        editor->setFeedback(&app->feedback);
        editor->onInit();
        QTRY_COMPARE(editor->codeController()->text(), QStringLiteral("THU_NGAN"));
        QVERIFY(load(QStringLiteral("PermissionDetailPage.qml"), sizeOf(tablet), editor));
        KMT_WAIT_FOR_ITEM(*harness, QStringLiteral("permissionGroup_0"));
        QCOMPARE(harness->find(QStringLiteral("appBarTitle"))->property("text").toString(),
                 QStringLiteral("Chi tiết vai trò"));
        QVERIFY(harness->find(QStringLiteral("permissionAlert"))->isVisible());
        // One of three ticked: the group shows a dash; its box ticks all.
        QCOMPARE(harness->find(QStringLiteral("permissionGroup_0_box"))->property("checkState").toInt(),
                 int(Qt::PartiallyChecked));
        QVERIFY(harness->find(QStringLiteral("permissionItem_0_1"))->isVisible());
        // The second group came folded.
        QVERIFY(!harness->find(QStringLiteral("permissionItem_1_0"))->isVisible());
        shoot(*harness, tablet ? QStringLiteral("role_editor_wide") : QStringLiteral("role_editor_phone"));
        KMT_CLICK(*harness, "permissionGroup_0_box");
        QTRY_COMPARE(harness->find(QStringLiteral("permissionGroup_0_box"))->property("checkState").toInt(),
                     int(Qt::Checked));
        QCOMPARE(harness->find(QStringLiteral("permissionItem_0_2_box"))->property("checkState").toInt(),
                 int(Qt::Checked));
        KMT_CLICK(*harness, "permissionGroup_1");
        QTRY_VERIFY(harness->find(QStringLiteral("permissionItem_1_0"))->isVisible());
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void rolesPage_data() { layouts(); }
    void rolesPage() {
        QFETCH(bool, tablet);
        StaffCompany mine;
        mine.comId = 2001;
        mine.companyName = QStringLiteral("Cà phê Phố Cổ");
        RoleStaff cashier;
        cashier.roleId = 2;
        cashier.roleName = QStringLiteral("Thu ngân");
        mine.roles = {cashier};
        auto* picker = new SelectRoleCtrl(services(tablet), {mine});
        ctrl.reset(picker);
        picker->setFeedback(&app->feedback);
        picker->onInit();
        QTRY_COMPARE(picker->companyCount(), 2);
        QVERIFY(load(QStringLiteral("RolesPage.qml"), sizeOf(tablet), picker));
        KMT_WAIT_FOR_ITEM(*harness, QStringLiteral("rolesTick_2001_2"));
        QVERIFY(harness->find(QStringLiteral("rolesTick_2001_2"))->property("checked").toBool());
        QVERIFY(!harness->find(QStringLiteral("rolesTick_2001_3"))->property("checked").toBool());
        // The member's company is open, the other folded until its header is tapped.
        QVERIFY(!harness->find(QStringLiteral("rolesRole_2002_2"))->isVisible());
        shoot(*harness, tablet ? QStringLiteral("role_picker_wide") : QStringLiteral("role_picker_phone"));
        KMT_CLICK(*harness, "rolesHeader_Bún Chả Hương Liên");
        QTRY_VERIFY(harness->find(QStringLiteral("rolesRole_2002_2"))->isVisible());
        KMT_CLICK(*harness, "rolesTick_2002_2");
        QTRY_VERIFY(picker->isTicked(2002, 2));
        QCOMPARE(picker->result().size(), 2);
        KMT_VERIFY_QML_CLEAN(*harness);
    }
};

QTEST_MAIN(TestEmployeePages)
#include "tst_employee_pages.moc"
