// The card records as the server sends and takes them, and the card calls' paths, queries and
// bodies against a server on loopback.

#include "kmt_feat_tag/feat/tag/models/tag_models.h"
#include "kmt_feat_tag/feat/tag/repository/tag_repository.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace kmt;
using namespace kmt::tag;

namespace {

// Builds the smallest card that reads: the four keys the required-key test takes away one by one.
// count, rank, note, index and customers are left out, so a test that needs one inserts it.
QJsonObject recordsCard(qint64 id, const QString& name) {
    return {{"id", id}, {"name", name}, {"isDefault", false}, {"status", 1}};
}

// Whether the list call failed as an unreadable reply.
QCoro::Task<bool> listFailsAsDecode(TagRepository& repository) {
    // A RequestError of another kind gives false just as a readable list does. An exception of any
    // other type is not caught here and leaves through the awaiting test.
    try {
        co_await repository.getAllTag(QString());
    } catch (const RequestError& e) {
        co_return e.kind() == RequestError::Kind::Decode;
    }
    // Reached only when the reply was read without a RequestError, so a list that wrongly accepts
    // a bad card ends up here.
    co_return false;
}

// Callers with nothing to return pass {}, which makes a default QJsonValue: the data is then JSON
// null, not an empty object.
QJsonObject recordsEnvelope(const QJsonValue& data) {
    return test::accepted(data);
}

} // namespace

