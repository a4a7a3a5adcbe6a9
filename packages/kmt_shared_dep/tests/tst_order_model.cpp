/*
 * Checks how an order is read from JSON, written back as a map or as text, and reduced to a
 * fingerprint. Most tests start from one of three orders: the bill fixture loaded once into
 * m_bill, the small order built by sampleOrder, or a default-constructed one. They pass it through
 * fromJson, toJson, toJsonText or fingerprint and compare the result with fixed values or with a
 * second route. The tests share no order object, so an edit made in one cannot reach another.
 * Together they pin down which keys are written, what absent keys become, which fields are lost in
 * a round trip and which inputs make reading throw.
 */
#include "kmt_shared_dep/model/order_model_mb.h"

#include "model_fixture.h"
#include "support/test_env.h"

#include <QTest>

using namespace kmt;

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot whose name ends in _data is not a test itself: it fills the table for the slot of the same
// name without the suffix, which then runs once per row.
class TestOrderModel : public QObject {
    Q_OBJECT

    QJsonObject m_bill;

    // Returns a fresh order by value, so callers may edit it freely. The line list is set and has
    // one entry, which callers rely on when they dereference products and take element 0. No
    // voucher is added. The amount matches the line: 2 x 30000 = 60000.
    static OrderModelMB sampleOrder() {
        OrderProductMB line;
        line.productProductUnitId = 12;
        line.productName = QStringLiteral("Trà đào");
        line.salePrice = 30000;
        line.quantity = 2;
        line.processingArea = ProcessingAreaModel{.id = 2, .name = QStringLiteral("Bar")};
        OrderModelMB order;
        order.comId = 2001;
        order.products = QList<OrderProductMB>{line};
        order.vatRate = 8;
        order.amount = 60000;
        order.description = QStringLiteral("Ít đá");
        return order;
    }

private Q_SLOTS:
    // Runs once before the other slots, data functions included, so those can already read m_bill.
    // Later slots only read it.
    void initTestCase() {
        KMT_TEST_INIT();
        m_bill = test::readFixture("bill.json");
    }

    // Adding, removing or moving a written key means editing this list, in the same order as the
    // text output.
    void writesTheKnownKeys() {
        const QStringList expected{"id",
                                   "payment",
                                   "products",
                                   "code",
                                   "code2",
                                   "comId",
                                   "createTime",
                                   "areaId",
                                   "areaUnitId",
                                   "reservationId",
                                   "customerId",
                                   "customerName",
                                   "buyerName",
                                   "taxAuthorityCode",
                                   "billDate",
                                   "deliveryType",
                                   "discountAmount",
                                   "totalPreTax",
                                   "vatRate",
                                   "vatAmount",
                                   "amount",
                                   "quantity",
                                   "totalAmount",
                                   "status",
                                   "statusInvoice",
                                   "invoiceErrorMessage",
                                   "userId",
                                   "typeInv",
                                   "productDiscountAmount",
                                   "areaName",
                                   "areaUnitName",
                                   "description",
                                   "isReprint",
                                   "keyFromTablePage",
                                   "haveDiscountVat",
                                   "discountVatRate",
                                   "discountVatAmount",
                                   "vouchers"};
        // Guards the list itself, so a key dropped from it by accident is reported here rather
        // than as a mismatch with the model.
        QCOMPARE(expected.size(), 38);
        // QJsonObject keeps its keys sorted and has no memory of insertion order, so the map form
        // can only be compared as a sorted set. The order of the keys is checked on the text
        // instead.
        QCOMPARE(test::sortedKeys(OrderModelMB{}.toJson()), test::sorted(expected));
        QCOMPARE(test::sortedKeys(OrderModelMB::fromJson({}).toJson()), test::sorted(expected));
        // The text keeps the order above, whatever the values.
        QCOMPARE(test::topLevelKeys(OrderModelMB{}.toJsonText()), expected);
        // A filled order must give the same key sequence as an empty one, so no key may be skipped
        // or moved because of its value.
        QCOMPARE(test::topLevelKeys(OrderModelMB::fromJson(m_bill).fingerprint()), expected);
    }

