/*
 * Checks how an order line and the records inside it are read from JSON, written back, turned into
 * one another and added up. Records are mostly built from short JSON texts, through lineOf() and
 * linesOf() or by fromJson() directly, and then compared field by field or as the JSON they write.
 * Reading and writing are not mirror images: some keys are read but not written, and a record read
 * from an empty map differs from one made new. The conversions between line, topping and gift each
 * keep, drop or reset certain fields. The tests share no state and can run in any order.
 */
#include "kmt_shared_dep/model/order_product_mb.h"

#include "model_fixture.h"
#include "support/test_env.h"

#include <QTest>

using namespace kmt;

using Quantities = QMap<qint64, double>;

namespace {

// Reads one line from JSON text. The parameter can be called json like the namespace, because a
// name in front of :: is looked up among namespaces and types and not among variables.
OrderProductMB lineOf(const char* json) {
    return OrderProductMB::fromJson(json::parseObject(json));
}

// Takes the text of a bare array. It is wrapped in an object under "lines" because the reader
// fetches a list of models by key. The object is a named local, so it outlives the reader working
// on it.
QList<OrderProductMB> linesOf(const QByteArray& json) {
    const QJsonObject o = json::parseObject("{\"lines\":" + json + "}");
    return JsonReader(o).models<OrderProductMB>(u"lines");
}

} // namespace

