/*
 * Checks how payments, areas, the table handed to an order and the order page's argument are read,
 * written and passed on, and which VAT choices are offered. A case mostly parses a JSON text,
 * builds a model from it and compares its fields or the JSON written back; for payments reading
 * and writing are chained to show that nothing is lost. The larger tests take their rows from a
 * _data function and fetch them by column name. Payments are strict about times while areas let an
 * unreadable one pass as absent, and the tests hold both habits in place.
 */
#include "kmt_shared_dep/model/area_model.h"
#include "kmt_shared_dep/model/argument_model.h"
#include "kmt_shared_dep/model/payment_mb.h"
#include "kmt_shared_dep/model/table_to_order_model.h"
#include "kmt_shared_dep/model/vat_model.h"

#include "model_fixture.h"
#include "support/map_translator.h"
#include "support/test_env.h"

#include <QTest>

using namespace kmt;

// QtTest runs the private slots in the order they are declared and takes one ending in _data as
// the table of the slot named before the ending. The translator is a member, so its texts are
// there before the first slot and stay until the last.
class TestPaymentVatArea : public QObject {
    Q_OBJECT

    // The texts the code looks up, from the table.
    kmt::test::MapTranslator m_texts{{{"productDetail_vat", "Thuế suất"},
                                      {"productDetail_noApplyTaxDetail", "Không chịu thuế"},
                                      {"productDetail_noCalcTaxDetail", "Không tính thuế"}}};

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // An empty payment still writes its twelve keys: 0 for the numbers, null for the two times and
    // the method. Reading {} and default construction have to agree, so the same expected object
    // serves both.
    void emptyPayment() {
        const QJsonValue null(QJsonValue::Null);
        const QJsonObject expected{
            {"creator", 0},    {"createTime", null}, {"updater", 0},          {"updateTime", null},
            {"id", 0},         {"billId", 0},        {"paymentMethod", null}, {"amount", 0},
            {"cardAmount", 0}, {"refund", 0},        {"debtType", 0},         {"debt", 0}};
        QCOMPARE(PaymentMB::fromJson({}).toJson(), expected);
        QCOMPARE(PaymentMB{}.toJson(), expected);
    }

