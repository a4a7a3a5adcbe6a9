// The server bill, its lines and its payment: reading rules, dates and the written key order.

#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"

#include "bill_test_support.h"
#include "support/test_env.h"

#include <QTest>

using namespace kmt;
using namespace kmt::bill;

namespace {

// Compared as an ordered list with the top-level keys of the written text, so position matters as
// much as presence. The length is also the expected key count of a written bill in
// localFieldsNeverTravel. A new written field therefore needs its key here, at the place where the
// bill writes it.
const QStringList kBillKeys{"id",
                            "code",
                            "code2",
                            "comId",
                            "status",
                            "customerId",
                            "customerName",
                            "buyerName",
                            "creatorId",
                            "creatorName",
                            "createTime",
                            "deliveryType",
                            "quantity",
                            "amount",
                            "discountAmount",
                            "totalPreTax",
                            "vatRate",
                            "vatAmount",
                            "totalAmount",
                            "areaUnitId",
                            "areaName",
                            "areaUnitName",
                            "taxAuthorityCode",
                            "reservationId",
                            "typeInv",
                            "productDiscountAmount",
                            "description",
                            "billDate",
                            "statusInvoice",
                            "haveDiscountVat",
                            "discountVatRate",
                            "discountVatAmount",
                            "payment",
                            "products",
                            "vouchers",
                            "customerCard"};

// Checked both against the sample's lines and against a default ProductBE, so a key has to be
// written even when its value is empty or null.
const QStringList kLineKeys{"id",
                            "productProductUnitId",
                            "productId",
                            "productName",
                            "productCode",
                            "quantity",
                            "unitId",
                            "unit",
                            "unitPrice",
                            "amount",
                            "displayAmount",
                            "discountAmount",
                            "discountVatRate",
                            "totalDiscount",
                            "displayTotalDiscount",
                            "totalPreTax",
                            "vatRate",
                            "vatAmount",
                            "totalAmount",
                            "feature",
                            "position",
                            "imageUrl",
                            "isTopping",
                            "parentProductId",
                            "haveTopping",
                            "inventoryTracking",
                            "inventoryCount",
                            "toppings",
                            "notifiedQuantity",
                            "processingQuantity",
                            "processedQuantity",
                            "canceledQuantity",
                            "deliveredQuantity",
                            "processingArea",
                            "voucherProducts",
                            "isDefault",
                            "voucherId"};

// One table serves both PaymentBE and PaymentMB, so a key added to or moved in only one of them
// fails writesTheServersKeyOrder.
const QStringList kPaymentKeys{"creator",    "createTime", "updater",       "updateTime",
                               "id",         "billId",     "paymentMethod", "amount",
                               "cardAmount", "refund",     "debtType",      "debt"};

// A record that keeps a time in the box store.
struct StoredTime {
    // Empty when the record has no entry for it, which is different from an entry that cannot be
    // read: that one throws.
    std::optional<MicroDateTime> at;

    // The 1 is the integer key the value sits under in the CBOR map; timesInABoxRecord looks it up
    // by that number, not by the name "at".
    static constexpr auto fields() { return std::tuple{field("at", &StoredTime::at).box(1)}; }
};

// Takes the object by value, so the caller's copy, usually m_bill, stays as it was. An existing
// key gets its value replaced, a missing one is added.
QJsonObject withKey(QJsonObject o, const QString& key, const QJsonValue& v) {
    o.insert(key, v);
    return o;
}

} // namespace

// The cases share m_bill, which is loaded once and then only read. A case that needs a different
// bill changes a copy through withKey or changes the model read from it, so the cases do not
// depend on the order they run in.
class TestBillModel : public QObject {
    Q_OBJECT

    QJsonObject m_bill;

private Q_SLOTS:
    // Qt Test runs this before the first case and its _data function, which is why
    // wrongKindFailsTheWholeRead_data can already take its line and payment from m_bill.
    void initTestCase() {
        KMT_TEST_INIT();
        m_bill = test_data::readBillFixture(QStringLiteral("server_bill.json"));
    }

