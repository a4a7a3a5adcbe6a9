// Pages read lines, toppings, VAT choices and the order's totals straight from the models.

#include "kmt_shared_dep/model/order_model_mb.h"

#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QTest>

using namespace kmt;

// Order, line and VAT models are wrapped in QVariants and handed to a QML probe, whose typed
// properties copy what its bindings read; C++ then compares those copies. Going through bindings
// tests the property names and conversions a page depends on, which a plain C++ read would not.
class TestOrderModelQml : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void qmlReadsTheModels() {
        // The first line carries each value the probe reads; the second has just a name and a
        // price, so that its absent unit can be looked at from QML. The first line's 64000 is 2 x
        // (30000 + 2000), its quantity times its price with the topping.
        const OrderModelMB order = OrderModelMB::fromJson(json::parseObject(R"({
            "code": "HD01", "buyerName": "Lan", "vatRate": 8, "totalAmount": 64800, "discountVatAmount": null,
            "products": [{"productName": "Trà đào", "unit": "Ly", "quantity": 2, "salePrice": 30000,
                          "totalAmountMax": 64000, "processingArea": {"id": 2, "name": "Bar"},
                          "toppings": [{"productName": "Thạch", "quantity": 1, "unitPrice": 2000}]},
                         {"productName": "Khăn lạnh", "salePrice": 2000}]})"));

        test::QmlHarness harness;
        QObject* probe = harness.loadText(R"(
            import QtQml
            QtObject {
                required property var order
                required property var line
                required property var plainLine
                required property var vat
                readonly property string code: order.code
                readonly property string buyer: order.buyerName
                readonly property real total: order.totalAmount
                readonly property bool noOrderId: order.id === undefined
                readonly property bool noReduction: order.discountVatAmount === undefined
                readonly property string name: line.productName
                readonly property string unit: line.unit
                readonly property real price: line.unitPrice
                readonly property real quantity: line.quantity
                readonly property string area: line.processingAreaName
                readonly property int toppingCount: line.toppings.length
                readonly property string topping: line.toppings[0].productName
                readonly property real toppingPrice: line.toppings[0].unitPrice
                readonly property bool noUnit: plainLine.unit === undefined
                readonly property string vatLabel: vat.label
                readonly property int vatRate: vat.rate
            }
        )",
                                          {{"order", QVariant::fromValue(order)},
                                           {"line", QVariant::fromValue(order.lines().at(0))},
                                           {"plainLine", QVariant::fromValue(order.lines().at(1))},
                                           {"vat", QVariant::fromValue(AppCollection::listVATRate().at(4))}});
        // The comparisons below dereference the probe, so a QML text that failed to load has to
        // stop the test here.
        QVERIFY(probe);
        QCOMPARE(probe->property("code").toString(), "HD01");
        QCOMPARE(probe->property("buyer").toString(), "Lan");
        QCOMPARE(probe->property("total").toDouble(), 64800.0);
        // The JSON has no id at all, and its discountVatAmount is there but null; both must read
        // as undefined, so that a page needs one test for either.
        QCOMPARE(probe->property("noOrderId").toBool(), true);
        QCOMPARE(probe->property("noReduction").toBool(), true);
        QCOMPARE(probe->property("name").toString(), "Trà đào");
        QCOMPARE(probe->property("unit").toString(), "Ly");
        // The line's JSON gives salePrice and the page reads it as unitPrice, the name a topping's
        // price has in both.
        QCOMPARE(probe->property("price").toDouble(), 30000.0);
        QCOMPARE(probe->property("quantity").toDouble(), 2.0);
        QCOMPARE(probe->property("area").toString(), "Bar");
        QCOMPARE(probe->property("toppingCount").toInt(), 1);
        QCOMPARE(probe->property("topping").toString(), "Thạch");
        QCOMPARE(probe->property("toppingPrice").toDouble(), 2000.0);
        QCOMPARE(probe->property("noUnit").toBool(), true);
        // Entry 4 is the fifth choice, after 0%, 5%, 8% and 10%, so this also fixes its place in
        // the list.
        QCOMPARE(probe->property("vatLabel").toString(), "KCT");
        QCOMPARE(probe->property("vatRate").toInt(), -1);
        KMT_VERIFY_QML_CLEAN(harness);
    }
};

QTEST_MAIN(TestOrderModelQml)
#include "tst_order_model_qml.moc"