    // The server's payment JSON comes back as it was read, its times to the microsecond.
    void paymentRoundTrip() {
        // The id is 2^53 + 1, the first whole number a double cannot hold; read through a double
        // it would come back as 9007199254740992. The amounts mix whole numbers and a fraction,
        // and both must come back unchanged.
        const QJsonObject json = json::parseObject(
            R"({"creator": 77, "createTime": "2024-03-01T09:45:10.250400", "updater": 78,
                "updateTime": "2024-03-01T09:45:10.000007", "id": 9007199254740993, "billId": 12,
                "paymentMethod": "Chuyển khoản", "amount": 150000, "cardAmount": 20000.5, "refund": 0,
                "debtType": 0, "debt": 1000})");
        const PaymentMB payment = PaymentMB::fromJson(json);
        QCOMPARE(payment.id, 9007199254740993LL);
        // QDateTime stops at milliseconds, so the six digits are split: .250400 gives 250 ms in
        // dateTime and 400 beside it, .000007 gives 0 ms and 7.
        QCOMPARE(payment.createTime->dateTime, QDateTime(QDate(2024, 3, 1), QTime(9, 45, 10, 250)));
        QCOMPARE(payment.createTime->extraMicroseconds, 400);
        QCOMPARE(payment.updateTime->extraMicroseconds, 7);
        QCOMPARE(payment.toJson(), json);
        QCOMPARE(PaymentMB::fromJson(payment.toJson()), payment);
    }

    // Every form a time was ever written in still reads (the orders handed between pages, the
    // earlier form with milliseconds and the zone it was read with): as the same moment, written
    // back as local time to the microsecond.
    void paymentTimesAcceptTheServersForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::addColumn<int>("micros");
        QTest::newRow("local") << "2024-03-01T09:45:10" << QDateTime(QDate(2024, 3, 1), QTime(9, 45, 10))
                               << 0;
        QTest::newRow("space") << "2024-03-01 09:45:10" << QDateTime(QDate(2024, 3, 1), QTime(9, 45, 10))
                               << 0;
        // Where a text names its zone the expected moment is given in UTC, so the row does not
        // depend on the zone of the machine; texts without one are taken as local time.
        QTest::newRow("utc") << "2024-03-01T02:45:10Z"
                             << QDateTime(QDate(2024, 3, 1), QTime(2, 45, 10), Qt::UTC) << 0;
        QTest::newRow("milliseconds, utc (earlier form)")
            << "2024-03-01T02:45:10.000Z" << QDateTime(QDate(2024, 3, 1), QTime(2, 45, 10), Qt::UTC) << 0;
        // 09:45 at +07:00 is 02:45 UTC, with the 250 ms kept.
        QTest::newRow("milliseconds, offset (earlier form)")
            << "2024-03-01T09:45:10.250+07:00" << QDateTime(QDate(2024, 3, 1), QTime(2, 45, 10, 250), Qt::UTC)
            << 0;
        QTest::newRow("milliseconds, local (earlier form)")
            << "2024-03-01T09:45:10.250" << QDateTime(QDate(2024, 3, 1), QTime(9, 45, 10, 250)) << 0;
        QTest::newRow("micro") << "2024-03-01T09:45:10.123456"
                               << QDateTime(QDate(2024, 3, 1), QTime(9, 45, 10, 123)) << 456;
        QTest::newRow("date") << "2024-03-01" << QDateTime(QDate(2024, 3, 1), QTime(0, 0)) << 0;
    }

    void paymentTimesAcceptTheServersForms() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        QFETCH(int, micros);
        const PaymentMB payment = PaymentMB::fromJson({{"createTime", text}});
        QVERIFY(payment.createTime);
        QCOMPARE(payment.createTime->dateTime.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
        QCOMPARE(payment.createTime->extraMicroseconds, micros);
        const QString written = payment.toJson().value(u"createTime").toString();
        // The millisecond text is followed by the microseconds padded to three digits: 123 ms and
        // 456 give .123456, and 0 gives 000. Without the padding a 7 would be read back as 700.
        QCOMPARE(written, expected.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) +
                              QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0')));
        // The written text has no zone, so this holds if it is read back as the same local moment
        // the first text named.
        QCOMPARE(PaymentMB::fromJson({{"createTime", written}}), payment);
    }

    void paymentFailsOnBadTimesAndKinds_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not a time") << QByteArray(R"({"createTime": "hôm nay"})");
        // An empty text is an error, unlike an absent time, which leaves the field unset.
        QTest::newRow("empty time") << QByteArray(R"({"updateTime": ""})");
        QTest::newRow("impossible date") << QByteArray(R"({"createTime": "2024-02-30T10:00:00"})");
        QTest::newRow("number as time") << QByteArray(R"({"createTime": 1709260000})");
        QTest::newRow("number as method") << QByteArray(R"({"paymentMethod": 1})");
        // debtType is a whole number: 0.5 is refused rather than cut to 0. An amount written as
        // text is not converted either.
        QTest::newRow("fraction in debt type") << QByteArray(R"({"debtType": 0.5})");
        QTest::newRow("text in amount") << QByteArray(R"({"amount": "150000"})");
    }

    void paymentFailsOnBadTimesAndKinds() {
        QFETCH(QByteArray, json);
        // Parsed outside the check, so that the JsonError it expects can come from fromJson alone.
        const QJsonObject map = json::parseObject(json);
        QVERIFY_THROWS_EXCEPTION(JsonError, PaymentMB::fromJson(map));
    }

    void vatChoices() {
        const QList<VatModel> list = AppCollection::listVATRate();
        // The order counts too: tst_order_model_qml takes KCT by its place, entry 4. A
        // percentage's long text is the looked-up tax word followed by the label; the two negative
        // codes have a whole text each.
        const QList<VatModel> expected{{0, "0%", "Thuế suất 0%"},      {5, "5%", "Thuế suất 5%"},
                                       {8, "8%", "Thuế suất 8%"},      {10, "10%", "Thuế suất 10%"},
                                       {-1, "KCT", "Không chịu thuế"}, {-2, "KTT", "Không tính thuế"}};
        QCOMPARE(list, expected);
    }

    void vatCodes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("choice");
        QTest::newRow("0") << 0 << 0 << "0%";
        QTest::newRow("5") << 5 << 5 << "5%";
        QTest::newRow("8") << 8 << 8 << "8%";
        QTest::newRow("10") << 10 << 10 << "10%";
        // The negative codes count as 0 percent. Codes -1 and -2 are choices in the list, -3 and
        // -4 are not; 7 keeps its percentage though no choice carries it.
        QTest::newRow("not subject") << -1 << 0 << "KCT";
        QTest::newRow("not computed") << -2 << 0 << "KTT";
        QTest::newRow("typed by hand") << -3 << 0 << "";
        QTest::newRow("not set") << -4 << 0 << "";
        QTest::newRow("a typed rate") << 7 << 7 << "";
    }

    void vatCodes() {
        QFETCH(int, code);
        QFETCH(int, percent);
        QFETCH(QString, choice);
        QCOMPARE(VatModel::percentOf(code), percent);
        const auto found = AppCollection::findVATRate(code);
        // No match is turned into an empty text, which is what the rows without a choice expect.
        QCOMPARE(found ? found->label : QString(), choice);
    }

    void area_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<AreaSettingEnum>>("setting");
        QTest::addColumn<std::optional<AreaStatusEnum>>("active");
        QTest::addColumn<bool>("hasTime");
        QTest::newRow("kitchen, inactive")
            << QByteArray(R"({"setting": 1, "active": 0})") << std::optional(AreaSettingEnum::kitchen)
            << std::optional(AreaStatusEnum::inactive) << false;
        QTest::newRow("both, deleted")
            << QByteArray(R"({"setting": 2, "active": -1, "createTime": "2024-01-05"})")
            << std::optional(AreaSettingEnum::printerAndKitchen) << std::optional(AreaStatusEnum::deleted)
            << true;
        // A number outside the enum, a fraction and an unreadable time are dropped and leave the
        // field empty; the same time in a payment would throw.
        QTest::newRow("unknown numbers")
            << QByteArray(R"({"setting": 5, "active": 1.5, "createTime": "abc"})")
            << std::optional<AreaSettingEnum>() << std::optional<AreaStatusEnum>() << false;
        QTest::newRow("printer, active")
            << QByteArray(R"({"setting": 0, "active": 1, "printer": null,
                                                           "printType": "LAN", "createTime": "2024-01-05T08:00:00Z"})")
            << std::optional(AreaSettingEnum::printer) << std::optional(AreaStatusEnum::active) << true;
        QTest::newRow("empty") << QByteArray("{}") << std::optional<AreaSettingEnum>()
                               << std::optional<AreaStatusEnum>() << false;
    }

    void area() {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<AreaSettingEnum>, setting);
        QFETCH(std::optional<AreaStatusEnum>, active);
        QFETCH(bool, hasTime);
        const AreaModel area = AreaModel::fromJson(json::parseObject(json));
        QVERIFY(area.setting == setting);
        QVERIFY(area.active == active);
        QCOMPARE(area.createTime.has_value(), hasTime);
    }

    void areaReadsNames() {
        const AreaModel area =
            AreaModel::fromJson(json::parseObject(R"({"id": 4, "comId": 2001, "name": "Bếp nóng"})"));
        QCOMPARE(area.id, 4);
        QCOMPARE(area.comId, 2001);
        QCOMPARE(area.name, QString("Bếp nóng"));
        QVERIFY(!AreaModel::fromJson({}).name);
    }

    void areaFailsOnWrongKinds_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("number in name") << QByteArray(R"({"name": 1})");
        QTest::newRow("number in printer") << QByteArray(R"({"printer": 1})");
        QTest::newRow("map in print type") << QByteArray(R"({"printType": {}})");
        // Leniency ends at the kind of value: 5 as a setting is dropped, but the text "1" is an
        // error although it looks like a known setting.
        QTest::newRow("text in setting") << QByteArray(R"({"setting": "1"})");
        QTest::newRow("text in id") << QByteArray(R"({"id": "4"})");
    }

    void areaFailsOnWrongKinds() {
        QFETCH(QByteArray, json);
        const QJsonObject map = json::parseObject(json);
        QVERIFY_THROWS_EXCEPTION(JsonError, AreaModel::fromJson(map));
    }

    void enumTexts() {
        QCOMPARE(toString(AreaSettingEnum::printer), "AreaSettingEnum.printer");
        QCOMPARE(toString(AreaSettingEnum::kitchen), "AreaSettingEnum.kitchen");
        QCOMPARE(toString(AreaSettingEnum::printerAndKitchen), "AreaSettingEnum.printerAndKitchen");
        QCOMPARE(toString(AreaStatusEnum::deleted), "AreaStatusEnum.deleted");
        QCOMPARE(toString(AreaStatusEnum::inactive), "AreaStatusEnum.inactive");
        QCOMPARE(toString(AreaStatusEnum::active), "AreaStatusEnum.active");
    }

    void areaRequest_data() {
        QTest::addColumn<std::optional<AreaStatusEnum>>("active");
        QTest::addColumn<QJsonValue>("written");
        QTest::newRow("active") << std::optional(AreaStatusEnum::active) << QJsonValue(1);
        QTest::newRow("inactive") << std::optional(AreaStatusEnum::inactive) << QJsonValue(0);
        QTest::newRow("deleted") << std::optional(AreaStatusEnum::deleted) << QJsonValue(-1);
        QTest::newRow("any") << std::optional<AreaStatusEnum>() << QJsonValue(QJsonValue::Null);
    }

    void areaRequest() {
        QFETCH(std::optional<AreaStatusEnum>, active);
        QFETCH(QJsonValue, written);
        AreaRequest request;
        request.comId = 2001;
        request.page = 2;
        request.name = QStringLiteral("bếp");
        request.active = active;
        // size and setting were not set above: size goes out as 10 by default, setting as null.
        QCOMPARE(request.toJson(), (QJsonObject{{"comId", 2001},
                                                {"page", 2},
                                                {"size", 10},
                                                {"name", "bếp"},
                                                {"setting", QJsonValue::Null},
                                                {"active", written}}));
    }

    void tableHandOff() {
        const QJsonValue null(QJsonValue::Null);
        // Unset fields are written as null, where an empty payment writes 0 for its numbers.
        QCOMPARE(TableToOrderModel{}.toJson(), (QJsonObject{{"areaId", null},
                                                            {"areaName", null},
                                                            {"areaUnitId", null},
                                                            {"areaUnitName", null},
                                                            {"reservationId", null}}));
        TableToOrderModel table;
        table.areaName = QStringLiteral("Tầng 1");
        // Again 2^53 + 1, to show that the id is written as a whole number and not through a
        // double.
        table.areaUnitId = 9007199254740993LL;
        table.areaUnitName = QStringLiteral("Bàn 4");
        table.reservationId = 3;
        QCOMPARE(table.toJson(), (QJsonObject{{"areaId", null},
                                              {"areaName", "Tầng 1"},
                                              {"areaUnitId", 9007199254740993LL},
                                              {"areaUnitName", "Bàn 4"},
                                              {"reservationId", 3}}));
    }

    // The order page's argument travels through the navigator as a QVariant.
    void argumentTravelsInAVariant() {
        ArgumentModel argument;
        argument.item = OrderModelMB{};
        argument.item->id = 5;
        argument.table = TableToOrderModel{};
        argument.fromTablePage = true;
        const QVariant v = QVariant::fromValue(argument);
        // value() gives a default ArgumentModel when the variant holds another type, and that one
        // has no item; the fields set above must therefore come back.
        const auto back = v.value<ArgumentModel>();
        QCOMPARE(back.item->id, 5);
        QCOMPARE(back.fromTablePage, true);
        QVERIFY(!back.discountName);
        QVERIFY(!ArgumentModel{}.item && !ArgumentModel{}.table && !ArgumentModel{}.fromTablePage);
    }
};

// These models draw nothing, so a core application without a window system is enough.
QTEST_GUILESS_MAIN(TestPaymentVatArea)
#include "tst_payment_vat_area.moc"