// Tests with a _data slot run once for each row, and a failing row does not keep the others from
// running.
class TestOrderLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once, before the first test, so the set-up holds for all of them.
    void initTestCase() { KMT_TEST_INIT(); }

    // Compares the full set of keys that default records write. Both sides are sorted, so the
    // order is free, but a key too many fails just like a key too few. Unset values count too: a
    // new line has no id and still writes the key, as null.
    void writesTheKnownKeys() {
        const QStringList line{"id",
                               "productProductUnitId",
                               "productId",
                               "comId",
                               "productCode",
                               "code2",
                               "productName",
                               "unitId",
                               "groupId",
                               "unitPrice",
                               "unit",
                               "purchasePrice",
                               "salePrice",
                               "barcode",
                               "barcode2",
                               "vatRate",
                               "discountVatRate",
                               "totalDiscount",
                               "displayTotalDiscount",
                               "inventoryCount",
                               "description",
                               "active",
                               "imageUrl",
                               "groups",
                               "inventoryTracking",
                               "feature",
                               "haveDiscountVat",
                               "isSelected",
                               "quantity",
                               "totalQuantity",
                               "amount",
                               "totalAmount",
                               "totalPreTax",
                               "discountAmount",
                               "vatAmount",
                               "totalAmountTopping",
                               "totalAmountMax",
                               "amountTopping",
                               "haveTopping",
                               "parentProductId",
                               "idUpdateTopping",
                               "isTopping",
                               "isPromotion",
                               "requiredOptional",
                               "toppings",
                               "notifiedQuantity",
                               "processingQuantity",
                               "processedQuantity",
                               "canceledQuantity",
                               "deliveredQuantity",
                               "processingArea",
                               "conditions",
                               "listCondition",
                               "idAddPromotion",
                               "idOld",
                               "voucherProducts",
                               "isDefault",
                               "isPrimary",
                               "voucherId",
                               "returnQuantity"};
        // Guards the list above against a slip in editing it. A deliberate new key means changing
        // the list and this number together.
        QCOMPARE(line.size(), 60);
        QCOMPARE(test::sortedKeys(OrderProductMB{}.toJson()), test::sorted(line));

        // The short record of a topping. It has no company and no sale price, which matters when a
        // topping is turned back into a line.
        const QStringList topping{"id",
                                  "productProductUnitId",
                                  "productId",
                                  "productName",
                                  "productCode",
                                  "quantity",
                                  "displayQuantity",
                                  "unitId",
                                  "unit",
                                  "unitPrice",
                                  "amount",
                                  "discountAmount",
                                  "totalPreTax",
                                  "vatRate",
                                  "discountVatRate",
                                  "totalDiscount",
                                  "vatAmount",
                                  "totalAmount",
                                  "feature",
                                  "position",
                                  "imageUrl",
                                  "isTopping",
                                  "parentProductId",
                                  "inventoryTracking",
                                  "inventoryCount"};
        QCOMPARE(topping.size(), 25);
        QCOMPARE(test::sortedKeys(ProductToppingMB{}.toJson()), test::sorted(topping));
        // A gift writes the 25 topping keys and three more, 28 in all, so a key added to the
        // topping list is expected here as well.
        QCOMPARE(test::sortedKeys(VoucherProductMB{}.toJson()),
                 test::sorted(topping + QStringList{"isPromotion", "voucherId", "processingArea"}));
        QCOMPARE(test::sortedKeys(ProductGroups{}.toJson()),
                 test::sorted({"id", "comId", "name", "code", "description"}));
        QCOMPARE(test::sortedKeys(ProcessingAreaModel{}.toJson()), test::sorted({"id", "name"}));
    }

    // Read from an empty map beside made new, where the two differ or matter.
    void lineDefaults_data() {
        // Both columns hold JSON as written out again. A key that is not written reads as
        // undefined, which is not equal to null, so a null row also proves that the key is there.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("fromEmptyMap");
        QTest::addColumn<QJsonValue>("newLine");
        const QJsonValue null(QJsonValue::Null);
        // A map without a company reads as 0, while a line made in code starts with company 1.
        QTest::newRow("comId") << "comId" << QJsonValue(0) << QJsonValue(1);
        QTest::newRow("quantity") << "quantity" << QJsonValue(1) << QJsonValue(1);
        QTest::newRow("vatRate") << "vatRate" << QJsonValue(-1) << QJsonValue(-1);
        QTest::newRow("feature") << "feature" << QJsonValue(1) << QJsonValue(1);
        // Reading always settles on a price, here 0 because the sale price is absent too. A line
        // made in code has no price yet and writes null.
        QTest::newRow("unitPrice") << "unitPrice" << QJsonValue(0) << null;
        QTest::newRow("voucherId") << "voucherId" << QJsonValue(0) << QJsonValue(0);
        QTest::newRow("returnQuantity") << "returnQuantity" << QJsonValue(0) << QJsonValue(0);
        // Reading gives an empty list where a new line has none at all. The lists in the next rows
        // are empty either way.
        QTest::newRow("listCondition") << "listCondition" << QJsonValue(QJsonArray{}) << null;
        QTest::newRow("groups") << "groups" << QJsonValue(QJsonArray{}) << QJsonValue(QJsonArray{});
        QTest::newRow("toppings") << "toppings" << QJsonValue(QJsonArray{}) << QJsonValue(QJsonArray{});
        QTest::newRow("voucherProducts")
            << "voucherProducts" << QJsonValue(QJsonArray{}) << QJsonValue(QJsonArray{});
        QTest::newRow("conditions") << "conditions" << null << null;
        QTest::newRow("processingArea") << "processingArea" << null << null;
        QTest::newRow("id") << "id" << null << null;
        QTest::newRow("unit") << "unit" << null << null;
        QTest::newRow("haveDiscountVat") << "haveDiscountVat" << null << null;
        QTest::newRow("idOld") << "idOld" << QJsonValue(0) << QJsonValue(0);
        QTest::newRow("isSelected") << "isSelected" << QJsonValue(false) << QJsonValue(false);
        QTest::newRow("productName") << "productName" << QJsonValue("") << QJsonValue("");
    }

    // Each key is looked up in two records: one read from an empty object and one made with its
    // default values.
    void lineDefaults() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, fromEmptyMap);
        QFETCH(QJsonValue, newLine);
        QCOMPARE(OrderProductMB::fromJson({}).toJson().value(key), fromEmptyMap);
        QCOMPARE(OrderProductMB{}.toJson().value(key), newLine);
    }

    // A topping and a gift line read 0 where a line reads -1 and 1.
    void slimRecordDefaults_data() {
        // One value column is enough, as toppings and gifts have to agree on every key listed.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        const QJsonValue null(QJsonValue::Null);
        QTest::newRow("vatRate") << "vatRate" << QJsonValue(0);
        QTest::newRow("feature") << "feature" << QJsonValue(0);
        QTest::newRow("quantity") << "quantity" << QJsonValue(0);
        // Unlike on a line, a price that is absent stays null: these records have no sale price to
        // fall back on.
        QTest::newRow("unitPrice") << "unitPrice" << null;
        QTest::newRow("id") << "id" << null;
        QTest::newRow("parentProductId") << "parentProductId" << null;
        QTest::newRow("productName") << "productName" << QJsonValue("");
        QTest::newRow("isTopping") << "isTopping" << QJsonValue(false);
    }

    void slimRecordDefaults() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QCOMPARE(ProductToppingMB::fromJson({}).toJson().value(key), value);
        QCOMPARE(VoucherProductMB::fromJson({}).toJson().value(key), value);
        // The three fields a gift has beyond a topping are checked on the record itself.
        const VoucherProductMB gift = VoucherProductMB::fromJson({});
        QCOMPARE(gift.voucherId, 0);
        QCOMPARE(gift.isPromotion, false);
        QVERIFY(!gift.processingArea);
    }

    // A group without an id has none, whereas an area without one gets 0. A null and an empty
    // QString compare equal, so the name checks ask for an empty text and nothing finer.
    void groupAndAreaDefaults() {
        const ProductGroups group = ProductGroups::fromJson({});
        QVERIFY(!group.id);
        QCOMPARE(group.comId, 0);
        QCOMPARE(group.name, QString());
        const ProcessingAreaModel area = ProcessingAreaModel::fromJson({});
        QCOMPARE(area.id, 0);
        QCOMPARE(area.name, QString(""));
        // A name that is present but null reads the same as one that is absent.
        QCOMPARE(ProcessingAreaModel::fromJson(json::parseObject(R"({"name": null})")).name, QString(""));
    }

    void priceFallsBackToSalePrice_data() {
        // "unitPrice" is the price expected on the line after reading, whichever key it came from.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("unitPrice");
        QTest::newRow("sale price only") << QByteArray(R"({"salePrice": 25000})") << 25000.0;
        QTest::newRow("neither") << QByteArray("{}") << 0.0;
        // The fallback can itself yield 0, and the result is then a price of 0 and not an unset
        // one.
        QTest::newRow("unit price null, sale price 0")
            << QByteArray(R"({"unitPrice": null, "salePrice": 0})") << 0.0;
        QTest::newRow("unit price null")
            << QByteArray(R"({"unitPrice": null, "salePrice": 25000})") << 25000.0;
        // The line's own price wins when both are given, even though it is the lower one.
        QTest::newRow("both") << QByteArray(R"({"unitPrice": 18000, "salePrice": 25000})") << 18000.0;
        // A price of 0 counts as given. The fallback depends on the key being absent or null, not
        // on the value, so a free item does not pick up the 25000.
        QTest::newRow("unit price 0") << QByteArray(R"({"unitPrice": 0, "salePrice": 25000})") << 0.0;
    }

    void priceFallsBackToSalePrice() {
        QFETCH(QByteArray, json);
        QFETCH(double, unitPrice);
        QCOMPARE(OrderProductMB::fromJson(json::parseObject(json)).unitPrice, unitPrice);
    }

    void wrongKindFailsTheWholeRead_data() {
        // Each row puts one wrong value into an otherwise empty line. The later rows put it
        // deeper, inside an area, group, condition, topping or gift, and the whole line has to
        // fail all the same.
        QTest::addColumn<QByteArray>("json");
        // Text is not converted, even where it spells a number.
        QTest::newRow("text in a number") << QByteArray(R"({"quantity": "2"})");
        // An integer field refuses a fraction instead of rounding it. A whole number written with
        // a point, such as 2.0, is accepted, as wholeNumbersAndLargeIds() shows.
        QTest::newRow("fraction in an integer") << QByteArray(R"({"vatRate": 5.5})");
        QTest::newRow("fraction in an id") << QByteArray(R"({"productProductUnitId": 12.5})");
        QTest::newRow("number in a text") << QByteArray(R"({"unit": 1})");
        // The value is the number 1, which is not taken for true.
        QTest::newRow("text in a boolean") << QByteArray(R"({"isSelected": 1})");
        QTest::newRow("list in a map") << QByteArray(R"({"processingArea": []})");
        QTest::newRow("text as area id") << QByteArray(R"({"processingArea": {"id": "2"}})");
        QTest::newRow("number as area name") << QByteArray(R"({"processingArea": {"name": 2}})");
        QTest::newRow("bad group") << QByteArray(R"({"groups": [{"comId": true}]})");
        QTest::newRow("bad condition") << QByteArray(R"({"listCondition": [{"getQuantity": 1.5}]})");
        QTest::newRow("bad id in a list") << QByteArray(R"({"conditions": {"getProductGroupId": ["9"]}})");
        QTest::newRow("bad topping") << QByteArray(R"({"toppings": [{"unitPrice": "5000"}]})");
        QTest::newRow("bad gift area") << QByteArray(R"({"voucherProducts": [{"processingArea": 3}]})");
        // This key is read but not written back, and it is held to its kind like the others.
        QTest::newRow("text in discount percent") << QByteArray(R"({"discount_percent": "10"})");
    }

    void wrongKindFailsTheWholeRead() {
        QFETCH(QByteArray, json);
        // Parsed outside the macro, so the exception that is caught can only come from reading the
        // line and not from the JSON text itself.
        const QJsonObject map = json::parseObject(json);
        QVERIFY_THROWS_EXCEPTION(JsonError, OrderProductMB::fromJson(map));
    }

    void wholeNumbersAndLargeIds() {
        // The id is the largest signed 64-bit number. A double is exact for whole numbers only up
        // to 2^53, and going through one would turn the id into 9223372036854775808.
        const auto line = lineOf(R"({"quantity": 2, "salePrice": 5000.0, "feature": 2.0,
                                     "productProductUnitId": 9223372036854775807, "idAddPromotion": 1718000000123456})");
        QCOMPARE(line.quantity, 2.0);
        QCOMPARE(line.feature, 2);
        QCOMPARE(line.productProductUnitId, std::numeric_limits<qint64>::max());
        QCOMPARE(line.idAddPromotion, 1718000000123456LL);
        // Writing has to keep the last digit too, so it is read back as an integer and not as a
        // double.
        QCOMPARE(line.toJson().value("productProductUnitId").toInteger(), std::numeric_limits<qint64>::max());
    }

    void copyThroughJsonLosesPageOnlyFields() {
        // The first four keys are read by a line but are missing from the keys it writes, so a
        // copy made through JSON starts again with their defaults.
        OrderProductMB line = lineOf(R"({"discount_percent": 10, "position": 3, "isAddProduct": true,
                                         "idProductOffline": 44, "quantity": 2, "isSelected": true,
                                         "totalAmountMax": 70000, "processingArea": {"id": 2, "name": "Bar"}})");
        // Shows first that these values do arrive from JSON; without that, finding defaults in the
        // copy would prove nothing.
        QCOMPARE(line.discountPercent, 10);
        QCOMPARE(line.position, 3);
        QCOMPARE(line.isAddProduct, true);
        QCOMPARE(line.idProductOffline, 44);
        // Set in code, so that the copy has something to lose here as well.
        line.isKitchenFlow = true;

        const OrderProductMB copy = OrderProductMB::fromJson(line.toJson());
        QVERIFY(!copy.discountPercent);
        QCOMPARE(copy.position, 0);
        QCOMPARE(copy.isAddProduct, false);
        QCOMPARE(copy.idProductOffline, 0);
        QCOMPARE(copy.isKitchenFlow, false);
        // The other half of the rule: whatever is among the written keys survives, the nested area
        // included.
        QCOMPARE(copy.quantity, 2.0);
        QCOMPARE(copy.isSelected, true);
        QCOMPARE(copy.totalAmountMax, 70000.0);
        QCOMPARE(copy.processingArea, line.processingArea);
    }

    void toMapQuantity_data() {
        // The expected map goes from productProductUnitId to the summed quantity. A unit that does
        // not count must be absent, not present with 0. The alias Quantities is needed because the
        // comma in the map type would split the macro's arguments.
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<Quantities>("expected");
        // A JSON member without braces, to be joined into the rows below. Having an area is what
        // lets a line count.
        const QByteArray area = R"("processingArea": {"id": 1, "name": "Bếp"})";
        // Two lines of unit 5 with 2 and 3 give one entry of 5. They name no feature, so they
        // count with the default of 1.
        QTest::newRow("same unit adds up") << "[{\"productProductUnitId\": 5, \"quantity\": 2, " + area +
                                                  "},"
                                                  " {\"productProductUnitId\": 5, \"quantity\": 3, " +
                                                  area + "}]"
                                           << Quantities{{5, 5}};
        // Feature 2 counts like an ordinary line, and the sum keeps fractions.
        QTest::newRow("gift kind counts")
            << "[{\"productProductUnitId\": 6, \"feature\": 2, \"quantity\": 1.5, " + area + "}]"
            << Quantities{{6, 1.5}};
        // The line has an area and a default quantity of 1, so it is the feature alone that keeps
        // it out.
        QTest::newRow("discount kind does not")
            << "[{\"productProductUnitId\": 7, \"feature\": 3, " + area + "}]" << Quantities{};
        QTest::newRow("VAT note kind does not")
            << "[{\"productProductUnitId\": 8, \"feature\": 4, " + area + "}]" << Quantities{};
        QTest::newRow("no processing area")
            << QByteArray(R"([{"productProductUnitId": 9, "quantity": 4}])") << Quantities{};
        // A gift is judged by its own area: unit 11 counts although the line above it, unit 10,
        // does not.
        QTest::newRow("gift under a line without area")
            << "[{\"productProductUnitId\": 10, \"voucherProducts\": [{\"productProductUnitId\": 11, "
               "\"feature\": 2, "
               "\"quantity\": 1, " +
                   area + "}]}]"
            << Quantities{{11, 1}};
        // The reverse case: the gift does not take over the area of its line, so unit 13 is left
        // out and 12 stays.
        QTest::newRow("gift without area under a line with one")
            << "[{\"productProductUnitId\": 12, \"quantity\": 2, " + area +
                   ", \"voucherProducts\": [{\"productProductUnitId\": 13, \"feature\": 2}]}]"
            << Quantities{{12, 2}};
        // The gift has an area, yet feature 3 shuts it out just as it does a line.
        QTest::newRow("gift of the discount kind") << "[{\"productProductUnitId\": 14, \"voucherProducts\": "
                                                      "[{\"productProductUnitId\": 15, \"feature\": 3, " +
                                                          area + "}]}]"
                                                   << Quantities{};
        // Lines and gifts are added into the same entry: 2 from the line and 1 from the gift make
        // 3.
        QTest::newRow("gift and line of one unit")
            << "[{\"productProductUnitId\": 16, \"quantity\": 2, " + area +
                   ", \"voucherProducts\": [{\"productProductUnitId\": 16, \"feature\": 2, \"quantity\": "
                   "1, " +
                   area + "}]}]"
            << Quantities{{16, 3}};
        // The topping has a quantity and feature 1, and still unit 18 does not appear.
        QTest::newRow("toppings never")
            << "[{\"productProductUnitId\": 17, \"quantity\": 2, " + area +
                   ", \"toppings\": [{\"productProductUnitId\": 18, \"quantity\": 1, \"feature\": 1}]}]"
            << Quantities{{17, 2}};
        QTest::newRow("empty") << QByteArray("[]") << Quantities{};
    }

    void toMapQuantity() {
        QFETCH(QByteArray, lines);
        QFETCH(Quantities, expected);
        // The kmt:: prefix is needed, since inside the class the plain name finds the test slot
        // instead of the function.
        QCOMPARE(kmt::toMapQuantity(linesOf(lines)), expected);
    }

    // The JSON gives no quantity, so the line is read with 1. The sum has to follow the 4 set
    // afterwards.
    void toMapQuantityUsesTheCurrentQuantity() {
        QList<OrderProductMB> lines =
            linesOf(R"([{"productProductUnitId": 5, "processingArea": {"id": 1}}])");
        lines[0].quantity = 4;
        // The extra parentheses keep the comma inside the braces from being taken as one between
        // macro arguments.
        QCOMPARE(kmt::toMapQuantity(lines), (Quantities{{5, 4}}));
    }

    void lineToToppingTakesTheSalePrice() {
        // The figures are chosen so that a mix-up shows: the sale price is 20000 but the unit
        // price 18000, and the amounts follow the latter, 2 × 18000 = 36000, with 8% VAT of 2880
        // making 38880.
        OrderProductMB line = lineOf(R"({"id": 99, "productProductUnitId": 21, "productId": 2, "comId": 2001,
            "productName": "Trân châu", "unit": "Phần", "salePrice": 20000, "unitPrice": 18000, "vatRate": 8,
            "amount": 36000, "totalAmount": 38880, "vatAmount": 2880, "totalPreTax": 36000, "isTopping": true,
            "parentProductId": 120, "position": 4, "feature": 1, "inventoryTracking": true, "inventoryCount": 7})");
        line.quantity = 2;
        const ProductToppingMB topping = line.mapToProductToppingMB();
        QCOMPARE(topping.unitPrice, 20000.0);
        // The line had id 99. The topping is a new record and does not carry it over.
        QVERIFY(!topping.id);
        QCOMPARE(topping.quantity, 2.0);
        // The quantity of 2 is not copied into displayQuantity, which starts at 0.
        QCOMPARE(topping.displayQuantity, 0.0);
        QCOMPARE(topping.unit, QString("Phần"));
        QCOMPARE(topping.parentProductId, 120);
        QCOMPARE(topping.position, 4);
        QCOMPARE(topping.isTopping, true);
        QCOMPARE(topping.inventoryCount, 7.0);

        // And back: figures kept, the sale price becomes the price, no id, a new line's company.
        const OrderProductMB back = topping.mapToOrderProductMB();
        QCOMPARE(back.quantity, 2.0);
        QCOMPARE(back.unitPrice, 20000.0);
        QCOMPARE(back.salePrice, 20000.0);
        // The amounts are copied and not worked out again; 2 × 20000 would have given 40000.
        QCOMPARE(back.amount, 36000.0);
        QCOMPARE(back.totalAmount, 38880.0);
        QCOMPARE(back.vatAmount, 2880.0);
        QCOMPARE(back.totalPreTax, 36000.0);
        QCOMPARE(back.vatRate, 8);
        QVERIFY(!back.id);
        // The first line had company 2001. A topping holds no company, so the number cannot come
        // back and the default of a new line takes its place.
        QCOMPARE(back.comId, 1);
        // The conversion selects the line, whereas a line made new is not selected.
        QCOMPARE(back.isSelected, true);
        QCOMPARE(back.position, 4);
        QCOMPARE(back.parentProductId, 120);
    }

    void toppingWithoutPriceBecomesALineWithoutPrice() {
        // A conversion keeps the price unset, unlike reading a line from JSON, where an absent
        // price ends as 0. The sale price cannot be unset and becomes 0.
        const ProductToppingMB topping = ProductToppingMB::fromJson(json::parseObject(R"({"quantity": 1})"));
        const OrderProductMB line = topping.mapToOrderProductMB();
        QVERIFY(!line.unitPrice);
        QCOMPARE(line.salePrice, 0.0);
    }

    void giftLineKeepsVoucherAndArea() {
        // Turns a gift into a line and back. The two directions differ: the voucher and id survive
        // both, while the area survives the first one only.
        const VoucherProductMB gift = VoucherProductMB::fromJson(json::parseObject(
            R"({"id": 5, "productProductUnitId": 31, "voucherId": 7, "isPromotion": true, "quantity": 2,
                "displayQuantity": 2, "unitPrice": 15000, "feature": 2, "processingArea": {"id": 3, "name": "Bếp"}})"));
        const OrderProductMB line = gift.mapToOrderProductMB();
        QCOMPARE(line.voucherId, 7);
        QCOMPARE(line.processingArea, (ProcessingAreaModel{3, QStringLiteral("Bếp")}));
        QCOMPARE(line.isPromotion, true);
        QCOMPARE(line.isSelected, true);
        QCOMPARE(line.quantity, 2.0);
        // The id is kept here, in contrast to a topping turned into a line.
        QCOMPARE(line.id, 5);
        QCOMPARE(line.feature, 2);
        // The gift's quantity of 2 goes into quantity alone and leaves the total at 0.
        QCOMPARE(line.totalQuantity, 0.0);

        // The bill form of a gift line: never a topping, the voucher id, and no processing area.
        OrderProductMB asLine = line;
        // Set on purpose, so that the false found in the result must come from the conversion.
        asLine.isTopping = true;
        const VoucherProductMB back = asLine.mapToVoucherProductMB();
        QCOMPARE(back.voucherId, 7);
        QCOMPARE(back.id, 5);
        QCOMPARE(back.isTopping, false);
        QCOMPARE(back.isPromotion, true);
        QCOMPARE(back.unitPrice, 15000.0);
        // The gift began with a displayQuantity of 2. A line has no such key, so the figure is
        // lost on the way and comes back as 0.
        QCOMPARE(back.displayQuantity, 0.0);
        QVERIFY(!back.processingArea);

        // A line's voucher id can be unset, while a gift made from such a line gets 0.
        asLine.voucherId.reset();
        QCOMPARE(asLine.mapToVoucherProductMB().voucherId, 0);
    }

    void slimRecordsRoundTrip() {
        // Gives all 28 keys of a gift, so the output can equal the input only if each one is read
        // and written unchanged. The id is 2^53 + 1, the first whole number a double cannot hold,
        // and the null productId must come back as null and not as 0.
        const QJsonObject gift = json::parseObject(
            R"({"id": 9007199254740993, "productProductUnitId": 31, "productId": null, "productName": "Bánh",
                "productCode": "B1", "quantity": 1.5, "displayQuantity": 3, "unitId": 2, "unit": "Cái",
                "unitPrice": 1000.5, "amount": 1500.75, "discountAmount": 0, "totalPreTax": 1500.75, "vatRate": -2,
                "discountVatRate": 20, "totalDiscount": 30, "vatAmount": 0, "totalAmount": 1500.75, "feature": 2,
                "position": 3, "imageUrl": "img/b.png", "isTopping": false, "isPromotion": true,
                "parentProductId": 12, "inventoryTracking": true, "inventoryCount": 9, "voucherId": 7,
                "processingArea": {"id": 3, "name": "Bếp"}})");
        QCOMPARE(VoucherProductMB::fromJson(gift).toJson(), gift);
        QJsonObject topping = gift;
        // Without the three gift keys the map is exactly a topping's; left in, they would be
        // missing from the output and the comparison would fail.
        for (const char* key : {"isPromotion", "voucherId", "processingArea"})
            topping.remove(key);
        QCOMPARE(ProductToppingMB::fromJson(topping).toJson(), topping);
    }
};

// No window or item is used, so a core application without a GUI is enough. The .moc include
// serves the Q_OBJECT class defined in this .cpp file.
QTEST_GUILESS_MAIN(TestOrderLine)
#include "tst_order_line.moc"
