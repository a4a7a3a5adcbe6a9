// The cash book's records and its eight calls, as they go out and come back, against a server on
// loopback: bodies and queries as golden text, the multipart forms, and the reading rules.

#include "kmt_core/base_repository/multipart_form.h"
#include "kmt_feat_receipt_payment/feat/models/receipt_payment_models.h"
#include "kmt_feat_receipt_payment/feat/repository/receipt_payment_repository.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::receipt_payment;

namespace {

// A new voucher as the form sends it: type, company, date, amount and note; nothing else.
CreateReceiptPaymentModel newVoucher() {
    // The fields not set here are the ones the create row expects as null. The values are repeated
    // in both golden bodies below, so a change to one of them has to be made there too. The amount
    // has to come out as plain digits, 1250000, with no decimal point or exponent.
    CreateReceiptPaymentModel v;
    v.type = kReceipt;
    v.comId = 2001;
    v.date = QStringLiteral("2024-02-15 10:20:00");
    v.amount = 1250000;
    v.note = QStringLiteral("Tiền thuê");
    return v;
}

// True when the list call ends as a decode failure.
QCoro::Task<bool> listDecodeFails(ReceiptPaymentRepository* repository) {
    // Only a RequestError of kind Decode gives true. A reply that reads well falls through to
    // false, as does a request that fails in another way, and an exception of another type passes
    // on to the caller. The caller must have set up the list route first, or the failure would not
    // be about decoding.
    try {
        ReceiptPaymentRequest query;
        co_await repository->getAllTransactions(query);
    } catch (const RequestError& e) {
        co_return e.kind() == RequestError::Kind::Decode;
    }
    co_return false;
}

} // namespace

