// A bill's life against the sample server, at the level of the order-taking requests: an order of
// three lines (one with toppings, a gift, a voucher) is sent as a new bill, read back, turned into
// an order and into a bill again with the same figures; then updated, completed and cancelled.

#include "kmt_feat_bill/order/create_order/repository/online/create_order_repository.h"
#include "kmt_feat_bill/order/create_order/repository/online/order_api_url.h"

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "sample_server/sample_server.h"
#include "support/await.h"
#include "support/test_env.h"

#include <QTest>

#include <algorithm>

#include <memory>

using namespace kmt;
using namespace kmt::bill;

namespace {

// The bill list's calls the flow needs to see what the server kept.
class BillCalls : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // Reads a bill back from the server by its id. The round trip needs this because the answer to
    // a save alone would not show what was stored. An id the server does not know comes back with
    // a false status, which the last check of completeAndCancel relies on.
    QCoro::Task<BaseResponsePos<OrderModelBE>> byId(qint64 id) {
        co_return co_await sendPos<OrderModelBE>(
            QStringLiteral("/api/client/page/bill/by-id/") + QString::number(id), RequestMethod::GET);
    }
    // Sends one of the bill actions (done, cancel, cancel completed), which differ only in path
    // and body. The answer's data stays a bare QJsonValue, as the tests look at its status alone
    // and then read the bill again. Path and body are taken by value, so the coroutine owns them
    // while it is suspended.
    QCoro::Task<BaseResponsePos<QJsonValue>> put(QString path, RequestMap body) {
        SendArgs args;
        args.jsonMap = std::move(body);
        co_return co_await sendPos<QJsonValue>(std::move(path), RequestMethod::PUT, std::move(args));
    }
};

// Builds an ordinary line whose figures follow from price and quantity at 8% tax. Coffee at 29,000
// x 2 gives amount and totalPreTax 58,000, vatAmount 4,640 and totalAmount 62,640, while
// totalAmountMax starts as the untaxed 58,000. Toppings are not counted here, so a caller that
// adds them has to raise totalAmountMax itself. The integer division gives 4101 and 4102 the same
// productId, 410.
OrderProductMB goodsLine(qint64 unitId, const QString& code, const QString& name, double price,
                         double quantity) {
    OrderProductMB line;
    line.productProductUnitId = unitId;
    line.productId = unitId / 10;
    line.productCode = code;
    line.productName = name;
    line.unit = QStringLiteral("Ly");
    line.unitId = 11;
    line.salePrice = price;
    line.quantity = quantity;
    line.amount = price * quantity;
    line.totalPreTax = line.amount;
    line.vatRate = 8;
    line.vatAmount = line.totalPreTax * 0.08;
    line.totalAmount = line.totalPreTax + line.vatAmount;
    line.totalAmountMax = line.amount;
    line.isSelected = true;
    line.processingArea = ProcessingAreaModel{1, QStringLiteral("Quầy pha chế")};
    return line;
}

// Builds one topping, its amount being price times quantity: 7,000 x 2 gives 14,000. The amount is
// not added to the line that holds the topping. Only the tax rate is set, the tax amount keeps its
// default.
ProductToppingMB topping(qint64 unitId, const QString& name, double price, double quantity) {
    ProductToppingMB t;
    t.productProductUnitId = unitId;
    t.productName = name;
    t.unitPrice = price;
    t.quantity = quantity;
    t.amount = price * quantity;
    t.totalPreTax = t.amount;
    t.vatRate = 8;
    t.isTopping = true;
    return t;
}

