// The envelopes and list queries over the one JSON reader.

#include "kmt_core/enums/enums.h"
#include "kmt_core/models/base_response.h"
#include "kmt_core/values/api_url.h"
#include "kmt_core/values/app_dimens.h"
#include "kmt_core/values/app_str.h"
#include "support/map_translator.h"

#include <QTest>

namespace {

// A small record that stands in for real payloads. The single envelope is handed its fromJson as a
// decoder, the list envelope only gets the type, and toJson serves the writer tests.
struct Row {
    qint64 id = 0;
    QString name;
    static Row fromJson(const QJsonObject& json) {
        // A missing key is no error here: one test below reads a row that has an id and no name. A
        // key of the wrong kind throws JsonError.
        const kmt::JsonReader r(json);
        return {r.int64(u"id"), r.text(u"name")};
    }
    // The order of the put calls is the order of the keys in the text, so id has to come before
    // name for the success envelope to match.
    QJsonObject toJson() const { return kmt::JsonWriter().put("id", id).put("name", name).object(); }
};

QJsonObject parse(const char* text) {
    return kmt::json::parseObject(QByteArray(text));
}

} // namespace

// The tests go from reading envelopes, through refusals, to writing them, and end with paths,
// texts, font sizes and promotion numbers. Two envelope shapes are covered: one with a single
// optional value as data, and one with a list of rows and a count.
class TestEnvelopes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Missing keys give defaults instead of an error, and the default status is false, so an empty
    // reply never passes for a success. The single envelope then holds no data at all, while the
    // list holds an empty list.
    void emptyMapGivesDefaults() {
        const auto e = kmt::BaseResponsePos<Row>::fromJson(QJsonObject{}, &Row::fromJson);
        QCOMPARE(e.status, false);
        QVERIFY(e.reason.isEmpty());
        QVERIFY(e.message.isEmpty());
        QVERIFY(!e.data);
        const auto list = kmt::BaseResponseBoList<Row>::fromJson(QJsonObject{});
        QCOMPARE(list.status, false);
        QCOMPARE(list.count, 0);
        QVERIFY(list.data.isEmpty());
    }

    // A decoder is given, yet null data leaves the value unset; it does not become a Row with id
    // 0.
    void successWithoutDataHasNoData() {
        const auto e =
            kmt::BaseResponsePos<Row>::fromJson(parse(R"({"status":true,"data":null})"), &Row::fromJson);
        QVERIFY(e.status);
        QVERIFY(!e.data);
    }

    // With QJsonValue as the type, data may be of another kind than a map. The same kind of array
    // makes an envelope of Row fail, as the table of wrong kinds shows.
    void dataWithoutDecoderIsKeptAsIs() {
        const auto e = kmt::BaseResponsePos<QJsonValue>::fromJson(parse(R"({"status":true,"data":[1,2]})"));
        QVERIFY(e.data);
        QCOMPARE(e.data->toArray(), (QJsonArray{1, 2}));
    }

    void decodesDataAndMessages() {
        // The id is 2^53 + 1, the first whole number a double cannot hold. Read by way of a double
        // it would come back as 9007199254740992.
        const auto e = kmt::BaseResponsePos<Row>::fromJson(
            parse(
                R"({"status":false,"reason":"r","message":[{"code":"E1","message":"Sai"}],"data":{"id":9007199254740993,"name":"A"}})"),
            &Row::fromJson);
        QCOMPARE(e.reason, QStringLiteral("r"));
        QCOMPARE(e.message.size(), 1);
        QCOMPARE(e.message.first(), (kmt::Message{"E1", "Sai"}));
        // Both a reason and a message are present, and the message wins.
        QCOMPARE(e.failureText(), QStringLiteral("Sai"));
        QCOMPARE(e.data->id, 9007199254740993LL); // 64-bit ids survive exactly
    }

    void listKeepsServerCount() {
        QJsonArray rows;
        for (int i = 0; i < 20; ++i)
            rows.append(QJsonObject{{"id", i}, {"name", QString::number(i)}});
        // The count is the server's own number and not the size of the page: 20 rows arrive and
        // count stays 57. The second read below shows the same for a page without rows.
        const auto list = kmt::BaseResponseBoList<Row>::fromJson(
            QJsonObject{{"status", true}, {"count", 57}, {"data", rows}});
        QCOMPARE(list.count, 57);
        QCOMPARE(list.data.size(), 20);
        QCOMPARE(list.data.at(19).name, QStringLiteral("19"));
        QCOMPARE(
            kmt::BaseResponseBoList<Row>::fromJson(parse(R"({"status":true,"data":[],"count":57})")).count,
            57);
    }

    // Each row holds one wrong value and leaves the other keys out. Missing keys are allowed, so
    // the wrong kind alone can cause the failure. The list column picks the envelope that reads
    // the text.
    void wrongKindsFailTheWholeRead_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("list");
        QTest::newRow("status as text") << QByteArray(R"({"status":"true"})") << false;
        QTest::newRow("reason as number") << QByteArray(R"({"reason":5})") << false;
        QTest::newRow("message not a list") << QByteArray(R"({"message":"x"})") << false;
        QTest::newRow("message code as number") << QByteArray(R"({"message":[{"code":1}]})") << false;
        QTest::newRow("data not a map") << QByteArray(R"({"data":[1]})") << false;
        QTest::newRow("row id as text") << QByteArray(R"({"data":{"id":"12"}})") << false;
        // A fraction is refused and not rounded: 5.5 becomes neither 5 nor 6.
        QTest::newRow("row id a fraction") << QByteArray(R"({"data":{"id":5.5}})") << false;
        QTest::newRow("count as text") << QByteArray(R"({"count":"57"})") << true;
        QTest::newRow("count a fraction") << QByteArray(R"({"count":5.5})") << true;
        QTest::newRow("list reason as number") << QByteArray(R"({"reason":3})") << true;
        QTest::newRow("list row not a map") << QByteArray(R"({"data":[3]})") << true;
    }

    void wrongKindsFailTheWholeRead() {
        QFETCH(QByteArray, json);
        QFETCH(bool, list);
        // Parsed outside the checks below, so the expected JsonError can only come from reading
        // the envelope and not from malformed text.
        const QJsonObject object = kmt::json::parseObject(json);
        if (list)
            QVERIFY_THROWS_EXCEPTION(kmt::JsonError, kmt::BaseResponseBoList<Row>::fromJson(object));
        else
            QVERIFY_THROWS_EXCEPTION(kmt::JsonError,
                                     kmt::BaseResponsePos<Row>::fromJson(object, &Row::fromJson));
    }

    // What counts is the value, not how it is written: 5000.0 has no fraction and reads as 5000,
    // while 5.5 fails in the table above.
    void wholeNumbersReadAsIntegers() {
        const auto e =
            kmt::BaseResponsePos<Row>::fromJson(parse(R"({"data":{"id":5000.0}})"), &Row::fromJson);
        QCOMPARE(e.data->id, 5000);
    }

    // The list envelope does not keep the reason but still checks its kind: text passes here, and
    // a number fails the read in the table above.
    void listReasonTextIsAccepted() {
        QCOMPARE(kmt::BaseResponseBoList<Row>::fromJson(parse(R"({"status":true,"reason":"ok"})")).status,
                 true);
    }

    // A refused list says why with its first message; it keeps no reason, so without a message the
    // runner's generic text shows.
    void aRefusedListSaysWhy_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("a message and a reason")
            << QByteArray(R"({"status":false,"reason":"r","message":[{"message":"m"}]})") << "m";
        // The first message that has text is used, not simply the first in the list: the empty one
        // is passed over and m2 is taken.
        QTest::newRow("an empty message, then one")
            << QByteArray(R"({"status":false,"message":[{"message":""},{"message":"m2"}]})") << "m2";
        QTest::newRow("a reason without messages: generic")
            << QByteArray(R"({"status":false,"reason":"r","message":[]})") << "";
        QTest::newRow("a reason and an empty message: generic")
            << QByteArray(R"({"status":false,"reason":"r","message":[{"message":""}]})") << "";
        QTest::newRow("neither") << QByteArray(R"({"status":false,"message":[]})") << "";
    }
    void aRefusedListSaysWhy() {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        const auto list = kmt::BaseResponseBoList<Row>::fromJson(parse(body.constData()));
        // Caught by hand and not with the exception macro, because the text and the reason inside
        // the exception are checked as well. A call that returns normally runs on into QFAIL.
        try {
            list.throwIfRefused();
            QFAIL("a refusal must throw");
        } catch (const kmt::ResponseRefused& refusal) {
            QCOMPARE(refusal.text(), text);
            // Holds even for the rows whose body has the reason r, since the list envelope drops
            // it while reading.
            QCOMPARE(refusal.reason(), QString());
        }
    }

    // Each writer gives its keys in a fixed order, the one the server and the stored files expect;
    // a QJsonObject would sort them.
    void writersKeepTheirKeyOrder_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("expected");

        // Status and data are left at their defaults. Data that is not set is still written, as
        // null, so the key is never missing.
        kmt::BaseResponsePos<QJsonValue> refused;
        refused.reason = QStringLiteral("r");
        QTest::newRow("failure envelope, no data")
            << refused.toJson().toJsonText()
            << QByteArray(R"({"message":[],"reason":"r","status":false,"data":null})");

        kmt::BaseResponsePos<Row> success;
        success.status = true;
        success.message = {{QStringLiteral("OK"), QStringLiteral("Đã lưu")}};
        success.data = Row{5, QStringLiteral("Trà")};
        QTest::newRow("success envelope with a message and data")
            << success.toJson().toJsonText()
            << QByteArray(
                   R"({"message":[{"code":"OK","message":"Đã lưu"}],"reason":"","status":true,"data":{"id":5,"name":"Trà"}})");

        kmt::BaseRequestList list;
        list.page = 2;
        list.size = 20;
        list.sort = QStringLiteral("name,asc");
        list.keyword = QStringLiteral("  cà phê sữa  ");
        QTest::newRow("list query, keyword trimmed, inner blanks kept")
            << list.toJson().toJsonText()
            << QByteArray(R"({"page":2,"size":20,"sort":"name,asc","keyword":"cà phê sữa"})");

        QTest::newRow("list query with no changes")
            << kmt::BaseRequestList().toJson().toJsonText()
            << QByteArray(R"({"page":0,"size":10,"sort":"","keyword":""})");

        // This query names its keys differently from the one above: pageSize and key where the
        // other has size and keyword. A groupId of 0 is written and not left out.
        QTest::newRow("product query with no changes")
            << kmt::BaseRequestWithItem().toJson().toJsonText()
            << QByteArray(R"({"page":0,"pageSize":10,"key":"","groupId":0})");

        // The fields are set in another order than they are written, key before page, which shows
        // that the writer alone decides the order.
        kmt::BaseRequestWithItem item;
        item.key = QStringLiteral("trà");
        item.page = 1;
        item.pageSize = 20;
        item.groupId = 12;
        QTest::newRow("product query of a group")
            << item.toJson().toJsonText()
            << QByteArray(R"({"page":1,"pageSize":20,"key":"trà","groupId":12})");
    }

    void writersKeepTheirKeyOrder() {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, expected);
        // Compares the bytes. Parsing both sides first would hide a wrong order, because two JSON
        // objects with the same keys and values are equal.
        QCOMPARE(written, expected);
    }

    // A list query in the query string follows the same order.
    void listQueryAsQueryString() {
        // The outer blanks are trimmed and the inner one becomes %20, so \" a b \" ends up as
        // a%20b. The empty sort keeps its key, with nothing after the equals sign.
        kmt::BaseRequestList list;
        list.keyword = QStringLiteral(" a b ");
        QCOMPARE(list.toJson().toQuery(), QStringLiteral("page=0&size=10&sort=&keyword=a%20b"));
    }

    // An id of 0 is put into the path like any other number and does not count as missing.
    void apiPathsEndInTheId() {
        QCOMPARE(kmt::ApiUrl::urlGetInvoice(0), QStringLiteral("/api/client/page/invoice/by-id/0"));
        QCOMPARE(kmt::ApiUrl::urlGetCompanyInfo(2001),
                 QStringLiteral("/api/client/page/config/get-company-configs/2001"));
        QCOMPARE(kmt::ApiUrl::urlDeletePrinter(7), QStringLiteral("/api/client/page/print-setting/delete/7"));
    }

    // The texts come from the table with the code put in its place.
    void composedTexts() {
        // Nothing below uses this object by name: it supplies the texts just by being alive, so it
        // has to stay in scope for both calls.
        const kmt::test::MapTranslator texts(
            {{"bills_deleteOfflineOrder",
              "Đơn hàng @code sẽ bị xoá vĩnh viễn và không thể khôi phục. Bạn có tiếp tục?"},
             {"device_registeredCode", "Đăng ký thành công. Mã thiết bị của bạn là @code"}});
        QCOMPARE(
            kmt::AppStr::noteDeleteBillOffline(QStringLiteral("DH12")),
            QStringLiteral("Đơn hàng DH12 sẽ bị xoá vĩnh viễn và không thể khôi phục. Bạn có tiếp tục?"));
        QCOMPARE(kmt::AppStr::deviceCodeSuccess(QStringLiteral("AB1")),
                 QStringLiteral("Đăng ký thành công. Mã thiết bị của bạn là AB1"));
    }

    // QCOMPARE allows doubles a tiny relative difference, so the result need not match 12.8 to the
    // last bit.
    void fontSizesFollowTextScale() { QCOMPARE(kmt::AppDimens::fontMedium(1.25), 12.8); }

    void promotionKinds_data() {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<bool>("known");
        QTest::newRow("100") << qint64(100) << true;
        QTest::newRow("102") << qint64(102) << true;
        QTest::newRow("200") << qint64(200) << true;
        QTest::newRow("300") << qint64(300) << true;
        // 101 lies between two known numbers, so a check that only tests a range would wrongly
        // accept it.
        QTest::newRow("101") << qint64(101) << false;
    }

    void promotionKinds() {
        QFETCH(qint64, number);
        QFETCH(bool, known);
        const auto kind = kmt::promotionTypeFromNumber(number);
        QCOMPARE(kind.has_value(), known);
        // The optional is read only when it holds a value, as reading an empty one is undefined.
        // Turning the kind back into a number must give the number it came from.
        if (known)
            QCOMPARE(qint64(*kind), number);
    }
};

QTEST_GUILESS_MAIN(TestEnvelopes)
#include "tst_envelopes.moc"
