// The customer calls against the sample shop: its 200 customers and suppliers of the first
// company, writes that read back, the loyalty cards, and the stand-in company-information service.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_feat_customer/repository/customer_repository.h"
#include "sample_server/handlers/customer.h"
#include "sample_server/sample_server.h"
#include "support/await.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::customer;

namespace {

// The authorization value the lookup rows below send; the "wrong key" row shows that another value
// gets neither success nor data.
const QString shopKey = QStringLiteral("tallyra-sample-key1");

} // namespace

// init() and cleanup() run around each test function and each data row, so a customer written in
// one test can't shift the counts another expects. Writes go over loopback HTTP through the
// repository, while listed() asks the same server's handler directly, so what was written is
// checked without the client's own list code.
class TestCustomerSampleShop : public QObject {
    Q_OBJECT

    std::unique_ptr<sample::SampleServer> server;
    // The objects from here to controller hold raw pointers into the earlier ones: request points
    // at env and logPool, controller at request. Keep the declaration order, since members are
    // destroyed in reverse.
    std::unique_ptr<EnvSwitcher> env;
    std::unique_ptr<httplog::LogPoolManager> logPool;
    std::unique_ptr<BaseRequest> request;
    std::unique_ptr<BaseController> controller;
    QString baseUrl;

    // The list as the shop answers it for the sample owner (first company 2001).
    QJsonObject listed(const QString& query) {
        // Neither HTTP nor a token is involved, so the user that a real request would get from its
        // token is written in by hand.
        sample::Call call;
        call.method = "GET";
        call.path = QStringLiteral("/api/client/page/customer/get-all-with-paging");
        call.query = QUrlQuery(query);
        call.user = QJsonObject{{"id", 1001}, {"companyIds", QJsonArray{2001, 2002}}};
        return sample::customer_calls::list(*server, call).body;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        server = std::make_unique<sample::SampleServer>();
        // start() picks the port and 0 means it failed. QVERIFY then leaves init(), and QTest
        // doesn't run the test function.
        const quint16 port = server->start();
        QVERIFY(port != 0);
        baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        EnvSwitcher::Addresses addresses;
        addresses.production = baseUrl;
        env = std::make_unique<EnvSwitcher>(addresses);
        logPool = std::make_unique<httplog::LogPoolManager>();
        request = std::make_unique<BaseRequest>(env.get(), logPool.get());
        request->setDefaultOptions({5000, 5000});
        // The token text is copied into the provider, so later requests don't reach back into the
        // server object for it.
        const QString token = server->issueToken(server->sampleUserName());
        request->setTokenProvider([token] { return token; });
        controller = std::make_unique<BaseController>(request.get());
    }
    // Takes things down in the reverse order of init(): each object goes before the ones it points
    // at, and the server goes last, when no client is left.
    void cleanup() {
        controller.reset();
        request.reset();
        logPool.reset();
        env.reset();
        server.reset();
    }

    void seededList() {
        // Pages count from 0. A type parameter without a value doesn't filter: count is the total
        // of 200, while data holds just the 10 rows of the page.
        const QJsonObject all = listed(QStringLiteral("page=0&size=10&sort=&keyword=&type"));
        QCOMPARE(all.value("count").toInt(), 200);
        QCOMPARE(all.value("data").toArray().size(), 10);
        QCOMPARE(all.value("data").toArray().first().toObject().value("code").toString(),
                 QStringLiteral("KH1"));
        // Every row reads as a customer.
        for (int page = 0; page < 20; ++page)
            for (const QJsonValue& row :
                 listed(QStringLiteral("page=%1&size=10&type").arg(page)).value("data").toArray())
                CustomerResponse::fromJson(row.toObject());
        const QJsonObject suppliers = listed(QStringLiteral("page=0&size=10&keyword=&type=3"));
        for (const QJsonValue& row : suppliers.value("data").toArray())
            QCOMPARE(row.toObject().value("type").toInt(), 3);
        // The keyword is the percent-encoded UTF-8 of "nguyễn", in lower case and with its accent,
        // as a client would send it.
        QVERIFY(listed(QStringLiteral("page=0&size=10&keyword=nguy%E1%BB%85n&type")).value("count").toInt() >
                5);
        // With 200 customers at 10 a page, pages 0 to 19 are full, so page 20 is the first past
        // the end. It must answer with an empty list.
        QVERIFY(listed(QStringLiteral("page=20&size=10&type")).value("data").toArray().isEmpty());
    }