// Coffee x2 with two toppings, a peach tea, a gift of the promotion 802, and the voucher 801
// carried by the "SP1" line.
OrderModelMB sampleOrder() {
    OrderProductMB coffee = goodsLine(4101, "CF01", "Cà phê sữa đá", 29000, 2);
    coffee.haveTopping = true;
    coffee.toppings = {topping(4160, "Trân châu trắng", 7000, 2), topping(4162, "Thạch đào", 8000, 2)};
    // The line's 58,000 plus its toppings, 14,000 + 16,000, which makes 88,000. billRoundTrip
    // expects this very figure from the reopened order, so a change of price or quantity here must
    // be carried over there.
    coffee.totalAmountMax = 58000 + 30000;
    coffee.position = 1;
    OrderProductMB tea = goodsLine(4111, "TS01", "Trà đào cam sả", 45000, 1);
    tea.position = 2;
    OrderProductMB gift = goodsLine(4102, "CF02", "Bạc xỉu", 32000, 1);
    gift.feature = LineFeature::gift;
    gift.isPromotion = true;
    // The gift costs nothing but keeps its quantity of 1 and its sale price of 32,000, so it still
    // counts among the order's items. The amounts goodsLine worked out must be cleared after the
    // call, or the lines would no longer add up to the order's 133,000.
    gift.amount = gift.totalPreTax = gift.vatAmount = gift.totalAmount = gift.totalAmountMax = 0;
    gift.voucherId = 802;
    gift.position = 3;
    // The discount travels as a line of its own. Its quantity is 0, so it adds nothing to the
    // order's item count, and its 10,000 has to equal both the order's discountAmount and the
    // value of voucher 801, to which voucherId ties it.
    OrderProductMB voucher;
    voucher.productProductUnitId = 9001;
    voucher.productCode = QStringLiteral("SP1");
    voucher.productName = QStringLiteral("Khuyến mãi");
    voucher.feature = LineFeature::discount;
    voucher.isDefault = true;
    voucher.quantity = 0;
    voucher.amount = voucher.totalPreTax = 10000;
    voucher.vatRate = 8;
    voucher.voucherId = 801;
    voucher.position = 4;

    // The totals below are written out by hand and not summed from the lines, so a change to a
    // line means working them out again.
    OrderModelMB order;
    order.comId = 2001;
    order.customerId = 602;
    order.customerName = QStringLiteral("Trần Thị Bình");
    order.buyerName = QStringLiteral("Công ty TNHH Hoa Sen");
    order.deliveryType = 1;
    order.areaUnitId = 12;
    order.areaName = QStringLiteral("Tầng 1");
    order.areaUnitName = QStringLiteral("Bàn 4");
    order.description = QStringLiteral("Ít đá");
    order.billDate = QStringLiteral("2024-03-01 09:30:00");
    order.typeInv = 1;
    // Two coffees, one tea and the gift make 4; the voucher line counts 0.
    order.quantity = 4;
    // Coffee with toppings 88,000 plus tea 45,000 gives 133,000. Less the discount of 10,000 that
    // is 123,000 before tax, 8% of it is 9,840, and the total is 132,840.
    order.amount = 133000;
    order.discountAmount = 10000;
    order.totalPreTax = 123000;
    order.vatRate = 8;
    order.vatAmount = 9840;
    order.totalAmount = 132840;
    order.status = 1;
    order.vatRateVoucher = 8;
    // The order of the list matters: billRoundTrip looks for the coffee at index 0 and the gift at
    // index 2, and the position fields count 1 to 4 in the same order.
    order.products = QList<OrderProductMB>{coffee, tea, gift, voucher};
    Voucher v801;
    v801.id = 801;
    v801.code = QStringLiteral("GIAM10K");
    v801.type = 300;
    v801.voucherValue = 10000;
    Voucher v802;
    v802.id = 802;
    v802.code = QStringLiteral("TANGBACXIU");
    v802.type = 102;
    // The ids repeat the voucherId of the discount line (801) and of the gift line (802), so both
    // the lines and the voucher list name the same promotions.
    order.vouchers = {v801, v802};
    PaymentMB payment;
    payment.paymentMethod = QStringLiteral("Tiền mặt");
    payment.amount = 150000;
    // The customer hands over 150,000 for a bill of 132,840, so 17,160 goes back.
    payment.refund = 150000 - 132840;
    order.payment = payment;
    return order;
}

