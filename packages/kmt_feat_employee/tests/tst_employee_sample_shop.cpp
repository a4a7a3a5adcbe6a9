// The staff and role calls against the sample shop: its two owners' stores, three roles and five
// staff, and writes that read back.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_feat_employee/feature/permission/repository/permission_repository.h"
#include "kmt_feat_employee/feature/staff/repository/staff_repository.h"
#include "sample_server/sample_server.h"
#include "support/await.h"
#include "support/sample_shop_link.h"
#include "support/test_env.h"

#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::employee;

// Drives the role and staff repositories against a sample shop whose link is built and started
// anew before each test. Both tests take the same path: count the records the shop starts with,
// add one, provoke a refusal with a duplicate, find the new record by keyword, read it back by its
// id and delete it. The keyword search is what links the write to the read, because the create
// calls are checked for their status alone and the id comes from the search result.
class TestEmployeeSampleShop : public QObject {
    Q_OBJECT

    std::unique_ptr<test::SampleShopLink> shop;

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        shop = std::make_unique<test::SampleShopLink>();
        // A failed check in init() makes Qt Test skip the test function, so neither test runs
        // against a shop that did not start.
        QVERIFY(shop->start());
    }
    // Qt Test calls this after a failed test too, so the link is gone before the next init()
    // builds another.
    void cleanup() { shop.reset(); }

    void rolesAndTheirTree() {
        PermissionRepository repository(shop->request.get(), shop->controller.get());
        PermissionRequest query;
        query.size = 20;
        const auto roles = test::await(repository.getAllPermisisonPaging(query));
        QVERIFY(roles.status);
        // Counted before the create below, which would make it four; a page size of 20 leaves room
        // for all three on one page.
        QCOMPARE(roles.data.size(), 3);
        const auto tree = test::await(repository.getAllPermisison());
        QVERIFY(tree.status);
        QVERIFY(tree.data.size() >= 2);
        QVERIFY(!tree.data.first().children.isEmpty());

        PermissionRoleRequest body;
        body.code = QStringLiteral("BEP");
        body.name = QStringLiteral("Bếp");
        body.comId = 2001;
        body.permissions = {1300, 1301};
        QVERIFY(test::await(repository.createPermission(body)).status);
        // The same code twice is refused.
        QVERIFY(!test::await(repository.createPermission(body)).status);
        query.keyword = QStringLiteral("Bếp");
        const auto found = test::await(repository.getAllPermisisonPaging(query));
        // One match also shows that the refused second create left no second role with this name.
        QCOMPARE(found.data.size(), 1);
        const auto role = test::await(repository.getRoleById(found.data.first().id));
        QVERIFY(role.data);
        QCOMPARE(role.data->permissions, (QList<qint64>{1300, 1301}));
        // The role of no company stays.
        QVERIFY(!test::await(repository.deleteRoleById(1)).status);
        // The id comes from the search, so the role removed is the one created above, not one of
        // the original three.
        QVERIFY(test::await(repository.deleteRoleById(found.data.first().id)).status);
    }

    void staffWritesReadBack() {
        StaffRepository repository(shop->request.get(), shop->controller.get());
        BaseRequestList query;
        const auto staff = test::await(repository.getStaffs(query));
        QVERIFY(staff.status);
        QCOMPARE(staff.data.size(), 5);

        CreateStaffRequest body;
        body.comId = 2001;
        body.name = QStringLiteral("Đỗ Văn Em");
        // User name and phone number share one value, so adding the same body again clashes on
        // both, and the reason checked below names the phone number. To reach the user name
        // refusal, sameName changes the phone number alone.
        body.username = body.phoneNumber = QStringLiteral("0912345678");
        StaffCompany company;
        company.comId = 2002;
        company.companyName = QStringLiteral("Quán Bún Chả Hương Liên");
        RoleStaff cashier;
        cashier.roleId = 2;
        cashier.roleName = QStringLiteral("Thu ngân");
        company.roles = {cashier};
        // The company goes out in its converted form and comes back in the detail as a
        // StaffCompany, so the comparison below covers both directions, role included.
        body.companies = {company.toCompaniesRespone()};
        QVERIFY(test::await(repository.addStaff(body)).status);
        const auto again = test::await(repository.addStaff(body));
        QVERIFY(!again.status);
        QVERIFY(again.reason.contains(QStringLiteral("Số điện thoại")));
        CreateStaffRequest sameName = body;
        sameName.phoneNumber = QStringLiteral("0912345679");
        const auto named = test::await(repository.addStaff(sameName));
        QVERIFY(!named.status);
        QVERIFY(named.reason.contains(QStringLiteral("Tên đăng nhập")));

        query.keyword = QStringLiteral("0912345678");
        const auto found = test::await(repository.getStaffs(query));
        QCOMPARE(found.data.size(), 1);
        const auto detail = test::await(repository.getDetailStaff(found.data.first().id));
        QVERIFY(detail.data);
        QCOMPARE(detail.data->companies, QList<StaffCompany>{company});
        QVERIFY(test::await(repository.deleteStaff(found.data.first().id)).status);

        CompanyRequest companies;
        companies.size = 20;
        const auto picker = test::await(repository.getCompaniesPaging(companies));
        QVERIFY(picker.status);
        QCOMPARE(picker.data.size(), 3);
        QCOMPARE(picker.data.first().roles.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestEmployeeSampleShop)
#include "tst_employee_sample_shop.moc"