    // Pins the two ways a missing key reads: plain fields fall back to an empty text, 0 or an
    // empty list, while optional fields stay without a value, so "not sent" can be told from a
    // real 0 or empty text.
    void billWithOnlyAnId() {
        const OrderModelBE bill = OrderModelBE::fromJson({{"id", 12}});
        QCOMPARE(*bill.id, qint64(12));
        QCOMPARE(bill.code, QString());
        QCOMPARE(bill.creatorName, QString());
        QCOMPARE(bill.comId, qint64(0));
        QCOMPARE(bill.totalAmount, 0.0);
        QVERIFY(!bill.buyerName);
        QVERIFY(!bill.createTime);
        QVERIFY(!bill.payment);
        QVERIFY(bill.products.isEmpty());
        QVERIFY(bill.vouchers.isEmpty());
        QVERIFY(!bill.customerCard);
        QVERIFY(!bill.statusInvoice);
        QVERIFY(!bill.isReprint);
        QVERIFY(!bill.errorMessage);
        // A null reads like a missing key.
        QCOMPARE(OrderModelBE::fromJson({{"id", QJsonValue::Null}, {"code", QJsonValue::Null}}),
                 OrderModelBE{});
    }

    void readsTheSampleBill() {
        const OrderModelBE bill = OrderModelBE::fromJson(m_bill);
        // The largest qint64, 9223372036854775807, does not fit a double, which would round it up
        // to 9223372036854775808. The comparison holds only if the id stays an integer all the way
        // from the fixture text to the field.
        QCOMPARE(*bill.areaUnitId, std::numeric_limits<qint64>::max());
        QCOMPARE(bill.products.size(), 5);
        QCOMPARE(bill.products[0].toppings.size(), 2);
        QCOMPARE(bill.products[1].voucherProducts->size(), 1);
        QCOMPARE(bill.products[1].voucherProducts->first().voucherId, qint64(802));
        QCOMPARE(bill.payment->paymentMethod, QStringLiteral("Tiền mặt"));
        QCOMPARE(bill.customerCard->cardInformation->cardName, QStringLiteral("Thẻ bạc"));
        QCOMPARE(bill.vouchers.size(), 2);
    }

    // Each row is the sample bill with one value swapped for a wrong kind, so a failure to read
    // can be put down to that value alone.
    void wrongKindFailsTheWholeRead_data() {
        QTest::addColumn<QJsonObject>("json");
        const QJsonObject line = m_bill.value(u"products").toArray().first().toObject();
        const QJsonObject payment = m_bill.value(u"payment").toObject();
        // Replaces the whole list with a single line, the sample's first one with the key changed,
        // so the other lines play no part in the outcome.
        const auto withLine = [&](const QString& key, const QJsonValue& v) {
            return withKey(m_bill, QStringLiteral("products"), QJsonArray{withKey(line, key, v)});
        };
        const auto withPayment = [&](const QString& key, const QJsonValue& v) {
            return withKey(m_bill, QStringLiteral("payment"), withKey(payment, key, v));
        };
        QTest::newRow("text for a number") << withKey(m_bill, "comId", "2001");
        QTest::newRow("number for a bool") << withKey(m_bill, "haveDiscountVat", 1);
        QTest::newRow("fraction for a whole number") << withKey(m_bill, "status", 0.5);
        QTest::newRow("number for a text") << withKey(m_bill, "billDate", 20240301);
        // The bill's creation time forgives text it cannot read, as billCreationTimeIsLenient
        // shows, but not a value of another kind: a number here still fails the read.
        QTest::newRow("number as creation time") << withKey(m_bill, "createTime", 1709260000);
        QTest::newRow("products not a list") << withKey(m_bill, "products", QJsonObject{});
        QTest::newRow("a line not a map") << withKey(m_bill, "products", QJsonArray{1});
        QTest::newRow("vouchers not a list") << withKey(m_bill, "vouchers", "801");
        QTest::newRow("payment not a map") << withKey(m_bill, "payment", QJsonArray{});
        // The wrong value sits one level down, inside the card; the error has to come up through
        // the nested read and fail the bill as a whole.
        QTest::newRow("card of a wrong kind")
            << withKey(m_bill, "customerCard", QJsonObject{{"pointBalance", "250"}});
        QTest::newRow("line: text feature") << withLine("feature", "1");
        QTest::newRow("line: toppings not a list") << withLine("toppings", QJsonObject{});
        QTest::newRow("line: gift not a map") << withLine("voucherProducts", QJsonArray{"x"});
        QTest::newRow("line: area not a map") << withLine("processingArea", 1);
        QTest::newRow("payment: time that is no date") << withPayment("createTime", "hôm nay");
        // An empty text does not count as a missing time in a payment, whereas the same text as
        // the bill's creation time reads as no time.
        QTest::newRow("payment: empty update time") << withPayment("updateTime", "");
        QTest::newRow("payment: number as time") << withPayment("createTime", 1709260000);
        QTest::newRow("payment: text amount") << withPayment("amount", "150000");
    }

