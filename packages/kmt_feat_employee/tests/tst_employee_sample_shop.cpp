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
#include "support/test_env.h"

#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::employee;

class TestEmployeeSampleShop : public QObject {
    Q_OBJECT

    std::unique_ptr<sample::SampleServer> server;
    std::unique_ptr<EnvSwitcher> env;
    std::unique_ptr<httplog::LogPoolManager> logPool;
    std::unique_ptr<BaseRequest> request;
    std::unique_ptr<BaseController> controller;

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        server = std::make_unique<sample::SampleServer>();
        const quint16 port = server->start();
        QVERIFY(port != 0);
        EnvSwitcher::Addresses addresses;
        addresses.production = QStringLiteral("http://127.0.0.1:%1").arg(port);
        env = std::make_unique<EnvSwitcher>(addresses);
        logPool = std::make_unique<httplog::LogPoolManager>();
        request = std::make_unique<BaseRequest>(env.get(), logPool.get());
        request->setDefaultOptions({5000, 5000});
        const QString token = server->issueToken(server->sampleUserName());
        request->setTokenProvider([token] { return token; });
        controller = std::make_unique<BaseController>(request.get());
    }
    void cleanup() {
        controller.reset();
        request.reset();
        logPool.reset();
        env.reset();
        server.reset();
    }

    void rolesAndTheirTree() {
        PermissionRepository repository(request.get(), controller.get());
        PermissionRequest query;
        query.size = 20;
        const auto roles = test::await(repository.getAllPermisisonPaging(query));
        QVERIFY(roles.status);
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
        QCOMPARE(found.data.size(), 1);
        const auto role = test::await(repository.getRoleById(found.data.first().id));
        QVERIFY(role.data);
        QCOMPARE(role.data->permissions, (QList<qint64>{1300, 1301}));
        // The role of no company stays.
        QVERIFY(!test::await(repository.deleteRoleById(1)).status);
        QVERIFY(test::await(repository.deleteRoleById(found.data.first().id)).status);
    }

    void staffWritesReadBack() {
        StaffRepository repository(request.get(), controller.get());
        BaseRequestList query;
        const auto staff = test::await(repository.getStaffs(query));
        QVERIFY(staff.status);
        QCOMPARE(staff.data.size(), 5);

        CreateStaffRequest body;
        body.comId = 2001;
        body.name = QStringLiteral("Đỗ Văn Em");
        body.username = body.phoneNumber = QStringLiteral("0912345678");
        StaffCompany company;
        company.comId = 2002;
        company.companyName = QStringLiteral("Quán Bún Chả Hương Liên");
        RoleStaff cashier;
        cashier.roleId = 2;
        cashier.roleName = QStringLiteral("Thu ngân");
        company.roles = {cashier};
        body.companies = {company.toCompaniesRespone()};
        QVERIFY(test::await(repository.addStaff(body)).status);
        const auto again = test::await(repository.addStaff(body));
        QVERIFY(!again.status);
        QVERIFY(again.reason.contains(QStringLiteral("Tên đăng nhập")));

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
