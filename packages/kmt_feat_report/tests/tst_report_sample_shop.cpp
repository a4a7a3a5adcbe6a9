// The report calls against the sample shop: its generated bills count per day, the invoices
// follow the bills, the series are grouped as asked, a bill the client created counts, the
// amount texts read back, and another owner's company is refused.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_feat_report/repository/report_repository.h"
#include "sample_server/sample_server.h"
#include "support/await.h"
#include "support/test_env.h"

#include <QDate>
#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::report;

// Each test runs a real HTTP round trip from the repository through the request layer to a server
// started in this process. Qt Test calls init and cleanup around every test function and every
// data row, so a sign-in or an edited fixture never carries over to the next one. Replies are
// awaited, and most tests check status and data before they look inside.
class TestReportSampleShop : public QObject {
    Q_OBJECT

    std::unique_ptr<sample::SampleServer> server;
    // The client objects are handed raw pointers to one another: request gets env and logPool,
    // controller gets request, repo gets request and controller. Keep the declarations in creation
    // order, since members are destroyed in reverse and the users then go before what they were
    // given.
    std::unique_ptr<EnvSwitcher> env;
    std::unique_ptr<httplog::LogPoolManager> logPool;
    std::unique_ptr<BaseRequest> request;
    std::unique_ptr<BaseController> controller;
    std::unique_ptr<ReportRepository> repo;

    // Both ends of the range count, so the same date passed twice asks for one full day. Dates go
    // out as yyyy-MM-dd, and type stays empty unless a test asks for a grouping.
    static ReportParamsRequest shopRange(const QDate& from, const QDate& to, std::optional<int> type = {},
                                         qint64 comId = 2001) {
        ReportParamsRequest p;
        p.comId = comId;
        p.fromDate = from.toString(Qt::ISODate);
        p.toDate = to.toString(Qt::ISODate);
        p.type = type;
        return p;
    }

    // Puts a token of the chosen sample login on request, so later calls go out as that user. The
    // index must lie within the server's login list, and both server and request must exist
    // already. The lambda holds its own copy of the token, so it may outlive this call.
    void signIn(int user) {
        const QList<sample::SampleServer::SampleLogin> logins = server->sampleLogins();
        const QString token = server->issueToken(logins.at(user).userName);
        request->setTokenProvider([token] { return token; });
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        server = std::make_unique<sample::SampleServer>();
        // The port is known only once the server runs, so the start has to come before the address
        // is built. A port of 0 is taken as a failed start and ends the set-up here.
        const quint16 port = server->start();
        QVERIFY(port != 0);
        EnvSwitcher::Addresses addresses;
        addresses.production = QStringLiteral("http://127.0.0.1:%1").arg(port);
        env = std::make_unique<EnvSwitcher>(addresses);
        logPool = std::make_unique<httplog::LogPoolManager>();
        request = std::make_unique<BaseRequest>(env.get(), logPool.get());
        request->setDefaultOptions({5000, 5000});
        signIn(0);
        controller = std::make_unique<BaseController>(request.get());
        repo = std::make_unique<ReportRepository>(request.get(), controller.get());
    }
    // Takes everything down in the reverse order of init, the server last. Resetting an empty
    // pointer does nothing, so a partly built set can be taken down as well.
    void cleanup() {
        repo.reset();
        controller.reset();
        request.reset();
        logPool.reset();
        env.reset();
        server.reset();
    }

    void aPastDayHasTwentyToSixtyBillsAndTheirInvoices() {
        const QDate day = QDate::currentDate().addDays(-3);
        const auto bills = test::await(repo->getReportBill(shopRange(day, day)));
        QVERIFY(bills.status && bills.data);
        QVERIFY2(bills.data->allCount >= 20 && bills.data->allCount <= 60,
                 qPrintable(QString::number(bills.data->allCount)));
        // A day that is over has no bill left in processing; today's may have some, as the
        // client-created bill below shows.
        QCOMPARE(bills.data->processingCount, 0);
        const auto invoices = test::await(repo->getReportInvoice(shopRange(day, day)));
        QVERIFY(invoices.status && invoices.data);
        // The counts must match one to one, and the three invoice states must add up to the whole,
        // so no invoice is counted twice or left out.
        QCOMPARE(invoices.data->allCount, bills.data->allCount);
        QCOMPARE(invoices.data->newCount + invoices.data->processingCount + invoices.data->doneCount,
                 invoices.data->allCount);
        // The same day answers the same figures again.
        QCOMPARE(test::await(repo->getReportBill(shopRange(day, day))).data->allCount, bills.data->allCount);
    }