    void wrongKindFailsTheWholeRead() {
        QFETCH(QJsonObject, json);
        QVERIFY_THROWS_EXCEPTION(JsonError, OrderModelBE::fromJson(json));
    }

    // "voucherId" is taken as it comes; its kind only matters when the line becomes an order line.
    void voucherIdIsTakenAsItComes() {
        // A missing key gives the number 0, not null, so a default line writes 0 for it. A null is
        // turned into 0 by voucherIdValue.
        QCOMPARE(ProductBE::fromJson({}).voucherId, QJsonValue(0));
        QCOMPARE(ProductBE::fromJson({{"voucherId", QJsonValue::Null}}).voucherIdValue(), qint64(0));
        const ProductBE odd = ProductBE::fromJson({{"voucherId", "801"}});
        QCOMPARE(odd.voucherId, QJsonValue("801"));
        QCOMPARE(odd.toJson().value(u"voucherId"), QJsonValue("801"));
        // The text "801" passes through reading and writing unchanged and throws only here, when
        // it has to become a number. The double 801.0 in the next check converts, since it has no
        // fraction.
        QVERIFY_THROWS_EXCEPTION(JsonError, odd.mapToOrderProductMB());
        QCOMPARE(*ProductBE::fromJson({{"voucherId", 801.0}}).mapToOrderProductMB().voucherId, qint64(801));
    }

    // A line read from JSON has a list even when the key is missing or null, while a line built in
    // code has none until one is set. The two are written differently, null for no list and [] for
    // an empty one, so a null that is read and written again comes out as [].
    void giftListOfALine() {
        QVERIFY(ProductBE::fromJson({}).voucherProducts);
        QVERIFY(ProductBE::fromJson({}).voucherProducts->isEmpty());
        QVERIFY(ProductBE::fromJson({{"voucherProducts", QJsonValue::Null}}).voucherProducts->isEmpty());
        ProductBE built;
        QVERIFY(!built.voucherProducts);
        QCOMPARE(built.toJson().value(u"voucherProducts"), QJsonValue(QJsonValue::Null));
        built.voucherProducts = QList<VoucherProductMB>{};
        QCOMPARE(built.toJson().value(u"voucherProducts"), QJsonValue(QJsonArray{}));
        QCOMPARE(ProductBE::fromJson({{"toppings", QJsonValue::Null}}).toppings.size(), 0);
    }

