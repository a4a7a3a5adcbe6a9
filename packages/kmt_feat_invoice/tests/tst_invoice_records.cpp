// The invoice records and calls: reading and writing an invoice (key order, the renamed key, what
// is never written), strict reading, the status labels and chip width, and what each call sends
// to a server on loopback (paths, query order, the bare status key, the publish array).

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/json.h"
#include "kmt_feat_invoice/invoice/model/invoice_models.h"
#include "kmt_feat_invoice/invoice/repository/invoice_repository.h"
#include "kmt_feat_invoice/invoice/util/invoice_tct_status.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::invoice;

namespace {

using OptInt = std::optional<int>;
using OptNo = std::optional<qint64>;

// The keys of a JSON object text in the order they are written.
QStringList keysInOrder(const QByteArray& text) {
    // The text is scanned by hand because QJsonObject keeps its keys sorted, so parsing it would
    // lose the written order that the test wants to compare.
    QStringList keys;
    // Counts open braces and brackets together. The outer object's own keys sit at depth 1; keys
    // of nested objects, also those inside arrays, sit deeper and are left out.
    int depth = 0;
    bool inString = false;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        // Inside a string, braces, brackets and colons are plain text and must not change the
        // depth, so this branch ends with its own continue.
        if (inString) {
            // Skips the escaped character along with the backslash, so that an escaped quote does
            // not end the string. Neither one goes into the collected text.
            if (c == '\\') {
                ++i;
                continue;
            }
            if (c == '"') {
                inString = false;
                // A key is a string followed by ':' at depth 1.
                qsizetype j = i + 1;
                // Looks ahead without moving i. In {"a":"b"} the string a is followed by a colon
                // and is kept as a key, while b is followed by a brace and is dropped as a value.
                while (j < text.size() && text.at(j) == ' ')
                    ++j;
                if (depth == 1 && j < text.size() && text.at(j) == ':')
                    keys.append(current);
            } else {
                // Takes one byte as one character, which is right for ASCII keys. A non-ASCII
                // value comes out as several characters here, but values are thrown away, so this
                // does not matter.
                current.append(QLatin1Char(c));
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            // Starts afresh at every opening quote, so the text of a value that was not kept
            // cannot run into the next key.
            current.clear();
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return keys;
}

} // namespace

// Qt Test calls the private slots by name: initTestCase once, then init and cleanup around every
// test function and every data row. A slot ending in _data fills the table for the slot of the
// same name, so the two names must change together.
class TestInvoiceRecords : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // Built with a pointer to the request inside app. Declared after app, it is also destroyed
    // before it if cleanup has not run.
    std::unique_ptr<BaseController> owner;

private Q_SLOTS:
    // The translations must be in place before theStatusLabel runs, since qtTrId returns the id
    // itself when no translation is found.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // A fresh fixture per data row means that the last request a test reads back from the server
    // was sent by that same row.
    void init() {
        app = std::make_unique<test::AppFixture>();
        owner = std::make_unique<BaseController>(&app->request);
    }
    void cleanup() {
        // The controller goes first because it was given the address of a request that app owns.
        owner.reset();
        app.reset();
    }

    // Only the id is given, so each check below pins what an absent key reads as: empty text,
    // zero, an empty list, or an optional without a value.
    void anInvoiceWithOnlyItsIdReadsDefaults() {
        const InvoiceResponse invoice = InvoiceResponse::fromJson(QJsonObject{{"id", 7}});
        QCOMPARE(invoice.id, qint64(7));
        QCOMPARE(invoice.customerName, QString());
        QCOMPARE(invoice.totalAmount, 0.0);
        QCOMPARE(invoice.vatRate, 0);
        // An absent number has to stay distinct from 0, because the status label differs: without
        // a verdict, number 0 is new while no number is not yet published.
        QVERIFY(!invoice.no);
        QVERIFY(!invoice.status);
        QVERIFY(!invoice.taxCheckStatus);
        QVERIFY(!invoice.createTime);
        QVERIFY(!invoice.updateTime);
        QVERIFY(invoice.invoiceProducts.isEmpty());
        // With no number, status or verdict read, the invoice still counts as selectable.
        QVERIFY(invoice.isSelectable());
    }

    // Reads an invoice, writes it, and reads the result again. The input mixes keys that are
    // written back with ones that are read but never written, such as amount and invoiceProducts.
    void aRoundTripRenamesRefIkeyAndDropsTheReadOnlyKeys() {
        const QJsonObject line{{"id", 1}, {"code", "SP001"}, {"name", "Cà phê"}, {"quantity", 2}};
        const QJsonObject in{{"id", 9},
                             {"refIkey", "REF-1"},
                             {"amount", 50000},
                             {"invoiceProducts", QJsonArray{line}},
                             {"no", 12},
                             {"taxCheckStatus", -1},
                             {"createTime", "2024-03-05T08:30:00"},
                             {"refund", 3},
                             {"haveDiscountVat", true}};
        const InvoiceResponse invoice = InvoiceResponse::fromJson(in);
        QCOMPARE(invoice.refIkey, QStringLiteral("REF-1"));
        QCOMPARE(invoice.amount, 50000.0);
        QCOMPARE(invoice.invoiceProducts.size(), 1);
        QCOMPARE(invoice.invoiceProducts.first().name, QStringLiteral("Cà phê"));

        const QByteArray text = invoice.toJsonText();
        // The exact keys and their exact order. Fields missing from the input, such as updater and
        // billId, are written all the same, while refund and haveDiscountVat are in the input but
        // not here. A new field in the written record has to be added at its right place in this
        // list.
        const QStringList expected = {"createTime",
                                      "updater",
                                      "updateTime",
                                      "id",
                                      "companyId",
                                      "billId",
                                      "customerId",
                                      "customerName",
                                      "customerAddress",
                                      "customerTaxCode",
                                      "taxCode",
                                      "idNumber",
                                      "customerPhone",
                                      "pattern",
                                      "no",
                                      "arisingDate",
                                      "publishDate",
                                      "paymentMethod",
                                      "exchangeRate",
                                      "currencyUnit",
                                      "discountAmount",
                                      "totalPreTax",
                                      "vatRate",
                                      "vatAmount",
                                      "totalAmount",
                                      "type",
                                      "status",
                                      "taxCheckStatus",
                                      "taxAuthorityCode",
                                      "taxErrorMessage",
                                      "ikey",
                                      "refikey",
                                      "extra",
                                      "userId",
                                      "updateUserId",
                                      "errorPublish",
                                      "billCode",
                                      "typeInv"};
        QCOMPARE(keysInOrder(text), expected);
        // The order was checked on the raw text above; from here only values and presence count,
        // so a parsed object will do.
        const QJsonObject written = QJsonDocument::fromJson(text).object();
        QCOMPARE(written.value("refikey").toString(), QStringLiteral("REF-1"));
        QVERIFY(!written.contains("refIkey"));
        QVERIFY(!written.contains("amount"));
        QVERIFY(!written.contains("invoiceProducts"));
        // This proves that the key is present with a null. For a missing key, value() gives an
        // undefined value, and isNull() is false for that.
        QVERIFY(written.value("status").isNull());
        QCOMPARE(written.value("no").toInteger(), qint64(12));
        // Written back under "refikey", the key is not read again: the server's key is "refIkey".
        QCOMPARE(InvoiceResponse::fromJson(written).refIkey, QString());
    }

    // Every row has a good id and one bad value, so the strict read is tested on one field at a
    // time. The kinds covered are text for a number, a fraction for a whole number, a number for
    // text, and a non-object in the list of lines.
    void aValueOfTheWrongKindFailsTheRead_data() {
        QTest::addColumn<QJsonObject>("json");
        QTest::newRow("a text for a number") << QJsonObject{{"id", 1}, {"totalAmount", "12000"}};
        QTest::newRow("a fraction for the number") << QJsonObject{{"id", 1}, {"no", 1.5}};
        QTest::newRow("a number for a text") << QJsonObject{{"id", 1}, {"customerName", 5}};
        QTest::newRow("a line that is no object")
            << QJsonObject{{"id", 1}, {"invoiceProducts", QJsonArray{3}}};
    }
    void aValueOfTheWrongKindFailsTheRead() {
        QFETCH(QJsonObject, json);
        // The read has to throw JsonError rather than fall back to a default, as it does for a key
        // that is absent.
        QVERIFY_THROWS_EXCEPTION(JsonError, InvoiceResponse::fromJson(json));
    }

    // The first two columns are the inputs, the last two the expected results. The status column
    // is the label's own status, which is 0 for the rows without a known verdict and equals the
    // verdict for 1, -1 and -2.
    void theStatusLabel_data() {
        QTest::addColumn<OptInt>("taxCheckStatus");
        QTest::addColumn<OptNo>("no");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("key");
        QTest::newRow("no verdict, numbered 0: new")
            << OptInt() << OptNo(0) << 0 << "invoice_invoiceStatusNewly";
        QTest::newRow("no verdict, no number: not published")
            << OptInt() << OptNo() << 0 << "invoice_invoiceStatusNotYetPublish";
        QTest::newRow("no verdict, numbered 17: not published")
            << OptInt() << OptNo(17) << 0 << "invoice_invoiceStatusNotYetPublish";
        // A verdict of 2 is none of 1, -1 and -2, so the invoice number decides: 5 is not 0, which
        // gives the not published label with status 0.
        QTest::newRow("an unknown verdict counts as none")
            << OptInt(2) << OptNo(5) << 0 << "invoice_invoiceStatusNotYetPublish";
        QTest::newRow("valid") << OptInt(1) << OptNo(3) << 1 << "invoice_invoiceStatusBillValid";
        QTest::newRow("under review") << OptInt(-1) << OptNo(3) << -1 << "invoice_invoiceStatusChecking";
        QTest::newRow("not valid") << OptInt(-2) << OptNo() << -2 << "invoice_invoiceStatusBillNotValid";
    }
    void theStatusLabel() {
        QFETCH(OptInt, taxCheckStatus);
        QFETCH(OptNo, no);
        QFETCH(int, status);
        QFETCH(QString, key);
        // The label and its key come from two functions given the same pair, and the checks below
        // hold them to the same answer.
        const InvoiceTCTStatus label = invoice_tct_status::getInvoiceTCTStatus(taxCheckStatus, no);
        QCOMPARE(label.status, status);
        QCOMPARE(invoice_tct_status::labelKeyOf(taxCheckStatus, no), key);
        // The title comes translated.
        QCOMPARE(label.title, qtTrId(key.toLatin1().constData()));
        // Without this check, a missing translation would pass the comparison above, because
        // qtTrId would return the key on both sides.
        QVERIFY(label.title != key);
    }

    void aChipIsFiftyWidePlusFivePerCharacter() {
        // Ten characters give 50 + 10 × 5 = 100.
        QCOMPARE(InvoiceStatus::widthFor(QStringLiteral("0123456789")), 100);
        QCOMPARE(InvoiceStatus::widthFor(QString()), 50);
    }

    // An unset status is sent as the bare key without an equals sign, whereas an empty name or
    // date keeps its equals sign. The other values are the defaults of InvoiceParams: page 0 and
    // size 10.
    void theListQuery_data() {
        QTest::addColumn<OptInt>("status");
        QTest::addColumn<QString>("rawQuery");
        QTest::newRow("every status: the bare key")
            << OptInt() << "taxCheckStatus&page=0&customerName=&fromDate=&toDate=&size=10";
        QTest::newRow("a status as a number")
            << OptInt(-2) << "taxCheckStatus=-2&page=0&customerName=&fromDate=&toDate=&size=10";
    }
    void theListQuery() {
        QFETCH(OptInt, status);
        QFETCH(QString, rawQuery);
        app->server.on("GET", InvoiceUrl::list, test::FakeReply::json(200, test::accepted(QJsonArray{})));
        InvoiceRepository repository(&app->request, owner.get());
        InvoiceParams params;
        params.taxCheckStatus = status;
        const auto reply = test::await(repository.getListInvoices(params));
        QVERIFY(reply.status);
        // Compared as raw text, because the order of the parameters and the difference between a
        // bare key and an empty value are what is being tested.
        QCOMPARE(app->server.requests().constLast().rawQuery, rawQuery);
    }

    void thePublishBodyIsAnArrayOfTwoKeysEach() {
        app->server.on("POST", InvoiceUrl::publish, test::FakeReply::json(200, test::accepted(true)));
        InvoiceRepository repository(&app->request, owner.get());
        InvoiceRequestPublish a;
        a.invoiceId = 5001;
        a.invoiceIKey = "IK5001";
        InvoiceRequestPublish b;
        b.invoiceId = 5002;
        b.invoiceIKey = "IK5002";
        const auto reply = test::await(repository.publishInvoice({a, b}));
        QVERIFY(reply.status);
        // The body is a bare array, in the order the invoices were passed. In sorted order
        // invoiceIKey would come before invoiceId, as a capital K precedes a small d, so an object
        // written by QJsonObject would not match these bytes.
        QCOMPARE(
            app->server.requests().constLast().body,
            QByteArray(
                R"([{"invoiceId":5001,"invoiceIKey":"IK5001"},{"invoiceId":5002,"invoiceIKey":"IK5002"}])"));
    }

    // The replies are registered before the calls, and each check on constLast() has to come
    // before the next call, which would become the last request in its place.
    void theOtherCalls() {
        app->server.on("GET", InvoiceUrl::urlGetInvoice(42),
                       test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 42}})));
        app->server.on("PUT", InvoiceUrl::urlEditInvoice(42),
                       test::FakeReply::json(200, test::accepted(true)));
        app->server.on("GET", InvoiceUrl::viewPdf, test::FakeReply::json(200, test::accepted("JVBERg==")));
        app->server.on("POST", InvoiceUrl::sendMail, test::FakeReply::json(200, test::accepted(true)));
        app->server.on("GET", InvoiceUrl::customers, test::FakeReply::json(200, test::accepted()));
        InvoiceRepository repository(&app->request, owner.get());

        const auto detail = test::await(repository.getInvoiceDetail(42));
        QVERIFY(detail.data);
        QCOMPARE(detail.data->id, qint64(42));

        InvoiceResponse invoice;
        invoice.id = 42;
        invoice.ikey = "IK42";
        invoice.arisingDate = "05/03/2024";
        invoice.totalAmount = 108000;
        // The edit request does send amount, unlike InvoiceResponse::toJsonText, which leaves it
        // out.
        invoice.amount = 100000;
        test::await(repository.editInvoice(InvoiceEditRequest::from(invoice)));
        // Fields that were never set still go out, with 0 or an empty text, and whole amounts are
        // written without a decimal point.
        QCOMPARE(app->server.requests().constLast().body,
                 QByteArray(R"({"id":42,"customerId":0,"arisingDate":"05/03/2024","paymentMethod":"",)"
                            R"("discountAmount":0,"totalPreTax":0,"vatRate":0,"vatAmount":0,)"
                            R"("totalAmount":108000,"amount":100000})"));

        test::await(repository.getInvoicePdf(invoice));
        QCOMPARE(app->server.requests().constLast().rawQuery, QStringLiteral("invoiceId=42&ikey=IK42"));

        // The addresses are passed as a list but travel as one text joined by commas, next to the
        // id and ikey taken from the invoice.
        test::await(repository.sendEmail(invoice, {"a@shop.vn", "b@shop.vn"}));
        const QJsonObject mail = app->server.requests().constLast().jsonBody();
        QCOMPARE(mail.value("emails").toString(), QStringLiteral("a@shop.vn,b@shop.vn"));
        QCOMPARE(mail.value("ikey").toString(), QStringLiteral("IK42"));
        QCOMPARE(mail.value("invoiceId").toInteger(), qint64(42));

        CustomerParam customers = buyerQuery();
        // The blanks around the keyword are trimmed before sending: "  An " arrives as keyword=An.
        // The type=1 in the expected query is not set here but comes with buyerQuery().
        customers.keyword = "  An ";
        const auto list = test::await(repository.getCustomers(customers));
        QVERIFY(list.status);
        QCOMPARE(app->server.requests().constLast().rawQuery,
                 QStringLiteral("page=0&size=10&sort=&keyword=An&type=1"));
    }
};

// Supplies main() and runs the slots. The moc output has to be included below it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestInvoiceRecords)
#include "tst_invoice_records.moc"
