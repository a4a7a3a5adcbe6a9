// Between the shared order and the server bill: the bill read back into an order, its lines and
// payment both ways, and the special lines "SP1", "SPCK" and "SPGC".

#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"
#include "kmt_feat_bill/routes/route_page_order.h"

#include "bill_test_support.h"
#include "support/test_env.h"

#include <QTest>

using namespace kmt;
using namespace kmt::bill;

namespace {

// Builds one special line for the specialLines rows. preTax goes into both totalPreTax and amount,
// so an expected 7000 holds whichever of the two the mapping reads. quantity and unitPrice stay at
// their defaults.
ProductBE lineWithCode(const QString& code, double preTax, int vatRate) {
    ProductBE line;
    line.productCode = code;
    line.totalPreTax = preTax;
    line.amount = preTax;
    line.vatRate = vatRate;
    // Any code other than the note code gets the discount kind, so "SP1", "SPCK" and the
    // misspelled codes of the rows below share one feature. What tells them apart in the mapping
    // is the product code alone.
    line.feature = code == SpecialCode::vatNote ? LineFeature::vatNote : LineFeature::discount;
    line.isDefault = true;
    return line;
}

// An ordinary line to stand beside the special ones. It has a VAT rate of 8 and a pre-tax total of
// 29000, so a mapping that took the order values from the wrong line would show in the rows that
// expect nothing.
ProductBE goods() {
    ProductBE line;
    line.productCode = QStringLiteral("CF01");
    line.quantity = 1;
    line.unitPrice = 29000;
    line.totalPreTax = 29000;
    line.vatRate = 8;
    line.feature = LineFeature::product;
    return line;
}

} // namespace

// Qt Test runs initTestCase once before the other slots, and m_bill is only read after that: each
// test parses its own records from it or edits a copy, so the tests don't depend on their order. A
// slot ending in _data supplies the rows for the slot of the same name without the ending.
class TestBillMapping : public QObject {
    Q_OBJECT