// Qt Test runs the private slots one after another. A slot ending in _data fills the table for the
// slot of the same name, which then runs once for each row.
class TestTagRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // Absent keys fall into two groups: customers and count read as empty and 0, while rank, note
    // and index stay without a value. shownRank() still gives 1 for a card without a rank.
    void cardReadsItsDefaults() {
        const TagModel card = TagModel::fromJson(recordsCard(5, QStringLiteral("Thẻ bạc")));
        QCOMPARE(card.customers.size(), 0);
        QCOMPARE(card.count, 0);
        QVERIFY(!card.rank);
        QVERIFY(!card.note);
        QVERIFY(!card.index);
        QVERIFY(card.active());
        QCOMPARE(card.shownRank(), 1);
    }

    // The row for 2 matters: a check for "not zero" would pass the other two rows and fail this
    // one.
    void statusOtherThanOneIsInactive_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("active");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("2") << 2 << false;
    }
    void statusOtherThanOneIsInactive() {
        QFETCH(int, status);
        QJsonObject json = recordsCard(1, QStringLiteral("A"));
        // The base card already has status 1, so the insert replaces it.
        json.insert("status", status);
        QFETCH(bool, active);
        QCOMPARE(TagModel::fromJson(json).active(), active);
    }

    // Four required keys, each once missing and once null, make eight rows; three more give a
    // value of the wrong kind.
    void aCardWithoutARequiredKeyDoesNotRead_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        for (const char* key : {"id", "name", "isDefault", "status"}) {
            // Undefined is the table's mark for "take the key away"; Null is inserted as a real
            // JSON null. Both must be refused.
            QTest::addRow("%s missing", key) << QString::fromLatin1(key) << QJsonValue(QJsonValue::Undefined);
            QTest::addRow("%s null", key) << QString::fromLatin1(key) << QJsonValue(QJsonValue::Null);
        }
        // Text that looks like the right value is still refused: "true" is no boolean and "1" is
        // no number.
        QTest::newRow("isDefault as text") << "isDefault" << QJsonValue("true");
        QTest::newRow("status as text") << "status" << QJsonValue("1");
        // customers may be left out, as the defaults test shows, but when it is there a map does
        // not pass for a list.
        QTest::newRow("customers as map") << "customers" << QJsonValue(QJsonObject{});
    }
    void aCardWithoutARequiredKeyDoesNotRead() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject json = recordsCard(1, QStringLiteral("A"));
        if (value.isUndefined())
            json.remove(key);
        else
            json.insert(key, value);
        // Passes only when a JsonError is thrown; a card that reads, or an exception of an
        // unrelated type, fails the row.
        QVERIFY_THROWS_EXCEPTION(JsonError, TagModel::fromJson(json));
    }

    // The order has to be checked on the text, since a QJsonObject keeps its keys sorted by name
    // and would hide a change of order.
    void cardWritesItsKeysInOrder() {
        QJsonObject json = recordsCard(7, QStringLiteral("Thẻ vàng"));
        json.insert("count", 7);
        json.insert("rank", 3);
        json.insert("customers", QJsonArray{QJsonObject{{"id", 606}, {"name", "Phan Minh Tuấn"}}});
        const TagModel card = TagModel::fromJson(json);
        // count says 7 but one holder is listed: customerCount() counts the list and does not
        // repeat count.
        QCOMPARE(card.customerCount(), 1);
        const QByteArray text = json::toText(card);
        // Absent values are written too: note as null, and the holder's comId as 0 ahead of the id
        // it was given.
        QVERIFY(
            text.startsWith(R"({"id":7,"name":"Thẻ vàng","count":7,"isDefault":false,"status":1,"rank":3,)"
                            R"("note":null,"customers":[{"comId":0,"id":606,)"));
        // The holder came with two keys and is written with 21, so a field added to or dropped
        // from the holder's written form changes this number.
        QCOMPARE(card.toJson().value("customers").toArray().first().toObject().size(), 21);
        // Writing and reading again must lose nothing, which includes the nulls written for absent
        // values reading back as absent.
        QCOMPARE(TagModel::fromJson(card.toJson()), card);
    }

    // A time that cannot be read does not fail the holder; it counts as absent, the same as an
    // empty text or null.
    void holderTimesAreReadLeniently_data() {
        QTest::addColumn<QJsonValue>("time");
        QTest::addColumn<bool>("present");
        QTest::newRow("day first with slashes") << QJsonValue("05/03/2024") << false;
        QTest::newRow("empty") << QJsonValue("") << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("iso") << QJsonValue("2024-03-05T10:00:00") << true;
    }
    void holderTimesAreReadLeniently() {
        QFETCH(QJsonValue, time);
        QFETCH(bool, present);
        // Both times get the row's value, so one row checks the two fields together.
        const TagCustomers holder =
            TagCustomers::fromJson({{"id", 1}, {"createTime", time}, {"updateTime", time}});
        QCOMPARE(holder.createTime.has_value(), present);
        QCOMPARE(holder.updateTime.has_value(), present);
        // value() gives Undefined for a key that is not there, and isNull() is false for that. The
        // check therefore also proves that an absent time is written as an explicit null.
        QCOMPARE(holder.toJson().value("createTime").isNull(), !present);
    }

    // The leniency for times does not reach the other fields: a number sent as text inside one
    // holder makes the whole card unreadable.
    void aHolderOfTheWrongKindFailsTheCard() {
        QJsonObject json = recordsCard(1, QStringLiteral("A"));
        json.insert("customers", QJsonArray{QJsonObject{{"pointBalance", "12"}}});
        QVERIFY_THROWS_EXCEPTION(JsonError, TagModel::fromJson(json));
    }

    // A create has no id yet and sends it as null instead of leaving the key out. An empty order
    // is written as an empty list.
    void requestBodies() {
        TagRequest create;
        create.name = QStringLiteral("Thẻ mới");
        create.isDefault = true;
        create.status = 1;
        QCOMPARE(json::toText(create),
                 QByteArray(R"({"id":null,"name":"Thẻ mới","isDefault":true,"status":1})"));
        TagSortRequest a{.id = 3, .rank = 1};
        TagSortRequest b{.id = 1, .rank = 2};
        QCOMPARE(TagSortRequest::listText({a, b}), QByteArray(R"([{"id":3,"rank":1},{"id":1,"rank":2}])"));
        QCOMPARE(TagSortRequest::listText({}), QByteArray("[]"));
    }

    // The replies are canned, so what is checked is mostly the request sent. requests().last() is
    // the latest request, so each check has to follow its own call before the next one is made.
    void callsGoToTheirPaths() {
        test::AppFixture app;
        app.server.on("GET", "/api/client/page/card/get-all/",
                      test::FakeReply::json(200, recordsEnvelope(QJsonArray{recordsCard(1, "A")})));
        app.server.on("GET", "/api/client/page/card/by-id/9",
                      test::FakeReply::json(200, recordsEnvelope(recordsCard(9, "B"))));
        app.server.on("POST", "/api/client/page/card/create",
                      test::FakeReply::json(200, recordsEnvelope({})));
        app.server.on("PUT", "/api/client/page/card/update", test::FakeReply::json(200, recordsEnvelope({})));
        app.server.on("PUT", "/api/client/page/card/delete/9",
                      test::FakeReply::json(200, recordsEnvelope({})));
        app.server.on("POST", "/api/client/page/card/sort", test::FakeReply::json(200, recordsEnvelope({})));
        // The repository is given pointers to the fixture's members, so app is declared first and
        // outlives it.
        TagRepository repository(&app.request, &app.appController);

        QCOMPARE(test::await(repository.getAllTag(QStringLiteral("vàng"))).data.size(), 1);
        // The keyword has letters outside ASCII and travels percent-encoded; FullyDecoded brings
        // back the text that was searched for.
        QCOMPARE(app.server.requests().last().query.queryItemValue("keyword", QUrl::FullyDecoded),
                 QStringLiteral("vàng"));
        test::await(repository.getAllTag(QString()));
        // A null keyword does not drop the parameter; the query still carries the key.
        QVERIFY(app.server.requests().last().query.hasQueryItem("keyword"));
        QCOMPARE(test::await(repository.getTagById(9)).data->name, QStringLiteral("B"));

        TagRequest update;
        update.id = 9;
        update.name = QStringLiteral("B");
        // The second argument picks the call: true sends a PUT to the update path with the id in
        // the body, false a POST to the create path.
        QVERIFY(test::await(repository.createUpdateTag(update, true)).status);
        QCOMPARE(app.server.requests().last().method, QByteArray("PUT"));
        QCOMPARE(app.server.requests().last().jsonBody().value("id").toInteger(), 9);
        QVERIFY(test::await(repository.createUpdateTag(TagRequest{}, false)).status);
        QCOMPARE(app.server.requests().last().path, QStringLiteral("/api/client/page/card/create"));
        // The id travels in the path alone, so the body has to be empty.
        QVERIFY(test::await(repository.deleteTag(9)).status);
        QVERIFY(app.server.requests().last().body.isEmpty());
        QVERIFY(test::await(repository.sortTag({TagSortRequest{.id = 9, .rank = 1}})).status);
        // The order is sent as a bare JSON array, so the body is parsed as a document and not as
        // an object.
        QCOMPARE(QJsonDocument::fromJson(app.server.requests().last().body).array().size(), 1);
    }

    // The first card is good on purpose: the list must fail as a whole instead of returning the
    // cards that did read.
    void oneBadCardFailsTheWholeList() {
        test::AppFixture app;
        QJsonObject bad = recordsCard(2, "B");
        bad.remove("isDefault");
        app.server.on("GET", "/api/client/page/card/get-all/",
                      test::FakeReply::json(200, recordsEnvelope(QJsonArray{recordsCard(1, "A"), bad})));
        TagRepository repository(&app.request, &app.appController);
        QVERIFY(test::await(listFailsAsDecode(repository)));
    }
};

QTEST_GUILESS_MAIN(TestTagRecords)
#include "tst_tag_records.moc"