    // An empty "written" stands for a JSON null in the output, meaning the value gave no time.
    void billCreationTimeIsLenient_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("words") << QJsonValue("hôm nay") << QString();
        QTest::newRow("empty") << QJsonValue("") << QString();
        QTest::newRow("day first") << QJsonValue("01/03/2024 09:30:00") << QString();
        QTest::newRow("no such day") << QJsonValue("2024-02-30T10:00:00") << QString();
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QString();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QString();
        QTest::newRow("plain") << QJsonValue("2024-03-01T09:30:00") << "2024-03-01T09:30:00.000000";
        QTest::newRow("blank for T") << QJsonValue("2024-03-01 09:30:00.5") << "2024-03-01T09:30:00.500000";
        QTest::newRow("micro") << QJsonValue("2024-03-01T09:30:00.123456") << "2024-03-01T09:30:00.123456";
        // The extra digits are cut, not rounded: rounding .123456789 would give .123457.
        QTest::newRow("nano cut to micro")
            << QJsonValue("2024-03-01T09:30:00.123456789") << "2024-03-01T09:30:00.123456";
        // Guards against rounding to milliseconds, which would carry 23:59:59.999999 over into the
        // next day.
        QTest::newRow("last micro") << QJsonValue("2024-03-01T23:59:59.999999")
                                    << "2024-03-01T23:59:59.999999";
        QTest::newRow("date only") << QJsonValue("2024-03-01") << "2024-03-01T00:00:00.000000";
    }

    void billCreationTimeIsLenient() {
        QFETCH(QJsonValue, value);
        QFETCH(QString, written);
        QJsonObject json{{"id", 1}};
        if (!value.isUndefined())
            json.insert(u"createTime", value);
        const OrderModelBE bill = OrderModelBE::fromJson(json);
        QCOMPARE(bill.toJson().value(u"createTime"),
                 written.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(written));
        // The same text in a payment is read strictly.
        const QJsonObject payment{{"createTime", value}};
        // Text that gave the bill no time must throw in a payment. The "null" row is not a string,
        // so it goes to the second branch and has to be written as null again. The "missing" row
        // is checked for the bill only.
        if (written.isEmpty() && value.isString())
            QVERIFY_THROWS_EXCEPTION(JsonError, PaymentBE::fromJson(payment));
        else if (!value.isUndefined())
            QCOMPARE(PaymentBE::fromJson(payment).toJson().value(u"createTime"),
                     written.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(written));
    }

    // A time with a zone is written as the same moment in local time, without a zone.
    void zonedTimesAreWrittenLocal() {
        const auto t = MicroDateTime::parse(u"2024-03-01T02:45:10.250400Z");
        QVERIFY(t);
        // QDateTime stops at milliseconds, so .250400 is split: 250 ms go in here and the
        // remaining 400 µs are appended to the expected text below.
        const QDateTime utc(QDate(2024, 3, 1), QTime(2, 45, 10, 250), Qt::UTC);
        // Milliseconds since the epoch do not depend on a zone, so this checks the moment itself,
        // apart from how it is written. The expected text is worked out with the machine's own
        // zone, which lets the case pass wherever it runs.
        QCOMPARE(t->dateTime.toMSecsSinceEpoch(), utc.toMSecsSinceEpoch());
        QCOMPARE(t->toText(),
                 utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + "400");
        QVERIFY(!t->toText().endsWith(u'Z'));
    }

    // The same rules hold where a time is kept in a box record.
    void timesInABoxRecord() {
        StoredTime stored;
        stored.at = MicroDateTime::parse(u"2024-03-01T09:30:00.123456");
        const QCborMap record = fields::toBoxRecord(stored);
        QCOMPARE(record.value(1).toString(), QStringLiteral("2024-03-01T09:30:00.123456"));
        QCOMPARE(fields::fromBoxRecord<StoredTime>(record).at, stored.at);
        QVERIFY(!fields::fromBoxRecord<StoredTime>(QCborMap{}).at);
        // Unreadable text in a record throws, as in a payment, but as BoxError instead of
        // JsonError. A caller that catches only one of them misses the other.
        QVERIFY_THROWS_EXCEPTION(BoxError, fields::fromBoxRecord<StoredTime>(QCborMap{{1, "hôm nay"}}));
    }

    // Looks at the text because a QJsonObject keeps its keys sorted and so cannot show the order
    // they were written in. KeyOrder takes a path: empty for the top level, "products[]" for the
    // lines of the list.
    void writesTheServersKeyOrder() {
        const QByteArray text = OrderModelBE::fromJson(m_bill).toJsonText();
        test_data::KeyOrder keys(text);
        QCOMPARE(keys.at(QString()), kBillKeys);
        QCOMPARE(keys.at(QStringLiteral("products[]")), kLineKeys);
        QCOMPARE(keys.at(QStringLiteral("payment")), kPaymentKeys);
        QCOMPARE(keys.at(QStringLiteral("customerCard")),
                 (QStringList{"pointBalance", "moneyBalance", "cardInformation"}));
        QCOMPARE(keys.at(QStringLiteral("customerCard.cardInformation")),
                 (QStringList{"cardId", "cardCode", "cardName", "point", "amount", "rank", "accumValue",
                              "redeemValue"}));
        // A bill built in code writes the same keys.
        QCOMPARE(test_data::KeyOrder(OrderModelBE{}.toJsonText()).at(QString()), kBillKeys);
        QCOMPARE(test_data::KeyOrder(json::toText(PaymentBE{})).at(QString()), kPaymentKeys);
        QCOMPARE(test_data::KeyOrder(json::toText(ProductBE{})).at(QString()), kLineKeys);
        // The payment writes what the shared payment writes.
        QCOMPARE(test_data::KeyOrder(json::toText(PaymentMB{})).at(QString()), kPaymentKeys);
    }

    // Both fields are set first, since leaving them unset would not show that a value is held
    // back. Comparing the count with kBillKeys also catches any other extra key, and the last
    // check shows that an incoming "isReprint" is ignored on reading.
    void localFieldsNeverTravel() {
        OrderModelBE bill = OrderModelBE::fromJson(m_bill);
        bill.isReprint = true;
        bill.errorMessage = QStringLiteral("Lỗi đồng bộ");
        const QJsonObject json = bill.toJson();
        QVERIFY(!json.contains(u"isReprint"));
        QVERIFY(!json.contains(u"errorMessage"));
        QVERIFY(!bill.toJsonText().contains("isReprint"));
        QCOMPARE(json.size(), kBillKeys.size());
        QVERIFY(!OrderModelBE::fromJson(withKey(m_bill, "isReprint", true)).isReprint);
    }

    // Every key of the three tables comes back with its value, and the times keep their
    // microseconds.
    void roundTrip() {
        const OrderModelBE bill = OrderModelBE::fromJson(m_bill);
        // Equality of two QJsonObjects ignores key order, which writesTheServersKeyOrder covers.
        // It does need the fixture to hold exactly the keys a bill writes, so a new written field
        // has to be added to server_bill.json as well.
        QCOMPARE(bill.toJson(), m_bill);
        QCOMPARE(json::parseObject(bill.toJsonText()), m_bill);
        QCOMPARE(OrderModelBE::fromJson(json::parseObject(bill.toJsonText())), bill);
        // Checks the digits past the milliseconds, which a time kept only in a QDateTime would
        // lose: .123456 would come back as .123.
        QCOMPARE(bill.createTime->toText(), QStringLiteral("2024-03-01T09:30:00.123456"));
        QCOMPARE(bill.payment->createTime->toText(), QStringLiteral("2024-03-01T09:45:10.250400"));
    }
};

// Starts a QCoreApplication without a window system, which is enough here because the cases touch
// only models, JSON and CBOR.
QTEST_GUILESS_MAIN(TestBillModel)
#include "tst_bill_model.moc"