    // The text written straight from the fields says what the map form says, nested lines,
    // dates, 64-bit ids, fractions and texts that need escaping included.
    void textAndMapFormsAgree_data() {
        // Three cases: a full bill, an order with nothing set, and one whose values are hard to
        // write as text.
        QTest::addColumn<OrderModelMB>("order");
        QTest::newRow("sample bill") << OrderModelMB::fromJson(m_bill);
        QTest::newRow("new order") << OrderModelMB{};
        OrderModelMB odd = sampleOrder();
        // Covers quotes, a backslash, a newline, a tab, a control character that JSON only allows
        // escaped, a character outside the 16-bit range and accented letters.
        odd.description = QStringLiteral("\"quoted\"\\ back\nline\ttab \x01 😀 Ít đá");
        // The sum is not exactly 0.3 but 0.30000000000000004, so a writer that rounds to fewer
        // than 17 significant digits would fail here.
        odd.amount = 0.1 + 0.2;
        odd.totalAmount = -1e300;
        // This is 2^53 + 1, the first whole number a double cannot hold. Passing through a double
        // would turn it into 9007199254740992.
        odd.id = 9007199254740993LL;
        // The 120 milliseconds and the +07:00 offset are both non-zero, so a text form that
        // dropped either would differ from the map form.
        odd.createTime = QDateTime(QDate(2024, 3, 1), QTime(9, 30, 5, 120), Qt::OffsetFromUTC, 7 * 3600);
        QTest::newRow("odd values") << odd;
    }

    // Compares twice: first the parsed text against the map, key by key, then the two orders read
    // back from them.
    void textAndMapFormsAgree() {
        QFETCH(OrderModelMB, order);
        const QByteArray text = order.toJsonText();
        QCOMPARE(json::parseObject(text), order.toJson());
        QCOMPARE(OrderModelMB::fromJson(json::parseObject(text)), OrderModelMB::fromJson(order.toJson()));
    }