// The bill the save flow sends for an order.
OrderModelBE billOf(const OrderModelMB& order) {
    // Copies field by field, so a field added to the order takes part in the round trip only once
    // it is copied here too. The id is carried along, which a reopened order has and a fresh
    // sampleOrder does not. The code is not copied, and figures() leaves it out of the comparison.
    OrderModelBE bill;
    bill.id = order.id;
    bill.code2 = order.code2;
    bill.comId = order.comId;
    bill.status = order.status;
    bill.customerId = order.customerId;
    bill.customerName = order.customerName;
    bill.buyerName = order.buyerName;
    bill.deliveryType = order.deliveryType;
    bill.quantity = order.quantity;
    bill.amount = order.amount;
    bill.discountAmount = order.discountAmount;
    bill.totalPreTax = order.totalPreTax;
    bill.vatRate = order.vatRate;
    bill.vatAmount = order.vatAmount;
    bill.totalAmount = order.totalAmount;
    bill.areaUnitId = order.areaUnitId;
    bill.areaName = order.areaName;
    bill.areaUnitName = order.areaUnitName;
    bill.reservationId = order.reservationId;
    bill.typeInv = order.typeInv;
    bill.description = order.description;
    bill.billDate = order.billDate;
    // An order without a payment gives a bill without one, not a bill with an empty payment.
    if (order.payment)
        bill.payment = mapToOrderPaymentRequest(*order.payment);
    for (const OrderProductMB& line : order.lines())
        bill.products.append(mapToOrderProductRequest(line));
    bill.vouchers = order.vouchers;
    return bill;
}

// The figures of a bill that must survive the trip, as JSON without the server's own keys.
QJsonObject figures(const OrderModelBE& bill) {
    // The keys dropped here are given by the server when it saves, so a bill just built and the
    // same bill read back would differ in them although their figures agree.
    QJsonObject out = bill.toJson();
    for (const char* key : {"id", "code", "creatorId", "creatorName", "createTime"})
        out.remove(QLatin1StringView(key));
    // QJsonObject hands out copies of its values, so the cleaned lines are gathered in a new array
    // and put back below. Only a line's own keys are dropped; what is nested in it is compared as
    // it stands.
    QJsonArray lines;
    for (const QJsonValue& v : out.value(u"products").toArray()) {
        QJsonObject line = v.toObject();
        // What the kitchen was told of a line is the server's own record of its saves.
        for (const char* key : {"id", "notifiedQuantity", "canceledQuantity"})
            line.remove(QLatin1StringView(key));
        lines.append(line);
    }
    out.insert(u"products", lines);
    // A bill without a payment yields an empty object here, so a missing payment and a null one
    // compare as equal.
    QJsonObject payment = out.value(u"payment").toObject();
    for (const char* key : {"createTime", "billId"})
        payment.remove(QLatin1StringView(key));
    out.insert(u"payment", payment);
    return out;
}

} // namespace

// Runs the order-taking repositories over HTTP against a sample server started in the same
// process. Server, request and repositories are built once in initTestCase and shared by the test
// slots, so what one slot saves or spends is still there for the next. The slots that work on
// bills therefore create their own and follow them by the id the server returns.
class TestE2eBillRoundTrip : public QObject {
    Q_OBJECT

