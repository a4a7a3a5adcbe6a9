// Every request of order taking against a loopback server: method, path, query and body as sent,
// and what comes back when the server refuses, answers nothing readable, or is asked nothing.

#include "kmt_feat_bill/order/create_order/repository/online/create_order_repository.h"
#include "kmt_feat_bill/order/create_order/repository/online/order_api_url.h"

#include "kmt_core/utils/translate.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace kmt;
using namespace kmt::bill;
using kmt::test::FakeReply;

namespace {

// Exercises the order, voucher and topping repositories over real HTTP. Each test, and each row of
// a data-driven one, gets its own fixture and repositories from init(), so the server's request
// log starts empty. The tests look from two sides: some make a call and read what the server
// recorded, others script a reply with server.on before the call and check the decoded answer.
// Calls that should throw go through failureOf, which turns the exception into a comparable value.
// The repositories are built on pointers into the fixture, so they are torn down first.
struct Repositories {
    CreateOrderRepository order;
    CardVoucherRepository voucher;
    PickToppingRepository topping;
};

using Call = std::function<void(Repositories&)>;

// Runs a call that is expected to complete with an envelope.
template <typename T>
void run(QCoro::Task<T>&& task) {
    // The named parameter is an lvalue here, and a QCoro task can only be moved, hence the move.
    // The result is dropped because the rows that use this look only at the request.
    kmt::test::await(std::move(task));
}

// What a call threw, or none when it completed.
template <typename T>
QCoro::Task<std::optional<RequestError::Kind>> failureOf(QCoro::Task<T> task) {
    // Only RequestError is turned into a value. An exception of another type passes through to the
    // awaiting test.
    try {
        co_await std::move(task);
    } catch (const RequestError& e) {
        co_return e.kind();
    }
    co_return std::nullopt;
}

// The figures agree with each other: 2 x 27000 = 54000, which is both the total and the amount
// paid. savedBillComesBack compares a bill read back from JSON with this one, so a field added
// here must survive that round trip.
OrderModelBE sampleBill() {
    OrderModelBE bill;
    bill.id = 7001;
    bill.comId = 2001;
    bill.customerId = 602;
    bill.totalAmount = 54000;
    ProductBE line;
    line.productProductUnitId = 4101;
    line.productCode = QStringLiteral("CF01");
    line.quantity = 2;
    line.unitPrice = 27000;
    line.voucherProducts = QList<VoucherProductMB>{};
    PaymentBE payment;
    payment.paymentMethod = QStringLiteral("Tiền mặt");
    payment.amount = 54000;
    bill.payment = payment;
    bill.products = {line};
    return bill;
}

QJsonObject envelope(const QJsonValue& data) {
    return test::accepted(data);
}

} // namespace

// The "call" column stores its values through Qt's meta-type system. The macro has to stand at
// global scope, outside the unnamed namespace that holds the alias.
Q_DECLARE_METATYPE(Call)