    // What a new order writes beside what an order read from an empty map writes.
    void defaults_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("fromEmptyMap");
        QTest::addColumn<QJsonValue>("newOrder");
        // A row expecting null also requires the key to be present, because looking up a missing
        // key yields Undefined, which is not equal to Null.
        const QJsonValue null(QJsonValue::Null);
        QTest::newRow("id") << "id" << null << null;
        QTest::newRow("payment") << "payment" << null << null;
        QTest::newRow("products") << "products" << QJsonValue(QJsonArray{}) << QJsonValue(QJsonArray{});
        // One of the three keys in this table whose two columns differ, with areaId and userId: a
        // new order holds no value and writes null, while reading an empty map fills in an empty
        // text or 0.
        QTest::newRow("code") << "code" << QJsonValue("") << null;
        QTest::newRow("code2") << "code2" << QJsonValue("") << QJsonValue("");
        QTest::newRow("comId") << "comId" << QJsonValue(0) << QJsonValue(0);
        QTest::newRow("createTime") << "createTime" << null << null;
        QTest::newRow("areaId") << "areaId" << QJsonValue(0) << null;
        QTest::newRow("areaUnitId") << "areaUnitId" << null << null;
        QTest::newRow("reservationId") << "reservationId" << null << null;
        QTest::newRow("customerId") << "customerId" << QJsonValue(0) << QJsonValue(0);
        QTest::newRow("customerName") << "customerName" << QJsonValue("") << QJsonValue("");
        QTest::newRow("billDate") << "billDate" << null << null;
        QTest::newRow("vatRate") << "vatRate" << QJsonValue(-4) << QJsonValue(-4);
        QTest::newRow("totalAmount") << "totalAmount" << QJsonValue(0) << QJsonValue(0);
        QTest::newRow("userId") << "userId" << QJsonValue(0) << null;
        QTest::newRow("description") << "description" << QJsonValue("") << QJsonValue("");
        QTest::newRow("buyerName") << "buyerName" << QJsonValue("") << QJsonValue("");
        QTest::newRow("isReprint") << "isReprint" << QJsonValue(false) << QJsonValue(false);
        QTest::newRow("keyFromTablePage") << "keyFromTablePage" << QJsonValue(false) << QJsonValue(false);
        QTest::newRow("haveDiscountVat") << "haveDiscountVat" << null << null;
        QTest::newRow("discountVatRate") << "discountVatRate" << null << null;
        QTest::newRow("discountVatAmount") << "discountVatAmount" << null << null;
        QTest::newRow("vouchers") << "vouchers" << QJsonValue(QJsonArray{}) << QJsonValue(QJsonArray{});
    }

    void defaults() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, fromEmptyMap);
        QFETCH(QJsonValue, newOrder);
        QCOMPARE(OrderModelMB::fromJson({}).toJson().value(key), fromEmptyMap);
        QCOMPARE(OrderModelMB{}.toJson().value(key), newOrder);
    }

    // The written JSON is an empty array in both cases, so the difference between no list and an
    // empty list is visible only on the object. lines() hides it by giving an empty list when
    // products is unset; code that dereferences products must check it first.
    void newOrderHasNoLineListButWritesAnEmptyOne() {
        const OrderModelMB order;
        QVERIFY(!order.products.has_value());
        QVERIFY(order.lines().isEmpty());
        QVERIFY(OrderModelMB::fromJson({}).products.has_value());
        QVERIFY(!OrderModelMB::fromJson({}).payment.has_value());
    }

    void readsTheSampleBill() {
        const OrderModelMB order = OrderModelMB::fromJson(m_bill);
        QCOMPARE(order.id, 9007199254740993LL);
        // The largest 64-bit value. As a double it would round up to 2^63, which no longer fits
        // the type.
        QCOMPARE(order.areaUnitId, std::numeric_limits<qint64>::max());
        // QDateTime equality compares instants, so 02:30 UTC would match as well; the offset
        // itself is not checked here.
        QCOMPARE(order.createTime, QDateTime(QDate(2024, 3, 1), QTime(9, 30), Qt::OffsetFromUTC, 7 * 3600));
        QCOMPARE(order.buyerName, QStringLiteral("Công ty TNHH Hoa Sen"));
        QCOMPARE(order.discountVatAmount, 1500.5);
        QCOMPARE(order.lines().size(), 3);
        QCOMPARE(order.lines().at(0).toppings.size(), 2);
        QCOMPARE(order.lines().at(0).voucherProducts.at(0).voucherId, 7);
        QCOMPARE(order.lines().at(0).discountPercent, 10);
        QCOMPARE(order.lines().at(1).unitPrice, 30000.0);
        QCOMPARE(order.payment->paymentMethod, QStringLiteral("Tiền mặt"));
        QCOMPARE(order.payment->billId, 9007199254740993LL);
        QCOMPARE(order.vouchers.size(), 2);
        QCOMPARE(order.vouchers.at(0).extTimeConditions.at(0).values.at(3).toObject().value("from"), "08:00");
    }

    // Everything read comes back out, bar the four line keys that are read and never written.
    void writesBackWhatItRead() {
        const QJsonObject written = OrderModelMB::fromJson(m_bill).toJson();
        QStringList losses;
        // The four names are the line keys allowed to go missing. Losses are gathered into a list,
        // so one failure message shows them all.
        test::collectLosses(m_bill, written, "bill",
                            {"discount_percent", "position", "isAddProduct", "idProductOffline"}, losses);
        QVERIFY2(losses.isEmpty(), qPrintable(losses.join('\n')));
        QCOMPARE(written.value("id").toInteger(), 9007199254740993LL);
        QCOMPARE(written.value("products").toArray().at(0).toObject().value("id").toInteger(),
                 9007199254740995LL);
        // Keys the sample leaves out are written with their defaults.
        const QJsonObject bread = written.value("products").toArray().at(1).toObject();
        QCOMPARE(bread.value("comId"), QJsonValue(0));
        QCOMPARE(bread.value("feature"), QJsonValue(1));
        QCOMPARE(bread.value("unitPrice"), QJsonValue(30000));
        QCOMPARE(bread.value("listCondition"), QJsonValue(QJsonArray{}));
        QCOMPARE(bread.value("processingArea"), QJsonValue(QJsonValue::Null));
        QCOMPARE(written.value("vouchers").toArray().at(1).toObject().value("differentExtConditions"),
                 QJsonValue(QJsonValue::Null));
    }

    // Sets fields that toJson leaves out, shows that they come back empty or at their defaults,
    // then clears them in the original to prove that nothing else was lost.
    void copyThroughJsonDropsWhatIsNotWritten() {
        OrderModelMB order = OrderModelMB::fromJson(m_bill);
        // These five order fields get non-empty values first; left unset, their absence from the
        // copy would prove nothing.
        order.vatRateVoucher = 8;
        order.voucherAmount = 10000;
        order.discountVatRateOrder = 10;
        order.discountAmountOrder = 5000;
        order.discountPercentOrder = 5;
        // The reference points into the list held by order and is used again further down. Do not
        // append to that list or copy order in between, since the reference could dangle or write
        // into data shared with the copy.
        OrderProductMB& line = (*order.products)[0];
        line.isKitchenFlow = true;
        line.isAddProduct = true;

        const OrderModelMB copy = OrderModelMB::fromJson(order.toJson());
        QVERIFY(!copy.vatRateVoucher && !copy.voucherAmount && !copy.discountVatRateOrder);
        QVERIFY(!copy.discountAmountOrder && !copy.discountPercentOrder);
        const OrderProductMB& copied = copy.lines().at(0);
        // The fixture gives this line a discount of 10, so an empty value here is a real loss.
        QCOMPARE(copied.discountPercent, std::nullopt);
        QCOMPARE(copied.position, 0);
        QCOMPARE(copied.isAddProduct, false);
        QCOMPARE(copied.idProductOffline, 0);
        QCOMPARE(copied.isKitchenFlow, false);

        // Everything else is kept: with the lost fields cleared, the copy equals the original.
        order.vatRateVoucher.reset();
        order.voucherAmount.reset();
        order.discountVatRateOrder.reset();
        order.discountAmountOrder.reset();
        order.discountPercentOrder.reset();
        line.isKitchenFlow = false;
        line.isAddProduct = false;
        line.discountPercent.reset();
        line.position = 0;
        line.idProductOffline = 0;
        // Whole-object comparison, so a newly added field that is set in the sample but not
        // written will fail here.
        QCOMPARE(copy, order);
    }

    // A null key reads like a missing one. A new order writes null for code, areaId and userId,
    // and reading that back gives an empty text, 0 and 0, so a new order changes in its first trip
    // through JSON.
    void copyThroughJsonFillsAbsentCodeAreaAndUser() {
        const OrderModelMB copy = OrderModelMB::fromJson(OrderModelMB{}.toJson());
        QCOMPARE(copy.code, QString());
        QCOMPARE(copy.areaId, 0);
        QCOMPARE(copy.userId, 0);
        QVERIFY(copy.products.has_value());
    }

    void fingerprintOfEqualOrdersIsEqual() {
        const OrderModelMB a = OrderModelMB::fromJson(m_bill);
        // Reads the fixture again, so the two orders come from separately parsed maps.
        const OrderModelMB b = OrderModelMB::fromJson(test::readFixture("bill.json"));
        QCOMPARE(a.fingerprint(), b.fingerprint());
        QCOMPARE(sampleOrder().fingerprint(), sampleOrder().fingerprint());
        // Stable through its own text.
        QCOMPARE(OrderModelMB::fromJson(json::parseObject(a.fingerprint())).fingerprint(), a.fingerprint());
        QVERIFY(a.fingerprint().contains("9007199254740993"));
    }

    // The second column tells whether the edit must alter the fingerprint. The rows marked false
    // touch fields that toJson does not write, so changes to those alone go unnoticed by anything
    // comparing fingerprints.
    void fingerprintFollowsWhatIsSaved_data() {
        QTest::addColumn<std::function<void(OrderModelMB&)>>("change");
        QTest::addColumn<bool>("changes");
        using Edit = std::function<void(OrderModelMB&)>;
        // Each lambda is wrapped in Edit because a row value must have exactly the type its column
        // was declared with.
        QTest::newRow("line quantity")
            << Edit([](OrderModelMB& o) { (*o.products)[0].quantity = 3; }) << true;
        QTest::newRow("topping added")
            << Edit([](OrderModelMB& o) { (*o.products)[0].toppings.append(ProductToppingMB{}); }) << true;
        QTest::newRow("description") << Edit([](OrderModelMB& o) { o.description = "Không đá"; }) << true;
        QTest::newRow("buyer name") << Edit([](OrderModelMB& o) { o.buyerName = "Lan"; }) << true;
        QTest::newRow("voucher selected") << Edit([](OrderModelMB& o) {
            // The sample order has no vouchers, so one has to be appended before element 0 can be
            // edited.
            o.vouchers.append(Voucher{});
            o.vouchers[0].isSelected = true;
        }) << true;
        QTest::newRow("voucher amount") << Edit([](OrderModelMB& o) { o.voucherAmount = 5000; }) << false;
        // The values fit the sample: 10 percent of 60000 is 6000.
        QTest::newRow("order discount") << Edit([](OrderModelMB& o) {
            o.discountPercentOrder = 10;
            o.discountAmountOrder = 6000;
        }) << false;
        QTest::newRow("kitchen flow")
            << Edit([](OrderModelMB& o) { (*o.products)[0].isKitchenFlow = true; }) << false;
    }

    void fingerprintFollowsWhatIsSaved() {
        QFETCH(std::function<void(OrderModelMB&)>, change);
        QFETCH(bool, changes);
        OrderModelMB order = sampleOrder();
        // Taken before the edit, as the order is changed in place.
        const QByteArray before = order.fingerprint();
        change(order);
        QCOMPARE(order.fingerprint() != before, changes);
    }

    // Every row is well-formed JSON whose fault is a value of the wrong kind, at the top level or
    // deeper inside a line, topping, gift line, payment or voucher.
    void wrongKindFailsTheWholeRead_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("text in a number") << QByteArray(R"({"vatRate": "8"})");
        // Such a value must be refused, not cut down to 1.
        QTest::newRow("fraction in an integer") << QByteArray(R"({"deliveryType": 1.5})");
        QTest::newRow("number in a text") << QByteArray(R"({"customerName": 12})");
        QTest::newRow("map in a list") << QByteArray(R"({"products": {}})");
        QTest::newRow("text in a boolean") << QByteArray(R"({"isReprint": "false"})");
        QTest::newRow("bad create time") << QByteArray(R"({"createTime": "hôm qua"})");
        // The first line is fine and the second is not: one bad entry rejects the whole order
        // instead of being skipped.
        QTest::newRow("bad line") << QByteArray(R"({"products": [{"quantity": 1}, {"salePrice": "25000"}]})");
        QTest::newRow("bad topping") << QByteArray(R"({"products": [{"toppings": [{"quantity": "1"}]}]})");
        QTest::newRow("bad gift line")
            << QByteArray(R"({"products": [{"voucherProducts": [{"feature": 2.5}]}]})");
        QTest::newRow("bad payment time") << QByteArray(R"({"payment": {"updateTime": "31/12/2024"}})");
        QTest::newRow("bad voucher") << QByteArray(
            R"({"vouchers": [{"conditions": [{"discountValue": 5.5}]}]})");
        QTest::newRow("line not a map") << QByteArray(R"({"products": [1]})");
    }

    void wrongKindFailsTheWholeRead() {
        QFETCH(QByteArray, json);
        // Parsed outside the exception check, so only fromJson can supply the expected error. The
        // local variable json does not hide the namespace here, because a name before :: is looked
        // up only among namespaces and types.
        const QJsonObject map = json::parseObject(json);
        QVERIFY_THROWS_EXCEPTION(JsonError, OrderModelMB::fromJson(map));
    }

    // Numbers are judged by value, not spelling: 5000 without a decimal point fills amount, and
    // 10.0 equals 10 because it has no fraction, unlike the 1.5 refused above.
    void wholeNumbersReadIntoFloatingFields() {
        const auto order = OrderModelMB::fromJson(json::parseObject(R"({"amount": 5000, "vatRate": 10.0})"));
        QCOMPARE(order.amount, 5000.0);
        QCOMPARE(order.vatRate, 10);
    }
};

// Supplies a main that runs the class under QCoreApplication, so no display is needed. The moc
// output is included below because the Q_OBJECT class is declared in a source file, not a header.
QTEST_GUILESS_MAIN(TestOrderModel)
#include "tst_order_model.moc"
