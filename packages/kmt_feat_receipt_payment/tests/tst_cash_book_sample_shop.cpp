// The cash-book calls against the sample shop: this month's vouchers with the range's totals,
// writes that read back, and the business-type forms sent as multipart bodies.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_feat_receipt_payment/feat/repository/receipt_payment_repository.h"
#include "sample_server/sample_server.h"
#include "support/await.h"
#include "support/sample_shop_link.h"
#include "support/test_env.h"

#include <QDate>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::receipt_payment;

// Each test gets a newly started shop, so one test's writes don't reach the next. The dates follow
// the real current day, unlike a test with a fixed clock, so expected values are taken from the
// shop's own replies where they can't be known beforehand.
class TestCashBookSampleShop : public QObject {
    Q_OBJECT

    std::unique_ptr<test::SampleShopLink> shop;
    // Works with the request and controller owned by `shop`, hence declared after it and reset
    // before it.
    std::unique_ptr<ReceiptPaymentRepository> repo;

    // Today's range of company 2001, every type.
    ReceiptPaymentRequest today() const {
        // Both ends are today at 00:00, yet the range covers the whole day, because the server
        // counts the last day in full. The type stays unset, which asks for receipts and payments
        // alike.
        ReceiptPaymentRequest query;
        query.comId = 2001;
        const QString day =
            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00");
        query.fromDate = day;
        query.toDate = day;
        query.size = 40;
        return query;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        shop = std::make_unique<test::SampleShopLink>();
        // A failed check in init() makes Qt Test skip the test function, so no test runs against a
        // shop that didn't start.
        QVERIFY(shop->start());
        repo = std::make_unique<ReceiptPaymentRepository>(shop->request.get(), shop->controller.get());
    }
    void cleanup() {
        repo.reset();
        shop.reset();
    }

    void theRangeIsPagedByFortyWithTotalsOverAllOfIt() {
        ReceiptPaymentRequest query;
        query.comId = 2001;
        // Only the year and month of this date are used. From 15 January it lands in December of
        // the year before, so the range starts on 1 December and always reaches back over one full
        // month.
        const QDate first = QDate::currentDate().addMonths(-1);
        // Zeros and the colon are not date letters in a format, so they come out as written.
        query.fromDate = QDate(first.year(), first.month(), 1).toString(QStringLiteral("yyyy-MM-dd 00:00"));
        query.toDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00"));
        query.size = 40;
        const auto page0 = test::await(repo->getAllTransactions(query));
        QVERIFY(page0.status && page0.data);
        QCOMPARE(page0.data->receiptPaymentList.size(), 40);
        double receipts = 0;
        double payments = 0;
        int seen = 0;
        // Starts again at page 0, whose entries were not added up above, so nothing is counted
        // twice. The loop ends at the first short page; if the number of vouchers were a multiple
        // of 40, that would be an empty one.
        for (int page = 0;; ++page) {
            query.page = page;
            const auto reply = test::await(repo->getAllTransactions(query));
            QVERIFY(reply.data);
            // The totals cover the whole range, whatever the page.
            QCOMPARE(reply.data->receiptAmount, page0.data->receiptAmount);
            for (const ReceiptPaymentItem& item : reply.data->receiptPaymentList)
                (item.type == kReceipt ? receipts : payments) += item.amount;
            seen += int(reply.data->receiptPaymentList.size());
            if (reply.data->receiptPaymentList.size() < 40)
                break;
        }
        // More than one page was read, so the comparison of sums below really covers the paging.
        QVERIFY(seen > 40);
        QCOMPARE(receipts, page0.data->receiptAmount);
        QCOMPARE(payments, page0.data->paymentAmount);
        // Newest first; the last day is counted whole.
        QVERIFY(page0.data->receiptPaymentList.constFirst().date.startsWith(
            QDate::currentDate().toString(Qt::ISODate)));

        // The loop left the query on its last page, so it is set back before the type is narrowed.
        query.page = 0;
        query.type = kPayment;
        const auto paymentsOnly = test::await(repo->getAllTransactions(query));
        // The list must not be empty, or the loop below would pass without checking one voucher.
        QVERIFY(paymentsOnly.data && !paymentsOnly.data->receiptPaymentList.isEmpty());
        for (const ReceiptPaymentItem& item : paymentsOnly.data->receiptPaymentList)
            QCOMPARE(item.type, kPayment);
    }

