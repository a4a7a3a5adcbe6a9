#include "kmt_shared_dep/model/voucher.h"

#include "model_fixture.h"
#include "support/test_env.h"

#include <QTest>

using namespace kmt;

class TestVoucherModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void writesTheKnownKeys() {
        QCOMPARE(test::sortedKeys(Voucher{}.toJson()),
                 test::sorted({"id", "code", "name", "startTime", "endTime", "applyType", "status", "type",
                               "voucherValue", "conditions", "historyUsage", "extTimeConditions",
                               "differentExtConditions"}));
        QCOMPARE(test::sortedKeys(Conditions{}.toJson()),
                 test::sorted({"idVoucher", "type", "desc", "discountPercent", "discountValue", "minValue",
                               "maxValue", "getQuantity", "getProductProductUnitId", "getProductGroupId",
                               "buyQuantity", "buyProductProductUnitId", "buyProductGroupId", "totalAmount",
                               "isFixedQuantity", "primaryQuantity", "customerId"}));
        QCOMPARE(test::sortedKeys(ExtTimeConditions{}.toJson()),
                 test::sorted({"type", "values", "birthday", "priority", "desc"}));
        QCOMPARE(test::sortedKeys(HistoryUsage{}.toJson()),
                 test::sorted({"companyName", "customerName", "billCode", "voucherValue", "createTime",
                               "voucherId", "billValue"}));
        QCOMPARE(test::sortedKeys(DifferentExtConditions{}.toJson()),
                 test::sorted({"autoApplyVoucher", "isFixedQuantity"}));
        QCOMPARE(test::sortedKeys(VoucherProdGroup{}.toJson()), test::sorted({"id", "name", "products"}));
    }

    // What each record writes after reading an empty map.
    void emptyMapDefaults_data() {
        QTest::addColumn<QJsonObject>("written");
        QTest::addColumn<QJsonObject>("expected");
        const QJsonValue null(QJsonValue::Null);
        const QJsonArray none;
        QTest::newRow("voucher") << Voucher::fromJson({}).toJson()
                                 << QJsonObject{{"id", 0},
                                                {"code", ""},
                                                {"name", ""},
                                                {"startTime", ""},
                                                {"endTime", ""},
                                                {"applyType", ""},
                                                {"status", 0},
                                                {"type", 0},
                                                {"voucherValue", 0},
                                                {"conditions", none},
                                                {"historyUsage", none},
                                                {"extTimeConditions", none},
                                                {"differentExtConditions", null}};
        QTest::newRow("condition") << Conditions::fromJson({}).toJson()
                                   << QJsonObject{{"idVoucher", null},
                                                  {"type", 0},
                                                  {"desc", ""},
                                                  {"discountPercent", 0},
                                                  {"discountValue", 0},
                                                  {"minValue", 0},
                                                  {"maxValue", 0},
                                                  {"getQuantity", 0},
                                                  {"getProductProductUnitId", none},
                                                  {"getProductGroupId", none},
                                                  {"buyQuantity", 0},
                                                  {"buyProductProductUnitId", none},
                                                  {"buyProductGroupId", none},
                                                  {"totalAmount", 0},
                                                  {"isFixedQuantity", null},
                                                  {"primaryQuantity", 0},
                                                  {"customerId", null}};
        QTest::newRow("time condition")
            << ExtTimeConditions::fromJson({}).toJson()
            << QJsonObject{
                   {"type", ""}, {"values", none}, {"birthday", false}, {"priority", null}, {"desc", null}};
        QTest::newRow("history") << HistoryUsage::fromJson({}).toJson()
                                 << QJsonObject{{"companyName", ""}, {"customerName", ""}, {"billCode", ""},
                                                {"voucherValue", 0}, {"createTime", ""},   {"voucherId", 0},
                                                {"billValue", 0}};
        QTest::newRow("switches") << DifferentExtConditions::fromJson({}).toJson()
                                  << QJsonObject{{"autoApplyVoucher", false}, {"isFixedQuantity", false}};
        QTest::newRow("product group") << VoucherProdGroup::fromJson({}).toJson()
                                       << QJsonObject{{"id", 0}, {"name", ""}, {"products", none}};
    }

    void emptyMapDefaults() {
        QFETCH(QJsonObject, written);
        QFETCH(QJsonObject, expected);
        QCOMPARE(written, expected);
    }

    void emptyVoucherHasNoSwitches() {
        const Voucher voucher = Voucher::fromJson({});
        QVERIFY(!voucher.differentExtConditions);
        QCOMPARE(voucher.isSelected, false);
        QCOMPARE(voucher.isProductPromotion, false);
        QVERIFY(voucher.productUnitIds.isEmpty());
    }

    void copyThroughJsonUnselects() {
        Voucher voucher =
            Voucher::fromJson(test::readFixture("bill.json").value("vouchers").toArray().at(0).toObject());
        voucher.isSelected = true;
        voucher.isProductPromotion = true;
        voucher.productUnitIds = {1201, std::nullopt};

        const Voucher copy = Voucher::fromJson(voucher.toJson());
        QCOMPARE(copy.isSelected, false);
        QCOMPARE(copy.isProductPromotion, false);
        QVERIFY(copy.productUnitIds.isEmpty());
        voucher.isSelected = false;
        voucher.isProductPromotion = false;
        voucher.productUnitIds.clear();
        QCOMPARE(copy, voucher);
    }

    void timeConditionValuesComeBackUnchanged() {
        const QJsonObject json = json::parseObject(
            R"({"type": "HOUR", "values": [1, "2", 2.5, true, null, {"from": "08:00"}, [3]],
                "birthday": true, "priority": "high", "desc": {"vi": "Giờ vàng"}})");
        const ExtTimeConditions time = ExtTimeConditions::fromJson(json);
        QCOMPARE(time.values.at(0), QJsonValue(1));
        QCOMPARE(time.values.at(1), QJsonValue("2"));
        QCOMPARE(time.toJson(), json);
        QCOMPARE(ExtTimeConditions::fromJson(json::parseObject(R"({"priority": 3, "desc": null})"))
                     .toJson()
                     .value("priority"),
                 QJsonValue(3));
    }

    void conditionKeepsBothDiscountForms() {
        const Conditions c =
            Conditions::fromJson(json::parseObject(R"({"discountValue": 5000, "discountPercent": 10,
                "getProductProductUnitId": [9007199254740993, 2], "buyProductGroupId": [], "customerId": 42})"));
        QCOMPARE(c.discountValue, 5000);
        QCOMPARE(c.discountPercent, 10);
        QCOMPARE(c.getProductProductUnitId, (QList<qint64>{9007199254740993LL, 2}));
        QCOMPARE(c.toJson().value("getProductProductUnitId").toArray().at(0).toInteger(), 9007199254740993LL);
        QCOMPARE(Conditions::fromJson(c.toJson()), c);
    }

    void wrongKindFailsTheWholeRead_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("fraction in discount value")
            << QByteArray(R"({"conditions": [{"discountValue": 5.5}]})");
        QTest::newRow("fraction in get quantity") << QByteArray(R"({"conditions": [{"getQuantity": 1.5}]})");
        QTest::newRow("text in a unit list")
            << QByteArray(R"({"conditions": [{"buyProductProductUnitId": ["1"]}]})");
        QTest::newRow("map as unit list") << QByteArray(R"({"conditions": [{"getProductGroupId": {}}]})");
        QTest::newRow("text in type") << QByteArray(R"({"type": "300"})");
        QTest::newRow("number in code") << QByteArray(R"({"code": 300})");
        QTest::newRow("values not a list") << QByteArray(R"({"extTimeConditions": [{"values": "2,7"}]})");
        QTest::newRow("text in birthday") << QByteArray(R"({"extTimeConditions": [{"birthday": "no"}]})");
        QTest::newRow("bad history") << QByteArray(R"({"historyUsage": [{"billValue": "1"}]})");
        QTest::newRow("bad switches") << QByteArray(R"({"differentExtConditions": {"autoApplyVoucher": 1}})");
        QTest::newRow("switches not a map") << QByteArray(R"({"differentExtConditions": true})");
    }

    void wrongKindFailsTheWholeRead() {
        QFETCH(QByteArray, json);
        const QJsonObject map = json::parseObject(json);
        QVERIFY_THROWS_EXCEPTION(JsonError, Voucher::fromJson(map));
    }

    void productGroupReadsItsLines() {
        const VoucherProdGroup group = VoucherProdGroup::fromJson(json::parseObject(
            R"({"id": 9, "name": "Bánh", "products": [{"productProductUnitId": 31, "salePrice": 12000}]})"));
        QCOMPARE(group.products.size(), 1);
        QCOMPARE(group.products.at(0).unitPrice, 12000.0);
        QCOMPARE(group.products.at(0).quantity, 1.0);
        QCOMPARE(VoucherProdGroup::fromJson(group.toJson()), group);
        QVERIFY_THROWS_EXCEPTION(
            JsonError, VoucherProdGroup::fromJson(json::parseObject(R"({"products": [{"quantity": "1"}]})")));
    }
};

QTEST_GUILESS_MAIN(TestVoucherModel)
#include "tst_voucher_model.moc"