    // Type 2 groups by day and type 1 by month, and each writes its dates in its own form. The
    // month row covers 71 days, more than the 62 that two calendar months can hold, so it touches
    // at least three months.
    void theSeriesIsGroupedAsAsked_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("days") << 2 << 6 << "yyyy-MM-dd HH:mm:ss";
        QTest::newRow("months") << 1 << 70 << "yyyy-MM-dd";
    }
    void theSeriesIsGroupedAsAsked() {
        QFETCH(int, type);
        QFETCH(int, days);
        QFETCH(QString, pattern);
        const QDate to = QDate::currentDate().addDays(-1);
        const auto reply = test::await(repo->getRevenue(shopRange(to.addDays(-days), to, type)));
        QVERIFY(reply.status && reply.data);
        QCOMPARE(reply.data->type, type);
        QVERIFY(!reply.data->detail.isEmpty());
        double sum = 0;
        for (const ReportDetailResponse& d : reply.data->detail) {
            // Parsing with a fixed pattern is strict: a bare date fails the day pattern and a date
            // with a time fails the month pattern, so this tells the two groupings apart.
            QVERIFY2(QDateTime::fromString(d.fromDate, pattern).isValid(), qPrintable(d.fromDate));
            sum += d.revenue;
        }
        // With days at 6 the range runs from to - 6 up to and including to, which makes 7 entries.
        // The number of months depends on today's date, so it is not compared.
        if (type == 2)
            QCOMPARE(reply.data->detail.size(), days + 1);
        // The sum is built from doubles, so it is compared with a tolerance of half a unit instead
        // of exactly.
        QVERIFY(qAbs(sum - reply.data->revenue) < 0.5);
        QVERIFY(reply.data->revenue > reply.data->profit);
    }

    void aBillTheClientCreatedCounts() {
        const QDate today = QDate::currentDate();
        const qint64 before = test::await(repo->getReportBill(shopRange(today, today))).data->allCount;
        // This is a reference into the server's own data, so a change made through it shows in the
        // next answer.
        QJsonObject& file = server->fixture(QStringLiteral("bills.json"));
        QJsonArray bills = file.value(u"bills").toArray();
        // The company and the creation time place the bill in the range asked for, and status 0
        // makes it count as processing.
        bills.append(QJsonObject{{"id", 7001},
                                 {"comId", 2001},
                                 {"status", 0},
                                 {"totalAmount", 58000},
                                 {"createTime", QDateTime::currentDateTime().toString(Qt::ISODate)},
                                 {"products", QJsonArray{}}});
        // toArray gave a copy, so without this insert the server would never see the new bill.
        file.insert(u"bills", bills);
        const auto after = test::await(repo->getReportBill(shopRange(today, today)));
        QCOMPARE(after.data->allCount, before + 1);
        QVERIFY(after.data->processingCount >= 1);
    }

    void theAmountTextsReadBack() {
        const QDate to = QDate::currentDate().addDays(-1);
        const auto products =
            test::await(repo->getReportRevenueCostPriceByProduct(shopRange(to.addDays(-7), to)));
        QVERIFY(products.status && products.data);
        QVERIFY(!products.data->details.isEmpty());
        qint64 revenue = 0;
        for (const auto& line : products.data->details)
            revenue += line.revenueInt;
        QVERIFY(products.data->sumRevenue && products.data->sumRevenue->contains(u','));
        // Each line carries a whole amount while the sum comes as a grouped text, so rounding may
        // put them apart by up to one unit per line. Ten lines allow a difference of 10.
        QVERIFY(qAbs(reading::wholeNumber(products.data->sumRevenue) - revenue) <=
                products.data->details.size());
        const auto stock = test::await(repo->getStockReport(shopRange(to.addDays(-7), to)));
        QVERIFY(stock.status && stock.data);
        QVERIFY(!stock.data->details.isEmpty());
        ProductHotSalesStatsRequestParams best;
        best.params = shopRange(to.addDays(-7), to);
        best.type = ProductHotSalesStatsOrder::quantityDesc;
        const auto sellers = test::await(repo->getProductHotSalesStats(best));
        // The next check reads the second line, so more than one is required here.
        QVERIFY(sellers.status && sellers.data && sellers.data->detail.size() > 1);
        QVERIFY(sellers.data->detail.at(0).totalQuantity >= sellers.data->detail.at(1).totalQuantity);
    }

    // The report pages' answers: best sellers with pictures and one without a unit, profit
    // quantities as integers and as reals with a product given away, and about eighty stock rows
    // paged, fractions and shortfalls among them.
    void theReportPagesAnswers() {
        const QDate to = QDate::currentDate().addDays(-1);
        // The order type is left at its default, and the check on the first two lines expects that
        // to be the highest amount first.
        ProductHotSalesStatsRequestParams best;
        best.params = shopRange(to.addDays(-30), to);
        const auto sellers = test::await(repo->getProductHotSalesStats(best));
        QVERIFY(sellers.status && sellers.data);
        bool pictured = false;
        bool unitless = false;
        for (const ProductHotSalesStats& s : sellers.data->detail) {
            pictured = pictured || (s.image && s.image->contains(QStringLiteral("/images/report-")));
            unitless = unitless || !s.unitName;
        }
        QVERIFY(pictured);
        QVERIFY(unitless);
        QVERIFY(sellers.data->detail.at(0).totalAmount >= sellers.data->detail.at(1).totalAmount);

        const auto profit = test::await(repo->getProductProfitStats(shopRange(to.addDays(-30), to)));
        QVERIFY(profit.status && profit.data);
        bool integer = false;
        bool real = false;
        bool givenAway = false;
        for (const auto& line : profit.data->detail) {
            integer = integer || line.quantity.integer;
            // A real counts only when its text ends in ".0", which shows that a whole value sent
            // as a real was not turned into an integer.
            real = real || (!line.quantity.integer && line.quantity.text().endsWith(QStringLiteral(".0")));
            // Goods given away bring no revenue but still cost something, so their profit is below
            // zero.
            givenAway = givenAway || (line.revenue.value == 0 && line.profit.value < 0);
        }
        QVERIFY(integer);
        QVERIFY(real);
        QVERIFY(givenAway);

        const auto first = test::await(
            repo->getInventoryCommonStats(2001, to.toString(Qt::ISODate), 0, 20, to.toString(Qt::ISODate)));
        QVERIFY(first.status && first.data);
        QCOMPARE(first.data->detail.size(), 20);
        QList<double> onHand;
        int rows = 0;
        // Pages count from 0. With 80 rows, pages 0 to 3 are full and 4 to 9 must still succeed
        // with no lines; a server that repeated its last page would push the total far over 90.
        for (int page = 0; page < 10; ++page) {
            const auto reply = test::await(repo->getInventoryCommonStats(2001, to.toString(Qt::ISODate), page,
                                                                         20, to.toString(Qt::ISODate)));
            QVERIFY(reply.status && reply.data);
            rows += int(reply.data->detail.size());
            for (const auto& line : reply.data->detail)
                onHand.append(line.toOnHand);
        }
        QVERIFY2(rows >= 75 && rows <= 90, qPrintable(QString::number(rows)));
        // The answer keeps fractions and negative stock as they are. The exact comparison works
        // because the same decimal text reads as the same double.
        QVERIFY(onHand.contains(7.9));
        QVERIFY(onHand.contains(-2.5));
    }

    void anotherOwnersCompanyIsRefused() {
        // Replaces the login that init set; the request, controller and repository stay the same.
        signIn(2); // works for 2003 only
        const QDate day = QDate::currentDate();
        const auto reply = test::await(repo->getReportBill(shopRange(day, day, {}, 2001)));
        // A refusal comes back as an ordinary reply with a false status and no data, not as an
        // exception.
        QVERIFY(!reply.status);
        QVERIFY(!reply.data);
    }
};

// Supplies main for this test program. The moc file is included after it because a Q_OBJECT class
// defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestReportSampleShop)
#include "tst_report_sample_shop.moc"