// Each test function, and each data row of one, runs between its own init() and cleanup(). The
// server's record of requests therefore starts empty every time, which is what lets the tests
// count requests and take the first one as their own.
class TestReceiptPaymentRecords : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // Built from pointers into the fixture, so it must not outlive app. Members are destroyed in
    // reverse order, so declaring it after app keeps that true even without cleanup().
    std::unique_ptr<ReceiptPaymentRepository> repo;

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        app = std::make_unique<test::AppFixture>();
        repo = std::make_unique<ReceiptPaymentRepository>(&app->request, &app->appController);
        // The write routes get the same plain accepted reply for all tests, as those look mainly
        // at what was sent. The GET routes are set up in the tests themselves, since the data they
        // answer with differs.
        app->server.on("POST", ReceiptPaymentUrl::create, test::FakeReply::json(200, test::accepted()));
        app->server.on("PUT", ReceiptPaymentUrl::update, test::FakeReply::json(200, test::accepted()));
        app->server.on("PUT", ReceiptPaymentUrl::remove, test::FakeReply::json(200, test::accepted()));
        app->server.on("POST", ReceiptPaymentUrl::createBusinessType,
                       test::FakeReply::json(200, test::accepted()));
        app->server.on("PUT", ReceiptPaymentUrl::updateBusinessType,
                       test::FakeReply::json(200, test::accepted()));
    }
    void cleanup() {
        // The repository goes first because it was given addresses inside the fixture.
        repo.reset();
        app.reset();
    }

    void voucherBodiesGoOutInTheirKeyOrderWithNulls_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("expected");
        // An unset field is written as null under its key, not left out. The id key is the
        // exception: it is absent from this body even though the test sets an id.
        QTest::newRow("create: no id, the rest null")
            << false << QByteArray("POST")
            << QByteArray(R"({"comId":2001,"billId":null,"type":0,)"
                          R"("businessType":null,"businessTypeName":null,)"
                          R"("typeDesc":null,"date":"2024-02-15 10:20:00",)"
                          R"("customerName":null,"customerId":null,)"
                          R"("amount":1250000,"note":"Tiền thuê",)"
                          R"("rsInOutWardId":null,"no":null})");
        // Here id comes first and the billId key is missing altogether, not null. The fields still
        // unset, such as typeDesc, stay in as null.
        QTest::newRow("update: id, never billId")
            << true << QByteArray("PUT")
            << QByteArray(R"({"id":77,"comId":2001,"type":0,)"
                          R"("businessType":5,"businessTypeName":"Bán hàng",)"
                          R"("typeDesc":null,"date":"2024-02-15 10:20:00",)"
                          R"("customerName":null,"customerId":null,)"
                          R"("amount":1250000,"note":"Tiền thuê",)"
                          R"("rsInOutWardId":null,"no":"PT0077"})");
    }
    void voucherBodiesGoOutInTheirKeyOrderWithNulls() {
        QFETCH(bool, update);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, expected);
        CreateReceiptPaymentModel voucher = newVoucher();
        if (update) {
            voucher.id = 77;
            // Set on purpose, so that the golden body proves the key is dropped. Left unset, the
            // test could not tell a dropped value from one that was never there.
            voucher.billId = 9; // never sent by an update
            voucher.businessType = 5;
            voucher.businessTypeName = QStringLiteral("Bán hàng");
            voucher.no = QStringLiteral("PT0077");
            test::await(repo->updateReceiptPayment(voucher));
        } else {
            voucher.id = 77; // never sent by a create
            test::await(repo->createReceiptPayment(voucher));
        }
        // Checked before constFirst(), which must not be called on an empty list. A failed
        // QCOMPARE returns from the test function.
        QCOMPARE(app->server.requests().size(), 1);
        const test::RecordedRequest& sent = app->server.requests().constFirst();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.body, expected);
        QVERIFY(sent.header("Content-Type").startsWith("application/json"));
    }

    void deleteIsAPutWithAJsonBody() {
        ReceiptPaymentRequest request;
        request.comId = 2001;
        request.id = 77;
        request.type = kPayment;
        request.page = 3; // the list's fields stay out of the delete body
        const auto reply = test::await(repo->deleteReceiptPayment(request));
        QVERIFY(reply.status);
        QCOMPARE(app->server.requestsTo("PUT", ReceiptPaymentUrl::remove).size(), 1);
        // The number is not set above, yet its key goes out as null. The page set above must leave
        // no trace.
        QCOMPARE(app->server.requests().constFirst().body,
                 QByteArray(R"({"comId":2001,"id":77,"type":1,"no":null})"));
        // Guards the choice of verb: the removal must reach the server as a PUT alone.
        QVERIFY(app->server.requestsTo("DELETE", ReceiptPaymentUrl::remove).isEmpty());
    }

    void listQuerySendsNoneAsTheBareKey_data() {
        QTest::addColumn<std::optional<int>>("type");
        QTest::addColumn<std::optional<QString>>("keyword");
        QTest::addColumn<QString>("query");
        // Shared by the rows. The space in a date is sent as %20 and the colon as %3A, so
        // "2024-02-01 00:00" becomes 2024-02-01%2000%3A00.
        const QString range =
            QStringLiteral("comId=2001&fromDate=2024-02-01%2000%3A00&toDate=2024-02-29%2000%3A00");
        // Both optionals are empty, and each leaves its key without an equals sign:
        // "&type&keyword". The key is not dropped.
        QTest::newRow("all vouchers, before a search")
            << std::optional<int>() << std::optional<QString>()
            << range + QStringLiteral("&type&keyword&page=0&size=40");
        // A single space is a value like others: it is not trimmed and goes out as %20.
        QTest::newRow("payments, blank search as typed")
            << std::optional<int>(1) << std::optional<QString>(QStringLiteral(" "))
            << range + QStringLiteral("&type=1&keyword=%20&page=0&size=40");
        // The optional holds a value here, a null QString, so the key keeps its equals sign:
        // "keyword=". That is the difference from the first row, where there is no value at all.
        // Type 0 is likewise sent as "type=0" and not taken for unset.
        QTest::newRow("receipts, cleared search")
            << std::optional<int>(0) << std::optional<QString>(QString())
            << range + QStringLiteral("&type=0&keyword=&page=0&size=40");
    }
    void listQuerySendsNoneAsTheBareKey() {
        QFETCH(std::optional<int>, type);
        QFETCH(std::optional<QString>, keyword);
        QFETCH(QString, query);
        // An empty data object is enough, because the list reading fills in defaults for what is
        // absent.
        app->server.on("GET", ReceiptPaymentUrl::getAll,
                       test::FakeReply::json(200, test::accepted(QJsonObject{})));
        ReceiptPaymentRequest request;
        request.comId = 2001;
        request.fromDate = QStringLiteral("2024-02-01 00:00");
        request.toDate = QStringLiteral("2024-02-29 00:00");
        request.type = type;
        request.keyword = keyword;
        // The page is left alone and still goes out as "page=0", so it has a default and not an
        // empty value.
        request.size = 40;
        test::await(repo->getAllTransactions(request));
        QCOMPARE(app->server.requests().constFirst().rawQuery, query);
    }

    void byIdAndBusinessTypeQueriesKeepTheirOrder() {
        // The reply carries an id and nothing else, so this also shows that a voucher can be read
        // with its other fields absent.
        app->server.on("GET", ReceiptPaymentUrl::byId,
                       test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 7}})));
        app->server.on("GET", ReceiptPaymentUrl::businessTypes,
                       test::FakeReply::json(200, test::accepted(QJsonArray{})));
        ReceiptPaymentByIdRequest byId;
        byId.comId = 2001;
        byId.type = kPayment;
        byId.id = 7;
        const auto voucher = test::await(repo->getReceiptPaymentById(byId));
        QCOMPARE(voucher.data->id, std::optional<qint64>(7));
        GetListBusinessTypeModel types;
        types.comId = 2001;
        types.type = 0;
        test::await(repo->getAllBusinessType(types));
        // Requests are recorded in the order they were awaited: the voucher first, then the types.
        // The second query ends in the bare "keyword" because no keyword was set.
        QCOMPARE(app->server.requests().at(0).rawQuery, QStringLiteral("comId=2001&type=1&id=7"));
        QCOMPARE(app->server.requests().at(1).rawQuery, QStringLiteral("comId=2001&type=0&keyword"));
    }

    void businessTypeWritesAreMultipartForms_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<std::optional<qint64>>("comId");
        QTest::addColumn<QStringList>("fields");
        // The name has a space at each end and non-ASCII letters, to show that the form sends it
        // untrimmed and as UTF-8.
        QTest::newRow("create") << false << std::optional<qint64>(2001)
                                << QStringList{"comId=2001", "type=1", "name= Điện nước "};
        // A form leaves an unset field out entirely, where the JSON bodies write null and the
        // queries keep a bare key.
        QTest::newRow("create without a company")
            << false << std::optional<qint64>() << QStringList{"type=1", "name= Điện nước "};
        // The order differs from a create: name comes before type here, and after it there.
        QTest::newRow("rename") << true << std::optional<qint64>(2001)
                                << QStringList{"comId=2001", "id=12", "name= Điện nước ", "type=1"};
    }
    void businessTypeWritesAreMultipartForms() {
        QFETCH(bool, edit);
        QFETCH(std::optional<qint64>, comId);
        QFETCH(QStringList, fields);
        if (edit) {
            EditBusinessTypeRequest request;
            request.comId = comId;
            request.id = 12;
            request.name = QStringLiteral(" Điện nước ");
            request.type = kPayment;
            test::await(repo->editBusinessType(request));
        } else {
            CreateBusinessTypeRequest request;
            request.comId = comId;
            request.type = kPayment;
            request.name = QStringLiteral(" Điện nước ");
            test::await(repo->createBusinessType(request));
        }
        QCOMPARE(app->server.requests().size(), 1);
        const test::RecordedRequest& sent = app->server.requests().constFirst();
        QCOMPARE(sent.method, edit ? QByteArray("PUT") : QByteArray("POST"));
        const QByteArray contentType = sent.header("Content-Type");
        QVERIFY2(contentType.startsWith("multipart/form-data; boundary="), contentType.constData());
        QVERIFY(sent.header("Authorization").startsWith("Bearer"));
        // The boundary differs from one request to the next, so it is read back from the header.
        // The check above guarantees that the first equals sign is the one after "boundary".
        const QByteArray boundary = contentType.mid(contentType.indexOf('=') + 1);
        // Each field in order: its name and its text, the parts split on the boundary.
        QStringList got;
        // Splitting on "\n" leaves the "\r" at the end of each line. A field then takes its header
        // line, a blank line and its value, so the value sits two entries after the header. This
        // holds only for values without a line break.
        const QList<QByteArray> parts = sent.body.split('\n');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QByteArray line = parts.at(i).trimmed();
            if (!line.startsWith("Content-Disposition: form-data; name=\""))
                continue;
            // The prefix up to and including the opening quote is 38 characters long, and the
            // closing quote makes 39. For comId the line has 44 characters, so 44 - 39 = 5 are
            // taken from position 38.
            const QByteArray name = line.mid(38, line.size() - 39);
            // Taken from the untrimmed part, since trimming would also remove the spaces around
            // the name that the test is about. Past the end of the list, value() gives an empty
            // array instead of failing.
            QString value = QString::fromUtf8(parts.value(i + 2));
            value.chop(1); // the "\r" before the "\n"
            got.append(QString::fromUtf8(name) + u'=' + value);
        }
        QCOMPARE(got, fields);
        // The closing delimiter has two more dashes after the boundary and must be the last thing
        // in the body.
        QVERIFY(sent.body.endsWith("--" + boundary + "--\r\n"));
    }

    void multipartBodyAsGoldenText() {
        // One field for each kind of value: null is left out, 0 is kept, true and 2.5 become text,
        // and the array turns into one part per element under the same name. The parts keep the
        // order given here, which is not alphabetical.
        const MultipartForm form = MultipartForm::fromRequestMap(RequestMap({{"comId", QJsonValue::Null},
                                                                             {"type", 0},
                                                                             {"name", "Thu khác"},
                                                                             {"ok", true},
                                                                             {"rate", 2.5},
                                                                             {"ids", QJsonArray{7, 8}}}));
        QCOMPARE(MultipartForm::contentType("XYZ"), QByteArray("multipart/form-data; boundary=XYZ"));
        // The boundary is passed in by hand so that the whole body can be compared as fixed text.
        QCOMPARE(form.body("XYZ"),
                 QByteArray("--XYZ\r\nContent-Disposition: form-data; name=\"type\"\r\n\r\n0\r\n"
                            "--XYZ\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\n"
                            "Thu khác\r\n"
                            "--XYZ\r\nContent-Disposition: form-data; name=\"ok\"\r\n\r\ntrue\r\n"
                            "--XYZ\r\nContent-Disposition: form-data; name=\"rate\"\r\n\r\n2.5\r\n"
                            "--XYZ\r\nContent-Disposition: form-data; name=\"ids\"\r\n\r\n7\r\n"
                            "--XYZ\r\nContent-Disposition: form-data; name=\"ids\"\r\n\r\n8\r\n"
                            "--XYZ--\r\n"));
        // Two boundaries differ.
        QVERIFY(form.makeBoundary() != form.makeBoundary());
    }

    void listRepliesReadWithTheirDefaults_data() {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<int>("entries");
        QTest::addColumn<double>("receipts");
        QTest::addColumn<double>("payments");
        // The data object is there but holds none of the keys of interest, so the list must come
        // back empty and both totals as zero.
        QTest::newRow("no list, no totals") << QJsonObject{{"comId", 2001}} << 0 << 0.0 << 0.0;
        // The entry leaves out type, amount and businessTypeName, whose defaults are checked at
        // the end of the test. The total 120000.5 shows that a fraction survives the reading.
        QTest::newRow("totals, an entry without type or amount")
            << QJsonObject{{"receiptAmount", 500000},
                           {"paymentAmount", 120000.5},
                           {"receiptPaymentList",
                            QJsonArray{QJsonObject{{"id", 3}, {"date", "2024-02-15 09:00"}}}}}
            << 1 << 500000.0 << 120000.5;
    }
    void listRepliesReadWithTheirDefaults() {
        QFETCH(QJsonObject, data);
        QFETCH(int, entries);
        QFETCH(double, receipts);
        QFETCH(double, payments);
        app->server.on("GET", ReceiptPaymentUrl::getAll, test::FakeReply::json(200, test::accepted(data)));
        const auto reply = test::await(repo->getAllTransactions({}));
        // Must come before the lines below, which dereference data.
        QVERIFY(reply.data);
        QCOMPARE(reply.data->receiptPaymentList.size(), entries);
        QCOMPARE(reply.data->receiptAmount, receipts);
        QCOMPARE(reply.data->paymentAmount, payments);
        // The first row has an empty list, on which constFirst() must not be called.
        if (entries) {
            const ReceiptPaymentItem& item = reply.data->receiptPaymentList.constFirst();
            // A missing type reads as a receipt and a missing amount as 0, while a missing type
            // name stays unset instead of becoming an empty string.
            QCOMPARE(item.type, kReceipt);
            QCOMPARE(item.amount, 0.0);
            QCOMPARE(item.businessTypeName, std::optional<QString>());
        }
    }

    void aListEntryOfTheWrongKindFailsTheWholeRead() {
        // The amount is the text "5" and not a number. A missing amount would read as 0, but one
        // of the wrong kind is not converted, and a single such entry makes the call fail instead
        // of being skipped.
        app->server.on("GET", ReceiptPaymentUrl::getAll,
                       test::FakeReply::json(
                           200, test::accepted(QJsonObject{
                                    {"receiptPaymentList", QJsonArray{QJsonObject{{"amount", "5"}}}}})));
        QVERIFY(test::await(listDecodeFails(repo.get())));
    }

    void businessTypesReadTypeAsTextAndStartUnmarked() {
        // The reply claims isSelected is true, yet the model must start with false. The type is
        // the text "0" and is kept as text, unlike the numeric type of a voucher.
        const BusinessTypeModelResponse type = BusinessTypeModelResponse::fromJson(
            {{"id", 4}, {"businessTypeName", "Bán hàng"}, {"type", "0"}, {"isSelected", true}});
        QCOMPARE(type.type, std::optional<QString>(QStringLiteral("0")));
        QVERIFY(!type.isSelected);
        // Writing does include the mark, with the model's own value false, and puts null for the
        // keys the reply did not have.
        QCOMPARE(json::toText(type),
                 QByteArray(R"({"id":4,"comId":null,"businessTypeCode":null,)"
                            R"("businessTypeName":"Bán hàng","type":"0","isSelected":false})"));
        // The number 0 is not turned into the text "0". Called directly, fromJson throws
        // JsonError; through the repository a bad reply shows up as a RequestError of kind Decode.
        bool refused = false;
        try {
            BusinessTypeModelResponse::fromJson({{"type", 0}});
        } catch (const JsonError&) {
            refused = true;
        }
        QVERIFY(refused);
        // The mark is never read, so whatever the reply holds under its key does not matter.
        const BusinessTypeModelResponse marked = BusinessTypeModelResponse::fromJson(
            {{"id", 5}, {"businessTypeName", "Thu khác"}, {"isSelected", "yes"}});
        QCOMPARE(marked.id, std::optional<qint64>(5));
        QVERIFY(!marked.isSelected);
    }

    void formArgumentsRoundTrip() {
        ReceiptPaymentByIdRequest existing;
        existing.comId = 2001;
        existing.type = kPayment;
        existing.id = 42;
        // Goes through both conversions, so a key renamed in only one of toArgs() and fromArgs()
        // shows up here as a lost value.
        const auto back = ReceiptPaymentByIdRequest::fromArgs(existing.toArgs());
        QCOMPARE(back.comId, existing.comId);
        QCOMPARE(back.type, kPayment);
        QCOMPARE(back.id, existing.id);
        // With no id set, the way back must give an unset id and not 0, or a new voucher would
        // look like an existing one. The type is a payment since kReceipt is 0 and could hide a
        // value that got lost.
        ReceiptPaymentByIdRequest fresh;
        fresh.type = kPayment;
        const auto newOne = ReceiptPaymentByIdRequest::fromArgs(fresh.toArgs());
        QCOMPARE(newOne.id, std::optional<qint64>());
        QCOMPARE(newOne.type, kPayment);
    }
};

// Runs on a QCoreApplication, which gives the requests an event loop without needing a display.
QTEST_GUILESS_MAIN(TestReceiptPaymentRecords)
#include "tst_receipt_payment_records.moc"