    sample::SampleServer m_server;
    // Held by pointer because it can be built only after the server has started and its port is
    // known. The request keeps a raw pointer to it and to the log pool, so both are declared
    // before the request and are destroyed after it.
    std::unique_ptr<EnvSwitcher> m_env;
    httplog::LogPoolManager m_logPool;
    std::unique_ptr<BaseRequest> m_request;
    std::unique_ptr<BaseController> m_controller;
    std::unique_ptr<CreateOrderRepository> m_orders;
    std::unique_ptr<BillCalls> m_bills;

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // The port is known only from this call, and 0 means the server did not start. A failed
        // check here makes Qt Test skip the test slots instead of letting them run into null
        // repositories.
        const quint16 port = m_server.start();
        QVERIFY(port != 0);
        EnvSwitcher::Addresses addresses;
        addresses.production = QStringLiteral("http://127.0.0.1:%1").arg(port);
        m_env = std::make_unique<EnvSwitcher>(addresses);
        m_request = std::make_unique<BaseRequest>(m_env.get(), &m_logPool);
        m_request->setDefaultOptions({5000, 5000});
        const QString token = m_server.issueToken(m_server.sampleUserName());
        // The lambda keeps its own copy of the token, since it is called for requests long after
        // this function has returned.
        m_request->setTokenProvider([token] { return token; });
        m_controller = std::make_unique<BaseController>(m_request.get());
        m_orders = std::make_unique<CreateOrderRepository>(m_request.get(), m_controller.get());
        m_bills = std::make_unique<BillCalls>(m_request.get(), m_controller.get());
    }

    // Taken down in the reverse order of building: the repositories hold raw pointers to the
    // controller and the request, and the controller holds one to the request.
    void cleanupTestCase() {
        m_bills.reset();
        m_orders.reset();
        m_controller.reset();
        m_request.reset();
    }

    void catalogueAnswers() {
        ProductRequestList specials;
        specials.isDefault = true;
        const auto lines = kmt::test::await(m_orders->getProducts(specials));
        QVERIFY(lines.status);
        QStringList codes;
        for (const OrderProductMB& p : lines.data)
            codes << p.productCode;
        // Compares the order of the codes as well as the codes themselves.
        QCOMPARE(codes, (QStringList{"SP1", "SPCK", "SPGC"}));
        // A barcode holding "/", "#", "?" and a blank is found as one code.
        const auto byCode = kmt::test::await(m_orders->getProductByBarcode(QStringLiteral("TD/45 #1?")));
        QVERIFY(byCode.status);
        // The code of a conversion unit ("Lốc" of still water) finds that unit's row.
        QCOMPARE(byCode.data->productCode, QStringLiteral("DU01"));
        QCOMPARE(byCode.data->productProductUnitId, qint64(4156));
        // "TD" is only the beginning of the barcode found above. A lookup must match the whole
        // code, so this one has to fail.
        const auto unknown = kmt::test::await(m_orders->getProductByBarcode(QStringLiteral("TD")));
        QVERIFY(!unknown.status);
        const auto customer = kmt::test::await(m_orders->getInfoCustomer(602));
        QCOMPARE(customer.data->cardInformation->cardName, QStringLiteral("Thẻ bạc"));
        // The answer lists the vouchers that can no longer be used, so an empty list means that
        // the order may keep them all. With 801 and 803 sent below, only 803 comes back.
        const auto valid = kmt::test::await(m_orders->checkVaid(VaildOrderModel{602, {801, 802}}));
        QVERIFY(valid.status);
        QVERIFY(valid.data.isEmpty());
        const auto expired = kmt::test::await(m_orders->checkVaid(VaildOrderModel{602, {801, 803}}));
        QCOMPARE(expired.data.size(), 1);
        QCOMPARE(expired.data.first().id, qint64(803));

        // The pickers' calls read what the sample shop holds.
        CardVoucherRepository cards(m_request.get(), m_controller.get());
        VoucherRequest forBill;
        forBill.customerId = 602;
        const auto running = kmt::test::await(cards.getAllVoucher(forBill));
        // The two running vouchers of the bill, and the six programmes offered to KH2.
        QCOMPARE(running.data.size(), 8);
        ProductVoucherRequest groupIds;
        groupIds.ids = {301};
        groupIds.comId = 2001;
        const auto group = kmt::test::await(cards.getProductGroupByIds(groupIds));
        QCOMPARE(group.data.size(), 1);
        QCOMPARE(group.data.first().products.size(), 11); // ten products, one also by the pack
        ProductVoucherRequest unitIds;
        unitIds.ids = {4102};
        QCOMPARE(kmt::test::await(cards.getProductByIds(unitIds)).data.first().productCode,
                 QStringLiteral("CF02"));
        SavePointRequest points;
        points.comId = 2001;
        points.customerIds = {602};
        points.type = 3; // the order page's exchange of points for money
        points.point = 50;
        QVERIFY(kmt::test::await(cards.exchangePoint(points)).status);
        // The customer is read again after the exchange, so 200 is the balance with the 50 points
        // already dealt with. The server keeps its state for the whole run, so another exchange
        // for customer 602 before this line could change the figure.
        QCOMPARE(kmt::test::await(m_orders->getInfoCustomer(602)).data->pointBalance, qint64(200));
        PickToppingRepository toppings(m_request.get(), m_controller.get());
        // Bubble milk tea: the group "Thêm" (four toppings) and "Chọn trân châu" (two).
        const auto groups = kmt::test::await(toppings.getProductTopping(412));
        QCOMPARE(groups.data.size(), 2);
        QCOMPARE(groups.data.first().products.size(), 4);
        QCOMPARE(groups.data.last().products.size(), 2);
        QCOMPARE(*groups.data.first().products.first().unitPrice, 7000.0);
        const auto all = kmt::test::await(m_orders->getListAllProductGroup());
        QVERIFY(all.status);
        QVERIFY(!all.data.isEmpty());
        CustomerRequest walkIn;
        // The blanks around the keyword are deliberate: the search has to find the customer in
        // spite of them.
        walkIn.keyword = QStringLiteral(" KH1 ");
        const auto found = kmt::test::await(m_orders->getCustomers(walkIn));
        // The sample shop's codes run to KH200: the walk-in is among those the text matches.
        QVERIFY(!found.data.isEmpty());
        QVERIFY(std::any_of(found.data.cbegin(), found.data.cend(), [](const CustomerResponse& c) {
            return c.code == CustomerResponse::walkInCode;
        }));
    }

    // Checks two trips of the same bill. First the bill is sent, read back and compared; then the
    // stored bill is turned into an order, that order into a bill, and the result is compared with
    // what was first sent. A figure lost in either mapping shows up in the second comparison even
    // if the server kept it.
    void billRoundTrip() {
        const OrderModelMB order = sampleOrder();
        const OrderModelBE sent = billOf(order);

        // Called without the second argument, this creates a bill; completeAndCancel passes true
        // to update one. The id, the code and the creation time checked below come from the
        // server, as the bill sent has none of them set.
        const auto created = kmt::test::await(m_orders->createUpdateOrder(sent));
        QVERIFY(created.status);
        QVERIFY(created.data->id);
        const qint64 id = *created.data->id;
        QVERIFY(!created.data->code.isEmpty());
        QVERIFY(created.data->createTime);

        const auto read = kmt::test::await(m_bills->byId(id));
        QVERIFY(read.status);
        const OrderModelBE stored = *read.data;
        QCOMPARE(stored.code, created.data->code);
        QCOMPARE(stored.createTime, created.data->createTime);
        QCOMPARE(figures(stored), figures(sent));

        // Into an order and back: the same figures.
        const OrderModelMB reopened = stored.mapToOrderModelMB();
        // These single checks come before the comparison of the whole bill so that a failure names
        // the figure that went wrong. They also look at the order itself, which the later
        // comparison sees only after it has been mapped back into a bill.
        QCOMPARE(reopened.totalAmount, order.totalAmount);
        QCOMPARE(reopened.totalPreTax, order.totalPreTax);
        QCOMPARE(reopened.vatAmount, order.vatAmount);
        QCOMPARE(reopened.discountAmount, order.discountAmount);
        QCOMPARE(reopened.vatRateVoucher, order.vatRateVoucher);
        QCOMPARE(reopened.lines().size(), 4);
        QCOMPARE(reopened.lines()[0].toppings, order.lines()[0].toppings);
        QCOMPARE(reopened.lines()[0].totalAmountMax, 88000.0);
        QCOMPARE(reopened.lines()[2].feature, LineFeature::gift);
        QCOMPARE(*reopened.lines()[2].voucherId, qint64(802));
        QCOMPARE(reopened.payment->refund, order.payment->refund);
        OrderModelBE again = billOf(reopened);
        QCOMPARE(figures(again), figures(sent));
    }

    // Follows a bill through its states as the server reports them: 0 while open, 1 once
    // completed, 2 once cancelled. The steps build on one another: the refusals hold only because
    // the bill was completed just before, and the cancelling of a completed bill ends the first
    // bill's life, so a second one is made for the direct cancel.
    void completeAndCancel() {
        OrderModelBE unpaid = billOf(sampleOrder());
        unpaid.status = 0;
        unpaid.payment.reset();
        const OrderModelBE created = *kmt::test::await(m_orders->createUpdateOrder(unpaid)).data;
        const qint64 id = *created.id;

        // An open bill is updated; the server keeps its code and creation time.
        OrderModelBE open = created;
        // The bill edited is a copy of the server's answer, not of the one sent, so it carries the
        // id that tells the server which bill to update.
        open.description = QStringLiteral("Ít đá, thêm đường");
        const auto updated = kmt::test::await(m_orders->createUpdateOrder(open, true));
        QVERIFY(updated.status);
        // Read again by id, so the checks see what was stored and not merely what the update
        // answered.
        const OrderModelBE afterUpdate = *kmt::test::await(m_bills->byId(id)).data;
        QCOMPARE(afterUpdate.description, QStringLiteral("Ít đá, thêm đường"));
        QCOMPARE(afterUpdate.code, created.code);
        QCOMPARE(afterUpdate.createTime, created.createTime);
        QCOMPARE(afterUpdate.products.size(), 4);

        // The amount equals the bill's total of 132,840, so neither change nor debt is left. The
        // bill was created without a payment, so the method and amount read back below can only
        // come from this request.
        const RequestMap done{{"billId", id},
                              {"billCode", created.code},
                              {"paymentMethod", "Chuyển khoản"},
                              {"paymentTime", "2024-03-01 10:00:00"},
                              {"amount", 132840},
                              {"cardAmount", 0},
                              {"refund", 0},
                              {"debt", 0}};
        QVERIFY(
            kmt::test::await(m_bills->put(QStringLiteral("/api/client/page/bill/done-by-id"), done)).status);
        const OrderModelBE completed = *kmt::test::await(m_bills->byId(id)).data;
        QCOMPARE(completed.status, 1);
        QCOMPARE(completed.payment->paymentMethod, QStringLiteral("Chuyển khoản"));
        QCOMPARE(completed.payment->amount, 132840.0);

        // A completed bill is no longer edited or cancelled as an open one.
        QVERIFY(!kmt::test::await(m_orders->createUpdateOrder(completed, true)).status);
        const RequestMap cancel{{"billId", id}, {"comId", 0}, {"billCode", created.code}};
        QVERIFY(!kmt::test::await(m_bills->put(QStringLiteral("/api/client/page/bill/cancel-by-id"), cancel))
                     .status);
        // A completed bill is cancelled through a path of its own, and the request names a payment
        // method where the open bill's cancel sends a code. The same bill has just been refused by
        // the plain cancel, which shows that the path makes the difference.
        const RequestMap cancelCompleted{{"billId", id}, {"comId", 0}, {"paymentMethod", "Chuyển khoản"}};
        QVERIFY(kmt::test::await(m_bills->put(QStringLiteral("/api/client/page/bill/complete/cancel-by-id"),
                                              cancelCompleted))
                    .status);
        QCOMPARE(kmt::test::await(m_bills->byId(id)).data->status, 2);

        // An open bill is cancelled directly.
        const qint64 other = *kmt::test::await(m_orders->createUpdateOrder(unpaid)).data->id;
        // The unpaid bill was never given an id, as the changes above were made on copies, so
        // sending it again made a second open bill. The first one is already at status 2 and could
        // not show a direct cancel.
        const RequestMap cancelOther{{"billId", other}, {"comId", 0}, {"billCode", QString()}};
        QVERIFY(
            kmt::test::await(m_bills->put(QStringLiteral("/api/client/page/bill/cancel-by-id"), cancelOther))
                .status);
        QCOMPARE(kmt::test::await(m_bills->byId(other)).data->status, 2);
        // An id that belongs to no bill must give a failed answer, not an empty bill with a good
        // status.
        QVERIFY(!kmt::test::await(m_bills->byId(999999)).status);
    }
};

// Runs with a QCoreApplication: the requests need an event loop, but no window is opened.
QTEST_GUILESS_MAIN(TestE2eBillRoundTrip)
#include "tst_e2e_bill_round_trip.moc"
