// The store calls against the sample shop: two owners with their stores, adding and editing.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_feat_company/company_manage/repository/company_repository.h"
#include "sample_server/sample_server.h"
#include "support/await.h"
#include "support/test_env.h"

#include <QTest>

using namespace kmt;
using namespace kmt::company;

// One shared slot holds the whole scenario, so the final reads rely on both writes made before
// them on the same server.
class TestCompanySampleShop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void ownersStoresAndWrites() {
        sample::SampleServer server;
        const quint16 port = server.start();
        // A port of 0 means the server did not start; stopping here keeps later calls from failing
        // with a less clear cause.
        QVERIFY(port != 0);
        EnvSwitcher::Addresses addresses;
        addresses.production = QStringLiteral("http://127.0.0.1:%1").arg(port);
        EnvSwitcher env(addresses);
        httplog::LogPoolManager logPool;
        // The request keeps pointers to the environment and the log pool, so both are declared
        // before it and, as locals, are destroyed after it.
        BaseRequest request(&env, &logPool);
        request.setDefaultOptions({5000, 5000});
        const QString token = server.issueToken(server.sampleUserName());
        // The token is captured by value, so the provider does not depend on the local variable.
        request.setTokenProvider([token] { return token; });
        BaseController controller(&request);
        CompanyRepository repository(&request, &controller);

        const auto owners = test::await(repository.getListCompanyWithPaging({}));
        QVERIFY(owners.status);
        // A failed QCOMPARE leaves the test function, so the first() below is not reached on an
        // empty list.
        QCOMPARE(owners.data.size(), 2);
        QCOMPARE(owners.data.first().companies.size(), 3);
        const auto mine = test::await(repository.getListCompanyOwner(1001));
        QCOMPARE(mine.data.size(), 2);
        // Unlike the paged list above, the rows asked for by owner are expected without their
        // stores.
        QVERIFY(mine.data.first().companies.isEmpty());

        // No store id and a true flag add a store: the owner at index 1 must end with three, the
        // new one last.
        QVERIFY(test::await(repository.updateCompany(
                                CompanyBaseRequest::make(1004, std::nullopt, QStringLiteral("Trà Sen Quận 3"),
                                                         {}, {}, {}),
                                true))
                    .status);
        // An existing id and a false flag edit store 2003, expected at index 2 of the first owner
        // with its new address.
        QVERIFY(test::await(repository.updateCompany(
                                CompanyBaseRequest::make(1001, 2003, QStringLiteral("Bánh Mì Hội An"),
                                                         QStringLiteral("5 Trần Phú"), {}, {}),
                                false))
                    .status);
        // The list is fetched again because `owners` still holds the answer from before the
        // writes.
        const auto after = test::await(repository.getListCompanyWithPaging({}));
        QCOMPARE(after.data.at(1).companies.size(), 3);
        QCOMPARE(after.data.at(1).companies.last().name, QStringLiteral("Trà Sen Quận 3"));
        QCOMPARE(after.data.first().companies.at(2).address, QStringLiteral("5 Trần Phú"));
    }
};

QTEST_GUILESS_MAIN(TestCompanySampleShop)
#include "tst_company_sample_shop.moc"