    void aVoucherWrittenReadsBackAndGoes() {
        // The shop may already hold receipts for today, so the test compares with this starting
        // total instead of a fixed number.
        const double before = test::await(repo->getAllTransactions(today())).data->receiptAmount;
        CreateReceiptPaymentModel voucher;
        voucher.comId = 2001;
        voucher.type = kReceipt;
        voucher.amount = 123456;
        voucher.note = QStringLiteral("Thu thử");
        // The last minute of the day: the voucher is found only if the range ends with the whole
        // day and not at 00:00.
        voucher.date =
            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:00");
        const auto created = test::await(repo->createReceiptPayment(voucher));
        QVERIFY(created.status);
        QVERIFY(!created.reason.isEmpty());
        ReceiptPaymentRequest search = today();
        // Written in lower case while the note begins with a capital, so the search has to ignore
        // case.
        search.keyword = QStringLiteral("thu thử");
        auto found = test::await(repo->getAllTransactions(search));
        QVERIFY(found.data);
        QCOMPARE(found.data->receiptPaymentList.size(), 1);
        const ReceiptPaymentItem item = found.data->receiptPaymentList.constFirst();
        QCOMPARE(test::await(repo->getAllTransactions(today())).data->receiptAmount, before + 123456);

        ReceiptPaymentByIdRequest byId;
        byId.comId = 2001;
        byId.type = kReceipt;
        byId.id = item.id;
        // The whole stored voucher is fetched and sent back with just the amount changed, so its
        // other fields go through the update as they were.
        auto stored = test::await(repo->getReceiptPaymentById(byId)).data;
        QVERIFY(stored);
        stored->amount = 200000;
        QVERIFY(test::await(repo->updateReceiptPayment(*stored)).status);
        QCOMPARE(test::await(repo->getReceiptPaymentById(byId)).data->amount, std::optional<double>(200000));

        ReceiptPaymentRequest remove;
        remove.comId = 2001;
        remove.id = item.id;
        remove.type = kReceipt;
        remove.no = item.no;
        QVERIFY(test::await(repo->deleteReceiptPayment(remove)).status);
        // Reading a deleted voucher is refused through the reply's status.
        QVERIFY(!test::await(repo->getReceiptPaymentById(byId)).status);
        // Back to the starting total. The voucher stood at 200,000 when deleted, so taking off the
        // first 123,456 would not give this value.
        QCOMPARE(test::await(repo->getAllTransactions(today())).data->receiptAmount, before);
    }

    void businessTypesAreAddedAndRenamedThroughMultipartForms() {
        GetListBusinessTypeModel query;
        query.comId = 2001;
        query.type = kPayment;
        // The shop starts with five payment types, the base for the count of six further down.
        QCOMPARE(test::await(repo->getAllBusinessType(query)).data.size(), 5);
        CreateBusinessTypeRequest add;
        add.comId = 2001;
        add.type = kPayment;
        add.name = QStringLiteral("Phí ngân hàng");
        const auto added = test::await(repo->createBusinessType(add));
        QVERIFY(added.status);
        QVERIFY(!added.message.isEmpty());
        // The same name again is refused with a message.
        const auto duplicate = test::await(repo->createBusinessType(add));
        QVERIFY(!duplicate.status);
        // This refusal explains itself in the message, while the next one leaves the message empty
        // and fills the reason. A caller has to look at both.
        QVERIFY(!duplicate.message.constFirst().message.isEmpty());
        // A name too long: an empty message and a reason.
        add.name = QString(60, u'x');
        const auto tooLong = test::await(repo->createBusinessType(add));
        QVERIFY(!tooLong.status);
        QVERIFY(tooLong.message.constFirst().message.isEmpty());
        QVERIFY(!tooLong.reason.isEmpty());

        const auto types = test::await(repo->getAllBusinessType(query)).data;
        // Five plus one: the two refused calls added nothing.
        QCOMPARE(types.size(), 6);
        EditBusinessTypeRequest rename;
        rename.comId = 2001;
        // The newest type comes last in the list, so this is the one just added.
        rename.id = types.constLast().id;
        rename.type = kPayment;
        rename.name = QStringLiteral("Phí chuyển khoản");
        QVERIFY(test::await(repo->editBusinessType(rename)).status);
        // Matches part of the new name and nothing in the old one, so the single hit proves that
        // the rename was stored.
        query.keyword = QStringLiteral("chuyển khoản");
        const auto renamed = test::await(repo->getAllBusinessType(query)).data;
        QCOMPARE(renamed.size(), 1);
        // The type was sent as a number but comes back as text.
        QCOMPARE(renamed.constFirst().type, std::optional<QString>(QStringLiteral("1")));
    }
};

// Needs no window, just an event loop for the replies. The include below brings in the moc output
// of the class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCashBookSampleShop)
#include "tst_cash_book_sample_shop.moc"
