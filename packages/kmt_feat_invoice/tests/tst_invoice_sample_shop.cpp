// The invoice calls against the sample shop on a fixed today: every status label among the
// fixtures, the list's filters (status, name, both days of a range), the modify and publish rules,
// the PDF and the e-mail refusal.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_feat_invoice/invoice/repository/invoice_repository.h"
#include "kmt_feat_invoice/invoice/util/invoice_tct_status.h"
#include "sample_server/sample_server.h"
#include "support/await.h"
#include "support/test_env.h"

#include <QDate>
#include <QSet>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::invoice;

namespace {

// The server is given this day as its today and the expected dates are counted from it, so the
// results do not depend on the day the tests run.
const QDate kShopToday(2024, 3, 15);

// Gives a day in the form that arisingDate uses. shopDay(-1) is "14/03/2024" and shopDay(0) is
// "15/03/2024". The range filter takes yyyy-MM-dd instead, so this text does not fit there.
QString shopDay(int offset) {
    return kShopToday.addDays(offset).toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Runs the repository over HTTP against a sample server started anew for each test. Tests that
// edit or publish invoices therefore do not disturb the others, and each may count on the fixtures
// as they were at the start.
class TestInvoiceSampleShop : public QObject {
    Q_OBJECT

    std::unique_ptr<sample::SampleServer> server;
    // The members are declared in the order they are built, so automatic destruction also takes
    // the later ones down before those they point to.
    std::unique_ptr<EnvSwitcher> env;
    std::unique_ptr<httplog::LogPoolManager> logPool;
    std::unique_ptr<BaseRequest> request;
    std::unique_ptr<BaseController> controller;
    std::unique_ptr<InvoiceRepository> repo;

    // Without an argument no status filter is applied. The result is the whole list only as long
    // as the shop holds no more than the 100 invoices asked for.
    QList<InvoiceResponse> everything(std::optional<int> status = std::nullopt) {
        InvoiceParams query;
        query.taxCheckStatus = status;
        query.size = 100;
        const auto reply = test::await(repo->getListInvoices(query));
        // On failure QVERIFY does a plain return, which would not compile in a function that
        // returns a list, hence the lambda. The failure is recorded, but it leaves only the
        // lambda, and the function still returns the reply's data.
        [&] { QVERIFY(reply.status); }();
        return reply.data;
    }

    // An answer without data becomes a default-constructed invoice, so callers can compare fields
    // without testing an optional first.
    InvoiceResponse byId(qint64 id) {
        const auto reply = test::await(repo->getInvoiceDetail(id));
        return reply.data.value_or(InvoiceResponse{});
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        sample::SampleServer::Settings settings;
        settings.today = kShopToday;
        server = std::make_unique<sample::SampleServer>(settings);
        // The port is known only once the server has started, so this has to come before the
        // address for EnvSwitcher is put together.
        const quint16 port = server->start();
        QVERIFY(port != 0);
        EnvSwitcher::Addresses addresses;
        addresses.production = QStringLiteral("http://127.0.0.1:%1").arg(port);
        env = std::make_unique<EnvSwitcher>(addresses);
        logPool = std::make_unique<httplog::LogPoolManager>();
        request = std::make_unique<BaseRequest>(env.get(), logPool.get());
        request->setDefaultOptions({5000, 5000});
        const QString token = server->issueToken(server->sampleUserName());
        // The provider keeps its own copy of the token, since the local variable is gone when init
        // returns and the requests come later.
        request->setTokenProvider([token] { return token; });
        controller = std::make_unique<BaseController>(request.get());
        repo = std::make_unique<InvoiceRepository>(request.get(), controller.get());
    }
    void cleanup() {
        // The reverse of the order in init: each object was handed raw pointers to ones built
        // before it, so users go before what they use and the server goes last.
        repo.reset();
        controller.reset();
        request.reset();
        logPool.reset();
        env.reset();
        server.reset();
    }

    // Guards the fixtures themselves: other tests and the pages need at least one invoice of each
    // kind. The flags are collected with |=, so one match anywhere in the list is enough.
    void theFixturesCoverEveryLabel() {
        const QList<InvoiceResponse> all = everything();
        QVERIFY(all.size() >= 30);
        QSet<QString> labels;
        bool cancelled = false;
        bool publishError = false;
        bool taxError = false;
        bool yesterdayUnpublished = false;
        for (const InvoiceResponse& invoice : all) {
            labels.insert(invoice_tct_status::labelKeyOf(invoice.taxCheckStatus, invoice.no));
            cancelled |= invoice.isCancelled();
            publishError |= !invoice.errorPublish.isEmpty();
            taxError |= !invoice.taxErrorMessage.isEmpty();
            yesterdayUnpublished |= invoice.isSelectable() && invoice.arisingDate == shopDay(-1);
        }
        // The five label keys are new, not yet published, checking, valid and not valid. A set
        // counts repeated labels once.
        QCOMPARE(labels.size(), 5);
        QVERIFY(cancelled && publishError && taxError && yesterdayUnpublished);
        // Newest first.
        QCOMPARE(all.first().arisingDate, shopDay(0));
        // The product lines are checked on the answer of the detail call for one invoice, not on
        // the list.
        const InvoiceResponse first = byId(5001);
        bool defaultLine = false;
        bool nameOnly = false;
        for (const ProductInvoice& line : first.invoiceProducts) {
            defaultLine |= line.code == QLatin1String("SPMD");
            nameOnly |= line.feature == 4;
        }
        QVERIFY(defaultLine && nameOnly);
    }

    // The detail page shows an invoice's own figures one under the other: the goods, the
    // discount taken off them, the amount before tax, the tax and the total. A shop's invoices
    // add up, so the sample's must too, or the page shows sums that do not.
    void everyInvoiceAddsUp() {
        const QList<InvoiceResponse> all = everything();
        QVERIFY(!all.isEmpty());
        for (const InvoiceResponse& listed : all) {
            const InvoiceResponse invoice = byId(listed.id);
            // Summed anew from the product lines, so that the invoice's amount is checked against
            // them and not against another stored total.
            double goods = 0;
            for (const ProductInvoice& line : invoice.invoiceProducts)
                goods += line.totalPreTax;
            // Names the invoice in the failure message; inside a loop the line number alone would
            // not tell which one is wrong.
            const QString which = QStringLiteral("invoice %1").arg(invoice.id);
            QVERIFY2(qAbs(invoice.amount - goods) < 0.5, qPrintable(which + QStringLiteral(": goods")));
            QVERIFY2(qAbs(invoice.amount - invoice.discountAmount - invoice.totalPreTax) < 0.5,
                     qPrintable(which + QStringLiteral(": before tax")));
            // vatRate is a percentage: 8 on 1000000 gives 80000. The tolerance is wider than the
            // 0.5 used for the plain sums, which leaves room for a tax rounded to a whole amount.
            QVERIFY2(qAbs(invoice.totalPreTax * invoice.vatRate / 100 - invoice.vatAmount) < 1,
                     qPrintable(which + QStringLiteral(": tax")));
            QVERIFY2(qAbs(invoice.totalPreTax + invoice.vatAmount - invoice.totalAmount) < 0.5,
                     qPrintable(which + QStringLiteral(": total")));
        }
    }

    void theListFilters() {
        for (const InvoiceResponse& invoice : everything(-2))
            QCOMPARE(invoice.taxCheckStatus, std::optional<int>(-2));
        // Asking for 0 means invoices without a known verdict: either none is set or it is not one
        // of 1, -1 and -2. This is the same rule by which the status label treats an unknown
        // verdict as none.
        for (const InvoiceResponse& invoice : everything(0))
            QVERIFY(!invoice.taxCheckStatus || !(QList<int>{1, -1, -2}.contains(*invoice.taxCheckStatus)));

        InvoiceParams query;
        // Typed in small letters while the names found have a capital N, so the search has to
        // ignore case.
        query.customerName = QStringLiteral("nguyễn");
        query.size = 100;
        const QList<InvoiceResponse> named = test::await(repo->getListInvoices(query)).data;
        QVERIFY(!named.isEmpty());
        for (const InvoiceResponse& invoice : named)
            QVERIFY(invoice.customerName.contains(QStringLiteral("Nguyễn")));

        // A week, both ends included.
        InvoiceParams week;
        // With today at 15 March the range runs from 9 to 14 March. Both of these days must appear
        // among the results, and the days just outside, 8 and 15 March, must not.
        week.fromDate = kShopToday.addDays(-6).toString(QStringLiteral("yyyy-MM-dd"));
        week.toDate = kShopToday.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        week.size = 100;
        const QList<InvoiceResponse> inWeek = test::await(repo->getListInvoices(week)).data;
        QSet<QString> days;
        for (const InvoiceResponse& invoice : inWeek)
            days.insert(invoice.arisingDate);
        QVERIFY(days.contains(shopDay(-6)));
        QVERIFY(days.contains(shopDay(-1)));
        QVERIFY(!days.contains(shopDay(0)));
        QVERIFY(!days.contains(shopDay(-7)));

        InvoiceParams second;
        // Pages count from 0. Page 1 at the default size of 10 therefore begins with the eleventh
        // invoice, index 10 of the full list, provided both calls sort alike.
        second.page = 1;
        const QList<InvoiceResponse> page = test::await(repo->getListInvoices(second)).data;
        QCOMPARE(page.size(), 10);
        QCOMPARE(page.first().id, everything().at(10).id);
    }

    // Goes through a refusal, the edit that lifts it, and a publish of two invoices. The steps
    // build on each other and cannot be reordered.
    void publishNumbersAndRefusesAPastDate() {
        InvoiceRequestPublish past;
        past.invoiceId = 5006;
        past.invoiceIKey = "IK5006";
        const auto refused = test::await(repo->publishInvoice({past}));
        QVERIFY(!refused.status);
        QVERIFY(!refused.reason.isEmpty());
        // A refused publish must not use up a number on the invoice.
        QVERIFY(!byId(5006).no);

        InvoiceEditRequest edit = InvoiceEditRequest::from(byId(5006));
        // Moving the date to the shop's today is what makes the invoice publishable. The request
        // called past is then sent again unchanged, since it carries only the id and ikey.
        edit.arisingDate = shopDay(0);
        QVERIFY(test::await(repo->editInvoice(edit)).status);
        InvoiceRequestPublish today;
        today.invoiceId = 5001;
        today.invoiceIKey = "IK5001";
        const auto published = test::await(repo->publishInvoice({past, today}));
        QVERIFY(published.status);
        const InvoiceResponse a = byId(5006);
        const InvoiceResponse b = byId(5001);
        QCOMPARE(a.taxCheckStatus, std::optional<int>(-1));
        // Both optionals are tested before they are dereferenced. Two invoices published in one
        // call must not share a number.
        QVERIFY(a.no && b.no && *a.no != *b.no);
        QCOMPARE(a.arisingDate, shopDay(0));
    }

    void oneInvoiceRefusesAModify() {
        InvoiceEditRequest edit = InvoiceEditRequest::from(byId(5010));
        edit.arisingDate = shopDay(0);
        const auto reply = test::await(repo->editInvoice(edit));
        QVERIFY(!reply.status);
        QVERIFY(!reply.reason.isEmpty());
        // Read back from the server to show that the refused edit left the old date, 12 March, in
        // place.
        QCOMPARE(byId(5010).arisingDate, shopDay(-3));
    }

    void aModifyKeepsTheEditedFieldsAndTheNewBuyer() {
        InvoiceEditRequest edit = InvoiceEditRequest::from(byId(5001));
        // Only the buyer's id is changed. The name and phone expected below are those the server
        // holds for buyer 602, so it has to look them up.
        edit.customerId = 602;
        edit.arisingDate = shopDay(-1);
        edit.paymentMethod = QStringLiteral("Ví điện tử");
        edit.totalPreTax = 1000000;
        edit.vatAmount = 80000;
        edit.totalAmount = 1080000;
        // The rate goes in next to a tax of 80000 and both are expected back unchanged, so the
        // server must keep the figures it is sent and not work them out again.
        edit.vatRate = -1;
        QVERIFY(test::await(repo->editInvoice(edit)).status);
        const InvoiceResponse shown = byId(5001);
        QCOMPARE(shown.customerId, 602);
        QCOMPARE(shown.customerName, QStringLiteral("Trần Thị Bình"));
        QCOMPARE(shown.customerPhone, QStringLiteral("0912345678"));
        QCOMPARE(shown.arisingDate, shopDay(-1));
        QCOMPARE(shown.paymentMethod, QStringLiteral("Ví điện tử"));
        QCOMPARE(shown.totalAmount, 1080000.0);
        QCOMPARE(shown.vatRate, -1);
        // The list has to show the edit as well as the detail does, so the new buyer and total are
        // looked for there too.
        QList<InvoiceResponse> listed = everything();
        QVERIFY(std::any_of(listed.cbegin(), listed.cend(), [](const InvoiceResponse& v) {
            return v.id == 5001 && v.customerName == QStringLiteral("Trần Thị Bình") &&
                   v.totalAmount == 1080000.0;
        }));
    }

    void theBuyersComeInPagesAndOneSearchIsRefused() {
        CustomerParam query = buyerQuery();
        QSet<qint64> seen;
        for (int page = 0; page < 3; ++page) {
            query.page = page;
            // The size changes after the first page, so up to 50 rows are read, and each page has
            // to come back full. The ids go into a set, where a buyer met twice counts once
            // towards the 30 required.
            query.size = page == 0 ? 10 : 20;
            const auto reply = test::await(repo->getCustomers(query));
            QVERIFY(reply.status);
            QCOMPARE(reply.data.size(), query.size);
            for (const CustomerResponse& customer : reply.data) {
                QCOMPARE(customer.type, 1);
                seen.insert(customer.id);
            }
        }
        QVERIFY(seen.size() >= 30);
        query.page = 0;
        // This keyword is the one the sample shop refuses. The page is set back to 0 first,
        // because query still holds the last page of the loop.
        query.keyword = QStringLiteral(" lỗi ");
        const auto refused = test::await(repo->getCustomers(query));
        QVERIFY(!refused.status);
        QVERIFY(refused.message.isEmpty());
        // A list envelope keeps no reason: the refusal goes on without a text of its own, and the
        // page shows the generic one.
        QVERIFY_THROWS_EXCEPTION(ResponseRefused, refused.throwIfRefused());
    }

    void thePdfAndTheMail() {
        const auto pdf = test::await(repo->getInvoicePdf(byId(5002)));
        QVERIFY(pdf.status);
        QVERIFY(pdf.data && pdf.data->isString());
        // The PDF travels as Base64 text inside the JSON reply, so it is decoded before looking
        // for the signature that a PDF begins with.
        QVERIFY(QByteArray::fromBase64(pdf.data->toString().toLatin1()).startsWith("%PDF-"));
        // An invoice without a PDF is not a refusal: the status is good and the data is absent or
        // not a text. Callers have to test for the text as well as the status.
        const auto none = test::await(repo->getInvoicePdf(byId(5011)));
        QVERIFY(none.status);
        QVERIFY(!none.data || !none.data->isString());

        QVERIFY(test::await(repo->sendEmail(byId(5002), {"an@shop.vn", "binh@shop.vn"})).status);
        // One bad address refuses the whole call even though the other was accepted just before,
        // and the reason has to name the address at fault.
        const auto refused = test::await(repo->sendEmail(byId(5002), {"an@shop.vn", "x@example.invalid"}));
        QVERIFY(!refused.status);
        QVERIFY(refused.reason.contains(QStringLiteral("x@example.invalid")));
    }
};

// Makes this a test program of its own with its own main(), so it cannot be linked together with
// another source that uses QTEST_MAIN.
QTEST_MAIN(TestInvoiceSampleShop)
#include "tst_invoice_sample_shop.moc"