    QJsonObject m_bill;

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        m_bill = test_data::readBillFixture(QStringLiteral("server_bill.json"));
    }

    // Two kinds of check are mixed on purpose of coverage: comparing with a field of bill proves
    // only that the mapping carries it, while a literal also ties the value to the fixture, so a
    // key lost in fromJson and left at its default on both sides is noticed.
    void billToOrder() {
        OrderModelBE bill = OrderModelBE::fromJson(m_bill);
        // Set by hand after parsing, so the QVERIFY on the order shows that the mapping copies
        // this flag from the record.
        bill.isReprint = true;
        const OrderModelMB order = bill.mapToOrderModelMB();
        QCOMPARE(order.id, bill.id);
        QCOMPARE(order.code, bill.code);
        QCOMPARE(order.code2, bill.code2);
        QCOMPARE(order.comId, bill.comId);
        QCOMPARE(order.areaUnitId, bill.areaUnitId);
        QCOMPARE(order.areaName, bill.areaName);
        QCOMPARE(order.areaUnitName, bill.areaUnitName);
        QCOMPARE(order.reservationId, bill.reservationId);
        QCOMPARE(order.customerId, bill.customerId);
        QCOMPARE(order.customerName, bill.customerName);
        QCOMPARE(order.taxAuthorityCode, bill.taxAuthorityCode);
        QCOMPARE(order.billDate, bill.billDate);
        QCOMPARE(order.deliveryType, bill.deliveryType);
        // The fixture's amounts agree with each other: 8 percent of 125000 is 10000, 125000 +
        // 10000 is 135000, and 150000 - 15000 gives the same 135000. Changing one of them in the
        // fixture means changing the others here.
        QCOMPARE(order.discountAmount, 15000.0);
        QCOMPARE(order.totalPreTax, 125000.0);
        QCOMPARE(order.vatRate, 8);
        QCOMPARE(order.vatAmount, 10000.0);
        QCOMPARE(order.amount, 150000.0);
        QCOMPARE(order.quantity, 4.0);
        QCOMPARE(order.totalAmount, 135000.0);
        QCOMPARE(order.status, 1);
        QCOMPARE(order.statusInvoice, 3);
        QCOMPARE(order.typeInv, 1);
        QCOMPARE(order.haveDiscountVat, bill.haveDiscountVat);
        QCOMPARE(order.discountVatRate, bill.discountVatRate);
        QCOMPARE(order.discountVatAmount, bill.discountVatAmount);
        QCOMPARE(order.vouchers, bill.vouchers);
        QCOMPARE(order.description, QStringLiteral("Ít đá"));
        QCOMPARE(order.buyerName, QStringLiteral("Công ty TNHH Hoa Sen"));
        QVERIFY(order.isReprint);
        // Every line, the special ones included, in order.
        QCOMPARE(order.lines().size(), bill.products.size());
        // The size check above must come first: a failed QCOMPARE leaves the function, so the
        // index stays within both lists.
        for (qsizetype i = 0; i < bill.products.size(); ++i)
            QCOMPARE(order.lines()[i].productCode, bill.products[i].productCode);
        // These three optionals are filled from special lines, as specialLines shows row by row,
        // so the fixture has to keep a voucher line with rate 8 and a discount line of 5000 with
        // rate 10.
        QCOMPARE(*order.vatRateVoucher, 8);
        QCOMPARE(*order.discountAmountOrder, 5000.0);
        QCOMPARE(*order.discountVatRateOrder, 10);
        // Not carried: the creator, the creation time and the product discount.
        QVERIFY(!order.createTime);
        QCOMPARE(order.productDiscountAmount, 0.0);
        QVERIFY(!order.userId);
        // The payment keeps its own id but drops the id of the bill it belongs to;
        // paymentsCarryBillIdZero checks the same rule in both directions.
        QCOMPARE(order.payment->billId, qint64(0));
        QCOMPARE(order.payment->id, bill.payment->id);
    }

    // A bill holding nothing but an id still maps. Code that uses the resulting order must test
    // payment before reading it, whereas products is there and merely empty.
    void billWithoutOptionalKeys() {
        const OrderModelMB order = OrderModelBE::fromJson({{"id", 5}}).mapToOrderModelMB();
        QCOMPARE(order.statusInvoice, 0);
        QCOMPARE(order.buyerName, QString());
        QVERIFY(!order.payment);
        QVERIFY(order.products);
        QVERIFY(order.products->isEmpty());
        QVERIFY(!order.haveDiscountVat);
        QVERIFY(!order.discountVatAmount);
    }

    void specialLines_data() {
        QTest::addColumn<QList<ProductBE>>("lines");
        QTest::addColumn<std::optional<int>>("vatRateVoucher");
        QTest::addColumn<std::optional<double>>("discountAmountOrder");
        QTest::addColumn<std::optional<int>>("discountVatRateOrder");
        // An empty optional means that no such line was found, which differs from a line found
        // with the value 0.
        const std::optional<int> noRate;
        const std::optional<double> noAmount;
        QTest::newRow("none") << QList<ProductBE>{goods()} << noRate << noAmount << noRate;
        QTest::newRow("voucher line") << QList<ProductBE>{goods(), lineWithCode("SP1", 10000, 8)}
                                      << std::optional<int>(8) << noAmount << noRate;
        // The special line stands before the goods here and after them in the row above, so its
        // position must not matter. Amount 7000 and rate 5 both come from the same line.
        QTest::newRow("discount line") << QList<ProductBE>{lineWithCode("SPCK", 7000, 5), goods()} << noRate
                                       << std::optional<double>(7000) << std::optional<int>(5);
        // The lines are neither summed nor overwritten by later ones: the result is 7000 with rate
        // 5, not 16000 and not 9000 with rate 10.
        QTest::newRow("first of two discount lines")
            << QList<ProductBE>{lineWithCode("SPCK", 7000, 5), lineWithCode("SPCK", 9000, 10)} << noRate
            << std::optional<double>(7000) << std::optional<int>(5);
        // The first line's rate is 0 and still wins. A search that took 0 for "not set" and went
        // on would return 10 and fail here.
        QTest::newRow("first of two voucher lines")
            << QList<ProductBE>{lineWithCode("SP1", 1, 0), lineWithCode("SP1", 2, 10)}
            << std::optional<int>(0) << noAmount << noRate;
        // Codes are matched with case, so neither line counts as special.
        QTest::newRow("lower case") << QList<ProductBE>{lineWithCode("sp1", 1, 8), lineWithCode("spck", 1, 8)}
                                    << noRate << noAmount << noRate;
        // Codes are not trimmed before they are compared: "SP1 " with its blank is an ordinary
        // code.
        QTest::newRow("trailing blank")
            << QList<ProductBE>{lineWithCode("SP1 ", 1, 8), lineWithCode("SPCK ", 1, 8)} << noRate << noAmount
            << noRate;
        QTest::newRow("note line only")
            << QList<ProductBE>{lineWithCode("SPGC", 0, 0)} << noRate << noAmount << noRate;
    }

    void specialLines() {
        QFETCH(QList<ProductBE>, lines);
        QFETCH(std::optional<int>, vatRateVoucher);
        QFETCH(std::optional<double>, discountAmountOrder);
        QFETCH(std::optional<int>, discountVatRateOrder);
        OrderModelBE bill;
        bill.products = lines;
        const OrderModelMB order = bill.mapToOrderModelMB();
        // The optionals are compared whole rather than by value, so an empty one and one holding 0
        // do not pass for each other.
        QCOMPARE(order.vatRateVoucher, vatRateVoucher);
        QCOMPARE(order.discountAmountOrder, discountAmountOrder);
        QCOMPARE(order.discountVatRateOrder, discountVatRateOrder);
        // The special lines stay among the lines with their kind.
        QCOMPARE(order.lines().size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QCOMPARE(order.lines()[i].feature, lines[i].feature);
            QCOMPARE(order.lines()[i].isDefault, lines[i].isDefault);
        }
    }

    // The bill's unit price becomes the order line's salePrice, and the order line's own unitPrice
    // stays empty. The amounts follow from each other: 2 x 29000 is 58000; 88000 less the discount
    // of 5000 is 83000; 8 percent of that is 6640, and together they make 89640.
    void billLineToOrderLine() {
        const ProductBE line = OrderModelBE::fromJson(m_bill).products.first();
        const OrderProductMB out = line.mapToOrderProductMB();
        QCOMPARE(out.id, line.id);
        QCOMPARE(out.productProductUnitId, line.productProductUnitId);
        QCOMPARE(out.productId, line.productId);
        QCOMPARE(out.productName, line.productName);
        QCOMPARE(out.productCode, line.productCode);
        QCOMPARE(out.unit, line.unit);
        QCOMPARE(out.unitId, line.unitId);
        QCOMPARE(out.salePrice, 29000.0);
        QVERIFY(!out.unitPrice);
        QCOMPARE(out.vatRate, 8);
        QCOMPARE(out.imageUrl, line.imageUrl);
        QCOMPARE(out.notifiedQuantity, 2.0);
        QCOMPARE(out.processedQuantity, 2.0);
        QCOMPARE(out.deliveredQuantity, 2.0);
        QCOMPARE(out.inventoryCount, 120.0);
        QVERIFY(out.inventoryTracking);
        QCOMPARE(out.processingArea, line.processingArea);
        QCOMPARE(out.quantity, 2.0);
        // The optional holds a 0 rather than being empty. orderLineThereAndBack shows that a
        // percent set on an order line does not survive the trip either.
        QCOMPARE(*out.discountPercent, 0);
        QCOMPARE(out.amount, 58000.0);
        QCOMPARE(out.discountAmount, 5000.0);
        QCOMPARE(out.totalPreTax, 83000.0);
        QCOMPARE(out.vatAmount, 6640.0);
        QCOMPARE(out.totalAmount, 89640.0);
        QCOMPARE(out.position, 1);
        QVERIFY(out.isSelected);
        QVERIFY(out.haveTopping);
        QCOMPARE(out.toppings, line.toppings);
        QCOMPARE(out.totalAmountMax, 88000.0);
        QVERIFY(!out.isTopping);
        QVERIFY(!out.parentProductId);
        QCOMPARE(*out.voucherId, qint64(0));

        // A gift line nested in a line becomes an order line with its voucher.
        const ProductBE withGift = OrderModelBE::fromJson(m_bill).products.at(1);
        const OrderProductMB giftOwner = withGift.mapToOrderProductMB();
        QCOMPARE(giftOwner.voucherProducts.size(), 1);
        QCOMPARE(*giftOwner.voucherProducts.first().voucherId, qint64(802));
        QVERIFY(giftOwner.voucherProducts.first().isPromotion);
        QCOMPARE(giftOwner.voucherProducts.first().salePrice, 32000.0);

        // A line without a unit price sells at 0; one without a gift list has none.
        ProductBE bare = ProductBE::fromJson({{"productCode", "X"}});
        QCOMPARE(bare.mapToOrderProductMB().salePrice, 0.0);
        // On the bill side the gift list is optional, on the order side it is a plain list, so a
        // missing list must turn into an empty one without being dereferenced.
        bare.voucherProducts.reset();
        QVERIFY(bare.mapToOrderProductMB().voucherProducts.isEmpty());
    }

    // An order line sent and read back keeps its price, quantity and shown amount, loses its
    // image, and comes back selected with discount percent 0.
    void orderLineThereAndBack() {
        OrderProductMB line;
        line.id = 70001;
        line.productProductUnitId = 4101;
        line.productName = QStringLiteral("Cà phê sữa đá");
        line.productCode = QStringLiteral("CF01");
        // salePrice and unitPrice differ so that the check on sent.unitPrice, 29000, proves which
        // one is sent. Likewise amount is 3 x 29000 = 87000 while the shown amount is 117000, so a
        // displayAmount taken from amount would fail.
        line.salePrice = 29000;
        line.unitPrice = 31000;
        line.quantity = 3;
        line.amount = 87000;
        line.totalAmountMax = 117000;
        line.totalPreTax = 117000;
        line.vatRate = 8;
        line.imageUrl = QStringLiteral("https://img.example/cf01.png");
        // A percent of 10 and, below, an unselected line are the opposite of what is expected
        // back, so the last checks prove that both are replaced on the way.
        line.discountPercent = 10;
        line.isSelected = false;
        line.haveTopping = true;
        line.isTopping = false;
        line.parentProductId = 12;
        line.position = 2;
        line.voucherId = 801;
        OrderProductMB gift;
        gift.productProductUnitId = 4102;
        gift.salePrice = 32000;
        // Differs from the owner's 801, so a mix-up of the two voucher ids would show.
        gift.voucherId = 802;
        gift.isPromotion = true;
        line.voucherProducts = {gift};
        ProductToppingMB topping;
        topping.productProductUnitId = 4301;
        topping.quantity = 1;
        topping.unitPrice = 7000;
        line.toppings = {topping};

        const ProductBE sent = mapToOrderProductRequest(line);
        QCOMPARE(*sent.unitPrice, 29000.0);
        QCOMPARE(sent.quantity, 3.0);
        QCOMPARE(sent.displayAmount, 117000.0);
        QCOMPARE(sent.imageUrl, QString());
        QCOMPARE(sent.parentProductId, line.parentProductId);
        QCOMPARE(sent.toppings, line.toppings);
        // The sent line holds its voucher id as a JSON value, while the nested gift holds a plain
        // integer; on the way back the line's id is an integer again.
        QCOMPARE(sent.voucherId, QJsonValue(801));
        QCOMPARE(sent.voucherProducts->size(), 1);
        QCOMPARE(sent.voucherProducts->first().voucherId, qint64(802));
        QCOMPARE(*sent.voucherProducts->first().unitPrice, 32000.0);
        // Pins the number of keys in the sent line's JSON. A key added to or dropped from the
        // request has to be matched here.
        QCOMPARE(test_data::KeyOrder(json::toText(sent)).at(QString()).size(), 37);

        const OrderProductMB back = sent.mapToOrderProductMB();
        QCOMPARE(back.salePrice, 29000.0);
        QCOMPARE(back.quantity, 3.0);
        QCOMPARE(back.totalAmountMax, 117000.0);
        QCOMPARE(back.imageUrl, QString());
        QCOMPARE(*back.discountPercent, 0);
        QVERIFY(back.isSelected);
        QCOMPARE(*back.voucherId, qint64(801));
        QCOMPARE(back.position, 2);
        QCOMPARE(back.voucherProducts.size(), 1);
    }

    // Each conversion makes records of its own: a voucher or topping list changed after it
    // stays as it was in the other record (the bill read, or the bill line sent).
    void conversionsCopyTheirLists() {
        const OrderModelBE bill = OrderModelBE::fromJson(m_bill);
        const qsizetype vouchers = bill.vouchers.size();
        QVERIFY(vouchers > 0);
        QVERIFY(!bill.products.first().toppings.isEmpty());
        // A separate copy taken before any change, against which both the bill and the sent line
        // are compared later.
        const QList<ProductToppingMB> billToppings = bill.products.first().toppings;

        OrderModelMB order = bill.mapToOrderModelMB();
        // Needs at least two vouchers in the fixture: one is removed and the next one is changed.
        // Together the edits cover both the list and a record inside it.
        order.vouchers.removeFirst();
        order.vouchers.first().isSelected = !order.vouchers.first().isSelected;
        // Has to be a reference: with a copy, the edits below would never reach the order and the
        // comparison with the bill would prove nothing.
        QList<ProductToppingMB>& orderToppings = (*order.products)[0].toppings;
        orderToppings.first().quantity += 4;
        orderToppings.removeLast();
        QCOMPARE(bill.vouchers.size(), vouchers);
        QCOMPARE(bill.products.first().toppings, billToppings);

        OrderProductMB line = bill.products.first().mapToOrderProductMB();
        const ProductBE sent = mapToOrderProductRequest(line);
        // The change comes after the line was converted, so a sent line still sharing its toppings
        // with the order line would show the new quantity or an empty list.
        line.toppings.first().quantity += 4;
        line.toppings.clear();
        QCOMPARE(sent.toppings, billToppings);
    }

    void paymentsCarryBillIdZero_data() {
        QTest::addColumn<qint64>("billId");
        QTest::newRow("a bill's payment") << qint64(7001);
        QTest::newRow("already 0") << qint64(0);
    }

    void paymentsCarryBillIdZero() {
        QFETCH(qint64, billId);
        PaymentBE bill = PaymentBE::fromJson(m_bill.value(u"payment").toObject());
        bill.billId = billId;
        const PaymentMB order = bill.mapToPaymentMB();
        QCOMPARE(order.billId, qint64(0));
        QCOMPARE(order.creator, bill.creator);
        QCOMPARE(order.updater, bill.updater);
        QCOMPARE(order.id, bill.id);
        QCOMPARE(order.paymentMethod, bill.paymentMethod);
        QCOMPARE(order.amount, bill.amount);
        QCOMPARE(order.cardAmount, bill.cardAmount);
        QCOMPARE(order.refund, bill.refund);
        QCOMPARE(order.debtType, bill.debtType);
        QCOMPARE(order.debt, bill.debt);
        QCOMPARE(order.createTime, bill.createTime);
        // An update time is carried over when the bill has one, as
        // paymentTimesKeepEveryDigitThroughTheOrder shows, so this check expects a fixture payment
        // without one.
        QVERIFY(!order.updateTime);

        PaymentMB fromOrder = order;
        // The order's payment already has 0 at this point. Putting the row's id back, 7001 in the
        // first row, makes the return conversion clear it by itself.
        fromOrder.billId = billId;
        const PaymentBE back = mapToOrderPaymentRequest(fromOrder);
        QCOMPARE(back.billId, qint64(0));
        QCOMPARE(back.amount, bill.amount);
        QCOMPARE(back.refund, bill.refund);
        QCOMPARE(back.paymentMethod, bill.paymentMethod);
        QCOMPARE(back.createTime, bill.createTime);
        // Both write the same JSON.
        QCOMPARE(back.toJson(), mapToOrderPaymentRequest(back.mapToPaymentMB()).toJson());
    }

    // The server writes payment times to the microsecond: a bill opened as an order and sent back
    // (the update request) must not change a time the cashier never touched. The bill detail
    // hands the order to the order page through the route's record (the order as its JSON), so
    // that way is walked too.
    void paymentTimesKeepEveryDigitThroughTheOrder_data() {
        QTest::addColumn<QString>("createTime");
        QTest::addColumn<QString>("updateTime");
        QTest::addColumn<bool>("throughRoute");
        // QDateTime keeps only milliseconds, so a time held in one alone would come back as 10.250
        // and lose the 400 microseconds. The update time has nothing but microseconds after the
        // second, and would shrink to 10.000.
        const QString created = QStringLiteral("2024-03-01T09:45:10.250400");
        const QString updated = QStringLiteral("2024-03-01T09:45:10.000007");
        QTest::newRow("micro digits") << created << updated << false;
        QTest::newRow("micro digits, through the route") << created << updated << true;
        // Rounding to milliseconds would push the first time into the next day, and cutting the
        // digits would put the second exactly on midnight.
        QTest::newRow("last micro of the day, through the route")
            << QStringLiteral("2024-03-01T23:59:59.999999") << QStringLiteral("2024-03-02T00:00:00.000001")
            << true;
        // Six digits are expected even when the last ones are zeros: a writer that shortens
        // .250000 to .250, or leaves out .000000, fails here.
        QTest::newRow("milliseconds only, through the route")
            << QStringLiteral("2024-03-01T09:45:10.250000") << QStringLiteral("2024-03-01T09:45:11.000000")
            << true;
    }

    void paymentTimesKeepEveryDigitThroughTheOrder() {
        QFETCH(QString, createTime);
        QFETCH(QString, updateTime);
        QFETCH(bool, throughRoute);
        QJsonObject json = m_bill;
        // value() returns a copy of the nested object, so the changed payment has to be inserted
        // into the bill again. json is itself a copy, which leaves m_bill as it was for the other
        // tests.
        QJsonObject payment = json.value(u"payment").toObject();
        payment.insert(u"createTime", createTime);
        payment.insert(u"updateTime", updateTime);
        json.insert(u"payment", payment);

        OrderModelMB order = OrderModelBE::fromJson(json).mapToOrderModelMB();
        if (throughRoute) {
            ArgumentModel argument;
            argument.item = order;
            // The order is replaced by the one read back from the route's arguments, so the checks
            // below see only what survived the writing and the reading.
            order = *CreateOrderArgs::fromArgs(CreateOrderArgs{argument}.toArgs()).argument->item;
        }
        QVERIFY(order.payment);
        const QJsonObject sent = mapToOrderPaymentRequest(*order.payment).toJson();
        // Compared as text, not as times, so a lost digit or a different format counts as a
        // change.
        QCOMPARE(sent.value(u"createTime").toString(), createTime);
        QCOMPARE(sent.value(u"updateTime").toString(), updateTime);
    }
};

// Runs the tests with a QCoreApplication, without a GUI. The moc include after it is needed
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBillMapping)
#include "tst_bill_mapping.moc"