class TestOrderRequests : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::test::AppFixture> m_app;
    // Declared after m_app, so that even without cleanup() the repositories would be destroyed
    // before the objects they were given pointers to.
    std::unique_ptr<Repositories> m_repos;

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void init() {
        m_app = std::make_unique<kmt::test::AppFixture>();
        BaseRequest* request = &m_app->request;
        BaseController* owner = &m_app->appController;
        // The braces follow the declaration order of the struct: order, voucher, topping.
        // make_unique cannot forward nested braced lists, hence the plain new.
        m_repos.reset(new Repositories{{request, owner}, {request, owner}, {request, owner}});
    }

    // The reverse of init(): the repositories go while the request object and the controller they
    // point to still exist.
    void cleanup() {
        m_repos.reset();
        m_app.reset();
    }

    // The rows run after this function has returned, so the lambdas capture their request models
    // by value; a capture by reference would dangle.
    void sendsWhatTheServerExpects_data() {
        QTest::addColumn<Call>("call");
        // Qt Test stores a bare string literal streamed into a row as a QString. Paths and queries
        // can therefore be plain literals, while method and body must be spelled out as QByteArray
        // to match their columns.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path"); // as sent, percent-encoded
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body");

        // The keyword loses its outer blanks and keeps the two inner ones: "  cà  phê " goes out
        // as c%C3%A0%20%20ph%C3%AA, with each non-ASCII letter as its UTF-8 bytes.
        ProductRequestList products;
        products.page = 1;
        products.size = 20;
        products.groupId = 301;
        products.sort = QStringLiteral("name");
        products.keyword = QStringLiteral("  cà  phê ");
        QTest::newRow("products")
            << Call([=](Repositories& r) { run(r.order.getProducts(products)); }) << QByteArray("GET")
            << OrderApiUrl::getProducts
            << "page=1&size=20&groupId=301&sort=name&keyword=c%C3%A0%20%20ph%C3%AA&isDefault=false"
            << QByteArray();
        // Shows how fields left alone are sent: the unset group appears as a bare "groupId"
        // without an equals sign, while empty texts keep theirs, as in "sort=".
        ProductRequestList specials;
        specials.isDefault = true;
        QTest::newRow("special lines, all groups")
            << Call([=](Repositories& r) { run(r.order.getProducts(specials)); }) << QByteArray("GET")
            << OrderApiUrl::getProducts << "page=0&size=20&groupId&sort=&keyword=&isDefault=true"
            << QByteArray();
        // The page size here defaults to 10, where the product list above defaults to 20.
        BaseRequestList groups;
        groups.keyword = QStringLiteral(" trà ");
        QTest::newRow("product groups")
            << Call([=](Repositories& r) { run(r.order.getProductGroups(groups)); }) << QByteArray("GET")
            << OrderApiUrl::getProductGroups << "page=0&size=10&sort=&keyword=tr%C3%A0" << QByteArray();
        QTest::newRow("all product groups")
            << Call([](Repositories& r) { run(r.order.getListAllProductGroup()); }) << QByteArray("GET")
            << OrderApiUrl::getAllProductGroups << QString() << QByteArray();
        // The trim covers a leading tab as well as blanks, and type=1 is sent although the request
        // never sets it.
        CustomerRequest customers;
        customers.keyword = QStringLiteral("\tAn Bình ");
        QTest::newRow("customers") << Call([=](Repositories& r) { run(r.order.getCustomers(customers)); })
                                   << QByteArray("GET") << OrderApiUrl::getCustomers
                                   << "page=0&size=10&sort=&keyword=An%20B%C3%ACnh&type=1" << QByteArray();
        QTest::newRow("customer by id")
            << Call([](Repositories& r) { run(r.order.getInfoCustomer(602)); }) << QByteArray("GET")
            << "/api/client/page/customer/by-id/602" << QString() << QByteArray();
        QTest::newRow("barcode") << Call([](Repositories& r) {
            run(r.order.getProductByBarcode("8930000000011"));
        }) << QByteArray("GET") << "/api/client/page/product/bill/find-by-barcode/8930000000011"
                                 << QString() << QByteArray();
        // A raw "/" would split the code into two segments, and a raw "?" or "#" would end the
        // path. Each is escaped, and so is the "%" itself, as %25, so that decoding gives back the
        // original.
        QTest::newRow("barcode of one segment")
            << Call([](Repositories& r) { run(r.order.getProductByBarcode("TD/45 #1?x=2&%")); })
            << QByteArray("GET")
            << "/api/client/page/product/bill/find-by-barcode/TD%2F45%20%231%3Fx%3D2%26%25" << QString()
            << QByteArray();
        // The flag picks the endpoint, not the id: this bill has id 7001 and still goes to the
        // create path when the flag is false. The expected body comes from the model's own
        // toJsonText, so these two rows do not pin down the JSON layout itself.
        const OrderModelBE bill = sampleBill();
        QTest::newRow("create, even with an id")
            << Call([=](Repositories& r) { run(r.order.createUpdateOrder(bill, false)); })
            << QByteArray("POST") << OrderApiUrl::createBill << QString() << bill.toJsonText();
        QTest::newRow("update") << Call([=](Repositories& r) { run(r.order.createUpdateOrder(bill, true)); })
                                << QByteArray("POST") << OrderApiUrl::updateBill << QString()
                                << bill.toJsonText();
        // From here the bodies are literal text compared byte for byte, so key order and the
        // absence of spaces are part of the check.
        VaildOrderModel check;
        check.customerId = 602;
        check.ids = {801, 803};
        QTest::newRow("voucher check")
            << Call([=](Repositories& r) { run(r.order.checkVaid(check)); }) << QByteArray("POST")
            << OrderApiUrl::checkValid << QString() << QByteArray(R"({"customerId":602,"ids":[801,803]})");
        // Fields that were not set are still sent, as explicit nulls, and statusServed goes out as
        // 2.
        ReservationRequest reservation;
        reservation.id = 55;
        reservation.comId = 2001;
        reservation.status = ReservationRequest::statusServed;
        QTest::newRow("reservation")
            << Call([=](Repositories& r) { run(r.order.updateReservation(reservation)); })
            << QByteArray("PUT") << OrderApiUrl::updateReservation << QString()
            << QByteArray(R"({"id":55,"comId":2001,"customerName":null,"customerPhone":null,)"
                          R"("orderDate":null,"orderTime":null,"status":2,)"
                          R"("arrivalTime":null,"peopleCount":null,"note":null})");
        VoucherRequest vouchers;
        vouchers.customerId = 602;
        vouchers.keyword = QStringLiteral(" GIAM 10 ");
        QTest::newRow("vouchers for a bill")
            << Call([=](Repositories& r) { run(r.voucher.getAllVoucher(vouchers)); }) << QByteArray("GET")
            << OrderApiUrl::getVouchersForBill << "customerId=602&keyword=GIAM%2010" << QByteArray();
        // One request model serves both lookups; only the path differs. "ids" comes before
        // "comId", an order that a QJsonObject, which sorts its keys, would not produce.
        ProductVoucherRequest ids;
        ids.ids = {4101, 4102};
        ids.comId = 2001;
        QTest::newRow("product units by ids")
            << Call([=](Repositories& r) { run(r.voucher.getProductByIds(ids)); }) << QByteArray("POST")
            << OrderApiUrl::getProductUnitsByIds << QString()
            << QByteArray(R"({"ids":[4101,4102],"comId":2001})");
        QTest::newRow("product groups by ids")
            << Call([=](Repositories& r) { run(r.voucher.getProductGroupByIds(ids)); }) << QByteArray("POST")
            << OrderApiUrl::getProductGroupsByIds << QString()
            << QByteArray(R"({"ids":[4101,4102],"comId":2001})");
        // The half in 50000.5 must survive, while the whole number 50 is written without a decimal
        // part.
        SavePointRequest points;
        points.comId = 2001;
        points.customerIds = {602};
        points.type = 1;
        points.amount = 50000.5;
        points.point = 50;
        QTest::newRow("point exchange")
            << Call([=](Repositories& r) { run(r.voucher.exchangePoint(points)); }) << QByteArray("POST")
            << OrderApiUrl::savePoint << QString()
            << QByteArray(R"({"comId":2001,"customerIds":[602],"type":1,"amount":50000.5,"point":50})");
        QTest::newRow("toppings") << Call([](Repositories& r) { run(r.topping.getProductTopping(401)); })
                                  << QByteArray("GET") << "/api/client/page/product/get-product-topping/401"
                                  << QString() << QByteArray();
    }

    void sendsWhatTheServerExpects() {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, body);
        call(*m_repos);
        // Exactly one request rules out a retry or a preliminary call, and guarantees that first()
        // below has an element to return.
        QCOMPARE(m_app->server.requests().size(), 1);
        const kmt::test::RecordedRequest& sent = m_app->server.requests().first();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.rawPath, path);
        QCOMPARE(sent.rawQuery, query);
        QCOMPARE(sent.body, body);
        // The path carries no more segments than it was given.
        QCOMPARE(sent.rawPath.count(u'/'), path.count(u'/'));
    }

    // The barcode arrives whole, as typed, as the last segment of the path.
    void barcodeReachesTheServerAsTyped() {
        // Adds a non-ASCII letter to the reserved characters, so UTF-8 encoding is covered too.
        const QString code = QStringLiteral("TD/45 #1?x=2&%é");
        run(m_repos->order.getProductByBarcode(code));
        const kmt::test::RecordedRequest& sent = m_app->server.requests().first();
        QCOMPARE(sent.path, OrderApiUrl::findByBarcode + u'/' + code);
        QVERIFY(sent.rawQuery.isEmpty());
        // Takes the text after the last raw slash. Had the code's own slash been sent unescaped,
        // this would yield only the part from "45" on.
        QCOMPARE(QUrl::fromPercentEncoding(sent.rawPath.section(u'/', -1).toLatin1()), code);
    }

    // Dots inside a code travel as they are.
    void dottedBarcode() {
        // Only a code that is exactly "." or ".." is held back, as the rows of the next test show;
        // dots within a longer code are ordinary characters.
        run(m_repos->order.getProductByBarcode(QStringLiteral("A..B.")));
        QCOMPARE(m_app->server.requests().first().rawPath,
                 OrderApiUrl::findByBarcode + QStringLiteral("/A..B."));
    }

    void emptyBarcodeSendsNothing_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("  \t");
        // As a whole path segment, "." or ".." is navigation in a URL: resolving it would drop the
        // segment or climb to the parent path, and so address another endpoint.
        QTest::newRow("this folder") << QStringLiteral(".");
        QTest::newRow("the folder above") << QStringLiteral("..");
    }

    // The call completes with a failed answer instead of throwing. Blank input gets the "empty"
    // text, while the dot codes get the "not found" text with the code filled in.
    void emptyBarcodeSendsNothing() {
        QFETCH(QString, code);
        const auto answer = kmt::test::await(m_repos->order.getProductByBarcode(code));
        QVERIFY(!answer.status);
        QVERIFY(!answer.data);
        QCOMPARE(answer.failureText(),
                 code.trimmed().isEmpty()
                     ? kmt::tr(QStringLiteral("order_barcodeEmpty"))
                     : kmt::tr(QStringLiteral("order_barcodeNotFound"), {{QStringLiteral("code"), code}}));
        // Gives a request sent late the time to arrive; without the wait the emptiness check could
        // pass too early.
        QTest::qWait(50);
        QVERIFY(m_app->server.requests().isEmpty());
    }

    // An empty list, a missing "data" and a null "data" must all read as no voucher refused, with
    // the status still true.
    void voucherCheckAnswers_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("errors");
        QTest::newRow("empty list") << envelope(QJsonArray{}) << 0;
        QTest::newRow("no data") << QJsonObject{{"status", true}, {"message", QJsonArray{}}} << 0;
        QTest::newRow("null data") << envelope(QJsonValue::Null) << 0;
        QTest::newRow("one refused") << envelope(QJsonArray{QJsonObject{{"id", 803},
                                                                        {"name", "Hết hạn"},
                                                                        {"errorMessage", "Đã hết hạn"}}})
                                     << 1;
    }

    void voucherCheckAnswers() {
        QFETCH(QJsonObject, reply);
        QFETCH(int, errors);
        m_app->server.on("POST", OrderApiUrl::checkValid, FakeReply::json(200, reply));
        const auto answer = kmt::test::await(m_repos->order.checkVaid(VaildOrderModel{602, {801, 803}}));
        QVERIFY(answer.status);
        QCOMPARE(answer.data.size(), errors);
        // first() must not be called on an empty list, and three of the four rows expect one.
        if (errors)
            QCOMPARE(answer.data.first().errorMessage, QStringLiteral("Đã hết hạn"));
    }

    void savedBillComesBack() {
        OrderModelBE saved = sampleBill();
        // The bill that is sent has no such code, so the equality below holds only if the answer
        // is read from the server's reply and not echoed from the request.
        saved.code = QStringLiteral("HD007001");
        m_app->server.on("POST", OrderApiUrl::createBill, FakeReply::json(200, envelope(saved.toJson())));
        // The second argument is left out, which means create: the reply is registered on the
        // create path alone.
        const auto answer = kmt::test::await(m_repos->order.createUpdateOrder(sampleBill()));
        QVERIFY(answer.status);
        QCOMPARE(*answer.data, saved);
        QCOMPARE(m_app->server.requestsTo("POST", OrderApiUrl::createBill).size(), 1);
    }

    // A refusal is the answer: the caller sees the server's reason and messages.
    void refusalArrivesAsTheEnvelope() {
        const QJsonObject refusal =
            kmt::test::refused("Hoá đơn đã đóng", {kmt::test::message("E1", "Không sửa được")});
        // Status 400 with a readable envelope does not throw, unlike the 502 error page in
        // noAnswerIsARequestError. failureText() then prefers the detailed message to the general
        // reason.
        m_app->server.on("POST", OrderApiUrl::updateBill, FakeReply::json(400, refusal));
        const auto answer = kmt::test::await(m_repos->order.createUpdateOrder(sampleBill(), true));
        QVERIFY(!answer.status);
        QCOMPARE(answer.reason, QStringLiteral("Hoá đơn đã đóng"));
        QCOMPARE(answer.failureText(), QStringLiteral("Không sửa được"));
        QVERIFY(!answer.data);
    }

    // The kind depends on the status as well as the body: an unreadable 502 is HttpStatus, an
    // unreadable 200 is Decode. A well-formed envelope with one bad customer also fails the whole
    // call; the row is not skipped.
    void noAnswerIsARequestError_data() {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<RequestError::Kind>("kind");
        QTest::newRow("error page") << FakeReply::raw(502, "<html>Bad gateway</html>")
                                    << RequestError::Kind::HttpStatus;
        QTest::newRow("not JSON") << FakeReply::raw(200, "ok", "text/plain") << RequestError::Kind::Decode;
        QTest::newRow("a customer without id")
            << FakeReply::json(200, envelope(QJsonArray{QJsonObject{{"comId", 2001}, {"name", "An"}}}))
            << RequestError::Kind::Decode;
        QTest::newRow("a customer time that is no date")
            << FakeReply::json(
                   200, envelope(QJsonArray{QJsonObject{{"id", 1}, {"comId", 2001}, {"createTime", "x"}}}))
            << RequestError::Kind::Decode;
    }

    void noAnswerIsARequestError() {
        QFETCH(FakeReply, reply);
        QFETCH(RequestError::Kind, kind);
        m_app->server.on("GET", OrderApiUrl::getCustomers, reply);
        const auto failed = kmt::test::await(failureOf(m_repos->order.getCustomers(CustomerRequest{})));
        // QCOMPARE wants the same type on both sides, hence the explicit optional. An empty one
        // would mean that the call completed.
        QCOMPARE(failed, std::optional<RequestError::Kind>(kind));
    }

    // The product list holds the number 1 where an object belongs. The server accepted the request
    // with status 200, yet the call throws, so a Decode failure does not tell the caller that the
    // bill was not saved.
    void aBillThatDoesNotReadFailsTheCall() {
        m_app->server.on("POST", OrderApiUrl::createBill,
                         FakeReply::json(200, envelope(QJsonObject{{"id", 1}, {"products", QJsonArray{1}}})));
        const auto failed = kmt::test::await(failureOf(m_repos->order.createUpdateOrder(sampleBill())));
        QCOMPARE(failed, std::optional<RequestError::Kind>(RequestError::Kind::Decode));
    }
};

// Serves the "reply" column of noAnswerIsARequestError.
Q_DECLARE_METATYPE(kmt::test::FakeReply)

QTEST_GUILESS_MAIN(TestOrderRequests)
#include "tst_order_requests.moc"