    // A customer created is listed, updated and deleted; the walk-in customer is never deleted.
    void writesReadBack() {
        CustomerRepository repository(request.get(), controller.get());
        CreateCusRequest body;
        body.comId = 2001;
        body.name = QStringLiteral("Phạm Thu Hà");
        body.phoneNumber = QStringLiteral("0911222333");
        body.taxCode = QStringLiteral("0101234567-001");
        body.birthday = QStringLiteral("1991-02-03");
        body.cardInformation.point = 0;
        body.cardInformation.amount = 0;
        const auto created = test::await(repository.addCustomer(body));
        QVERIFY(created.status);
        QVERIFY(created.data);
        const qint64 id = created.data->id;
        // The exact id is left open; the test only needs one above 800.
        QVERIFY(id > 800);
        QCOMPARE(created.data->birthday, QStringLiteral("1991-02-03"));
        // The keyword here is the phone number, so this also shows that the search looks beyond
        // names.
        QCOMPARE(listed(QStringLiteral("page=0&size=10&keyword=0911222333")).value("count").toInt(), 1);

        // The same body becomes an edit once it carries the id. The phone number is emptied and
        // the name changed, so the next search has to find the customer by its new name.
        body.id = id;
        body.name = QStringLiteral("Phạm Thu Hằng");
        body.phoneNumber.clear();
        const auto updated = test::await(repository.editCustomer(body));
        QVERIFY(updated.status);
        QCOMPARE(updated.data->name, QStringLiteral("Phạm Thu Hằng"));
        QCOMPARE(listed(QStringLiteral("page=0&size=10&keyword=Ph%E1%BA%A1m Thu H%E1%BA%B1ng"))
                     .value("count")
                     .toInt(),
                 1);

        QVERIFY(test::await(repository.deleteCustomerDb(id)).status);
        QCOMPARE(listed(QStringLiteral("page=0&size=10&keyword=Ph%E1%BA%A1m Thu H%E1%BA%B1ng"))
                     .value("count")
                     .toInt(),
                 0);
        // 601 is the walk-in customer. The refusal comes back as a reply whose status is false,
        // not as an exception, so it can be checked directly.
        QVERIFY(!test::await(repository.deleteCustomerDb(601)).status);
    }

    // Covers both answers of the default-card call: company 2001 has a card, while 2003 gets a
    // reply without data.
    void cards() {
        CustomerRepository repository(request.get(), controller.get());
        const auto all = test::await(repository.haveTag());
        QVERIFY(all.status);
        QCOMPARE(all.data->toArray().size(), 4);
        const auto card = test::await(repository.getDefaultCard(2001));
        QCOMPARE(card.data->name, QStringLiteral("Thẻ đồng"));
        QVERIFY(!test::await(repository.getDefaultCard(2003)).data);
    }

    void companyInfo_data() {
        QTest::addColumn<QString>("taxCode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("name");
        QTest::newRow("found") << "0101234567" << shopKey << true << "Công ty Cổ phần Thương mại Hồng Phát";
        QTest::newRow("branch") << "0101234567-001" << shopKey << true
                                << "Chi nhánh Công ty Cổ phần Thương mại Hồng Phát";
        // Success and data are independent: this reply says false and still carries a company, so
        // a caller can't infer one from the other.
        QTest::newRow("success false with data")
            << "0312345678" << shopKey << false << "Công ty TNHH Dịch vụ Ánh Dương";
        QTest::newRow("empty texts") << "0400000000" << shopKey << true << "";
        QTest::newRow("unknown") << "0999999999" << shopKey << false << "<none>";
        // The tax code is the one of the "found" row, so the key alone makes the difference.
        QTest::newRow("wrong key") << "0101234567"
                                   << "Bearer x" << false << "<none>";
    }
    void companyInfo() {
        QFETCH(QString, taxCode);
        QFETCH(QString, key);
        QFETCH(bool, success);
        QFETCH(QString, name);
        CustomerRepository repository(request.get(), controller.get());
        // baseUrl has no slash at its end, so this also tries an address that ends in one.
        CompanyInfoSettings settings{baseUrl + QLatin1Char('/'), key};
        const auto reply = test::await(repository.getInforCustomer(taxCode, settings));
        QVERIFY(reply);
        QCOMPARE(reply->success, success);
        QCOMPARE(reply->data ? reply->data->comName : QStringLiteral("<none>"), name);
    }
};

// A QCoreApplication is enough: the network calls need an event loop but no window.
QTEST_GUILESS_MAIN(TestCustomerSampleShop)
#include "tst_customer_sample_shop.moc"
