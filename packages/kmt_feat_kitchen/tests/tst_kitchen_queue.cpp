// The kitchen queue against a server on loopback: the lenient records, the copy a status change
// sends, the columns of the display configuration, the paging of both columns on phones and on
// desktops, the status changes with their permissions and texts, and what failures leave behind.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_kitchen/kitchen/component/kitchen_component.h"
#include "kmt_feat_kitchen/kitchen/processing/controller/processing_ctrl.h"
#include "support/await.h"
#include "support/bytes_reading.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::kitchen;

namespace {

// Builds a queue row whose other ids follow from its own: id 1 gives request 501, product unit 701
// and bill 9001, so a mixed-up field shows in the sent body. The row carries neither status nor
// type; those must come from the column that asked.
QJsonObject queueLine(qint64 id, const QString& name, double waiting, double prepared = 0) {
    return {{"processingRequestId", 500 + id},
            {"productProductUnitId", 700 + id},
            {"productName", name},
            {"createTime", "2024-01-15 08:05:00"},
            {"creatorName", "Lan"},
            {"processingQuantity", waiting},
            {"processedQuantity", prepared},
            {"canceledQuantity", 0},
            {"billId", 9000 + id},
            {"billCode", "HD0001"},
            {"id", id},
            {"areaUnitId", 11},
            {"areaUnitName", "Bàn 1"},
            {"unitName", "Ly"}};
}

QJsonObject queuePage(const QJsonArray& rows) {
    return test::acceptedPage(rows);
}

// A refusal is an ordinary answer whose envelope says no. Its text is what the user is expected to
// read in the snack bar.
QJsonObject refusal(const QString& text) {
    return test::refused("Lỗi", {test::message("E1", text)});
}

QJsonObject accepted() {
    return test::accepted();
}

// The code decides which column the entry configures. An inactive entry remains in the list, which
// lets tests tell a switched-off column from an absent one.
DisplayConfigModel configEntry(const QString& code, const QString& name, int position, bool active = true) {
    DisplayConfigModel entry;
    entry.code = code;
    entry.displayName = name;
    entry.position = position;
    entry.active = active;
    return entry;
}

// Goes through fromJson so that the fields are filled as for a real row, then sets status and type
// by hand, since the row has neither. The id is 1 and the dish Phở bò in every such entry.
ProcessingModel entryOf(int status, double waiting, double prepared) {
    ProcessingModel entry =
        ProcessingModel::fromJson(queueLine(1, QStringLiteral("Phở bò"), waiting, prepared));
    entry.status = status;
    entry.type = queue_type::priority;
    return entry;
}

// The order of keys in a JSON text.
QStringList keysInOrder(const QByteArray& json) {
    // Reads the raw bytes because QJsonObject sorts its keys and so loses the order in which they
    // were sent. Only keys of the outermost object are collected: {"a":{"b":1},"c":2} gives a and
    // c. The outermost value must be an object, as strings of an outermost array would count as
    // keys.
    QStringList out;
    int depth = 0;
    bool inString = false;
    QString current;
    // True while the next string would stand before a colon, which is how a key is told from a
    // text value.
    bool key = true;
    for (int i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (inString) {
            // The character after a backslash is taken as it stands, so an escaped quote does not
            // end the string. Escapes are not decoded, which is enough for plain key names.
            if (c == '\\') {
                current += QLatin1Char(json.at(++i));
            } else if (c == '"') {
                inString = false;
                // Depth 1 keeps out the keys of nested objects, and the flag keeps out text values
                // such as the one in "a":"x".
                if (depth == 1 && key)
                    out.append(current);
            } else {
                current += QLatin1Char(c);
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            current.clear();
        } else if (c == '{' || c == '[') {
            // An opening bracket of an array sets the flag too. That does no harm below the
            // outermost object, since strings at greater depth are not collected.
            ++depth;
            key = true;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ':') {
            // What follows a colon is a value, until the next comma at line level or inside a
            // nested value turns the flag back.
            key = false;
        } else if (c == ',') {
            key = true;
        }
    }
    return out;
}

} // namespace

// Drives the controller without a window. A test may change the columns or the rights, then calls
// kitchen to start the controller and wait for its first loads, and afterwards compares the lists,
// the recorded requests and the messages shown.
class TestKitchenQueue : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    // The page the server gives by "status|type|page"; missing pages are empty.
    QHash<QString, QJsonArray> pages;

    // The map comes from the list and must be rebuilt after each change. Call this before kitchen,
    // because the first loads already depend on the columns.
    void setColumns(const QList<DisplayConfigModel>& entries) {
        page->appInfor.listDisplayConfig = entries;
        page->appInfor.convertListDisplayConfigToMap();
    }

    // The queue's pages as `pages` holds them.
    void servePages() {
        // The rows are looked up when a request arrives, so a test can change pages after the
        // start and the next load sees it. The key "0|1|0" stands for status 0, type 1 and the
        // first page. A key without rows gives an accepted empty page, which is what ends the
        // paging.
        page->server.on("GET", ProcessingUrl::queue, [this](const test::RecordedRequest& r) {
            const QString key = r.query.queryItemValue("status") + "|" + r.query.queryItemValue("type") +
                                "|" + r.query.queryItemValue("page");
            return test::FakeReply::json(200, queuePage(pages.value(key)));
        });
    }

    // Returns once the first loads are over, so tests can read the rows straight away. The wait
    // sits in a lambda because QTRY_COMPARE returns without a value, which this function may not
    // do.
    ProcessingCtrlImp* kitchen(bool tablet) {
        auto* ctrl = page->start(new ProcessingCtrlImp(page->services(tablet)));
        [&] { QTRY_COMPARE(ctrl->runningActions(), 0); }();
        return ctrl;
    }

    QList<test::RecordedRequest> queueQueries() const {
        return page->server.requestsTo("GET", ProcessingUrl::queue);
    }

    // Writes each request as status/type/page in the order of arrival: "1/1/0" is the first page
    // of the completion column by priority. Comparing these lists checks the number and the order
    // of the loads as well.
    QStringList queried() const {
        QStringList out;
        for (const auto& r : queueQueries())
            out.append(r.query.queryItemValue("status") + "/" + r.query.queryItemValue("type") + "/" +
                       r.query.queryItemValue("page"));
        return out;
    }

    // Gives the dishes in the order of the rows, so a comparison also notices lines that were
    // doubled or moved.
    static QStringList names(const KitchenColumn* column) {
        QStringList out;
        for (const ProcessingModel& entry : column->rows()->rows())
            out.append(entry.productName);
        return out;
    }

    // Gives the texts of one kind of message in the order in which they were shown.
    QStringList shown(const QString& kind) const {
        QStringList out;
        for (const auto& call : page->feedback.callsOf(kind))
            out.append(call.text);
        return out;
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        page = std::make_unique<test::PageFixture>();
        // All known rights are granted here; a test about a missing right grants a shorter list
        // before it starts the controller.
        page->permission.grantFromLogin(Permission::knownCodes());
        pages.clear();
        // The priority tab has two pages, with two lines and one line, and nothing under page 2,
        // so a second load-more meets the end. Trà đá has only half a unit waiting.
        pages["0|1|0"] = {queueLine(1, "Phở bò", 3), queueLine(2, "Trà đá", 0.5)};
        pages["0|1|1"] = {queueLine(3, "Cơm rang", 2)};
        pages["1|1|0"] = {queueLine(4, "Bún chả", 0, 1)};
        pages["0|2|0"] = {queueLine(5, "Phở bò", 4)};
        servePages();
        page->server.on("POST", ProcessingUrl::updateStatus, test::FakeReply::json(200, accepted()));
        setColumns({configEntry(preparationCode, "Chờ chế biến", 1),
                    configEntry(completionCode, "Chờ cung ứng", 2)});
    }
    void cleanup() { page.reset(); }

    // ---- records ------------------------------------------------------------------------------

    void aQueueTimeIsReadLeniently_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QDateTime>("expected");
        // Built without a time zone, so the text is expected to be taken as local time without any
        // shift.
        const QDateTime at(QDate(2024, 1, 15), QTime(8, 5));
        QTest::newRow("blank between") << QJsonValue("2024-01-15 08:05:00") << at;
        QTest::newRow("T between") << QJsonValue("2024-01-15T08:05:00") << at;
        QTest::newRow("empty") << QJsonValue("") << QDateTime();
        QTest::newRow("a lone T") << QJsonValue("T") << QDateTime();
        QTest::newRow("no date-time") << QJsonValue("x") << QDateTime();
        // A value of the wrong kind leaves the time empty but does not refuse the row, unlike a
        // quantity of the wrong kind.
        QTest::newRow("a number") << QJsonValue(5) << QDateTime();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QDateTime();
        // Undefined stands for a key that is absent from the row, as opposed to one that is null.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QDateTime();
    }
    void aQueueTimeIsReadLeniently() {
        QFETCH(QJsonValue, value);
        QFETCH(QDateTime, expected);
        QJsonObject json = queueLine(1, "Phở bò", 1);
        // The sample row already has a time. It is taken out first, so that the row "missing"
        // really tests an absent key.
        json.remove("createTime");
        if (!value.isUndefined())
            json.insert("createTime", value);
        const ProcessingModel entry = ProcessingModel::fromJson(json);
        // An unreadable time must leave the optional empty; it must not hold an invalid date,
        // which callers would take for a time.
        QCOMPARE(entry.createTime.at.has_value(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(*entry.createTime.at, expected);
            QCOMPARE(entry.createTimeText(), QStringLiteral("15/01/2024 08:05:00"));
        }
    }

    // The queue read straight from the reply's bytes reads as through QJsonDocument: the lines
    // with their toppings, table lines and lenient times, and the same refusals.
    void aQueuePageReadFromItsBytesReadsAsFromItsMap_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reads");
        const auto body = [](const QJsonArray& rows) {
            return QJsonDocument(queuePage(rows)).toJson(QJsonDocument::Compact);
        };
        // One row with all the nested parts: a topping, a table line and a time that has blanks
        // around it and a T inside.
        QJsonObject full = queueLine(1, "Phở bò", 2, 1);
        full.insert("toppings", QJsonArray{QJsonObject{{"productName", "Trứng"}, {"quantity", 1}}});
        full.insert("areaProcessing", QJsonArray{queueLine(2, "Cơm gà", 1)});
        full.insert("createTime", " 2024-01-15T08:05:00 ");
        QJsonObject oddTime = queueLine(3, "Trà", 1);
        // The number is no time, but times are read leniently, so this row still has to read.
        oddTime.insert("createTime", 5);
        QJsonObject badQuantity = queueLine(4, "Trà", 1);
        // A quantity given as text is not tolerated. The good line before it does not save the
        // page: the whole reading fails.
        badQuantity.insert("processingQuantity", "1");
        QTest::newRow("lines of every kind") << body({full, oddTime, queueLine(5, "Bún", 3)}) << true;
        QTest::newRow("a quantity as text") << body({queueLine(1, "Phở", 1), badQuantity}) << false;
        // A refusal is still a readable answer, so this row expects true. It is written with
        // indentation, so the reader also meets blanks and line breaks between the tokens.
        QTest::newRow("a refusal") << QJsonDocument(refusal("Hết giờ")).toJson() << true;
    }

    void aQueuePageReadFromItsBytesReadsAsFromItsMap() {
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        // Both ways of reading get the same bytes and have to agree, in what they return and in
        // whether they succeed.
        test::compareListReadings<ProcessingModel>(body, reads);
    }

    void anEmptyEntryTakesTheDefaults() {
        // A null counts like a missing key: the status becomes 0 and nothing is refused. The type
        // remains unset, which differs from a type of 0.
        const ProcessingModel entry = ProcessingModel::fromJson(QJsonObject{{"status", QJsonValue::Null}});
        QCOMPARE(entry.status, 0);
        QCOMPARE(entry.processingQuantity, 0.0);
        QVERIFY(entry.productName.isEmpty());
        QVERIFY(entry.toppings.isEmpty());
        QVERIFY(!entry.type.has_value());
    }

    void aCopyThroughJsonKeepsTheFieldsAndLosesTypeAndFlag() {
        QJsonObject json = queueLine(7, "Trà sữa", 2);
        json.insert("isTopping", true);
        json.insert("toppings", QJsonArray{QJsonObject{{"productName", "Trân châu"}, {"quantity", 1}}});
        json.insert("deletes", QJsonArray{QJsonObject{{"creatorName", "Hà"}, {"canceledQuantity", 1}}});
        ProcessingModel entry = ProcessingModel::fromJson(json);
        // Both fields are set on purpose, so that their absence from the copy shows that the JSON
        // form leaves them out. Code that copies an entry this way has to set them again.
        entry.type = queue_type::dish;
        entry.doneWithTable = true;
        const ProcessingModel copy = ProcessingModel::fromJson(entry.toJson());
        QVERIFY(!copy.type.has_value());
        QVERIFY(!copy.doneWithTable.has_value());
        // The expectation is the entry itself without the two fields, so the comparison covers the
        // remaining ones, not just a chosen few.
        ProcessingModel expected = entry;
        expected.type.reset();
        expected.doneWithTable.reset();
        QCOMPARE(copy, expected);
        QCOMPARE(copy.toppings.size(), 1);
        QCOMPARE(copy.toppings.first().quantity, 1.0);
    }

    void toppingsAreWrittenWithTheirQuantities() {
        QJsonObject json = queueLine(7, "Trà sữa", 2);
        // The first topping also has a processingQuantity of 9, which must not appear: the text is
        // made from quantity. Amounts keep one decimal, so 1 is written as 1.0 and a half as 0.5.
        json.insert("toppings", QJsonArray{QJsonObject{{"productName", "Trân châu"},
                                                       {"quantity", 1.0},
                                                       {"processingQuantity", 9}},
                                           QJsonObject{{"productName", "Thạch"}, {"quantity", 0.5}}});
        const ProcessingModel entry = ProcessingModel::fromJson(json);
        QCOMPARE(entry.toppingsText(), QStringLiteral("+ 1.0 Trân châu + 0.5 Thạch"));
        // Without toppings the text is empty, with no lone plus sign.
        QCOMPARE(ProcessingModel::fromJson(queueLine(1, "Phở", 1)).toppingsText(), QString());
    }

    void aTableLineBecomesAnEntryWithoutTheTable() {
        QJsonObject table = queueLine(30, "", 3);
        table.insert("totalQuantity", 3.0);
        table.insert("areaProcessing", QJsonArray{QJsonObject{{"id", 31},
                                                              {"productName", "Lẩu"},
                                                              {"processingQuantity", 2},
                                                              {"processedQuantity", 1},
                                                              {"billId", 77}}});
        ProcessingModel entry = ProcessingModel::fromJson(table);
        // Set by hand, as the row from the server does not say which column it belongs to.
        entry.status = 1;
        // The plain conversion keeps the line's own ids and amounts but takes nothing over from
        // its table: the table has area 11 and the name Bàn 1, while the line ends up with 0 and
        // an empty name.
        const ProcessingModel line = entry.areaProcessing.first().mapToProcessingModel();
        QCOMPARE(line.id, 31);
        QCOMPARE(line.processingQuantity, 2.0);
        QCOMPARE(line.processedQuantity, 1.0);
        QCOMPARE(line.billId, 77);
        QCOMPARE(line.areaUnitId, 0);
        QVERIFY(line.areaUnitName.isEmpty());
        QVERIFY(!line.type.has_value());
        // The lines the screen shows move on with the table's column.
        const ProcessingModel shownLine = entry.tableLines().first().value<ProcessingModel>();
        // Unlike the plain conversion above, tableLines passes on the table's status. A line taken
        // from the completion column is therefore served and not prepared again.
        QCOMPARE(shownLine.status, 1);
        QCOMPARE(shownLine.shownType(), queue_type::table);
    }

    void theCompleteTableButtonPrintsAWholeTotalBare_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("amount");
        // A whole total loses its decimals, so 3.0 becomes 3, while 2.5 stays as it is.
        QTest::newRow("3.0") << 3.0 << "3";
        QTest::newRow("2.5") << 2.5 << "2.5";
    }
    void theCompleteTableButtonPrintsAWholeTotalBare() {
        QFETCH(double, total);
        QFETCH(QString, amount);
        ProcessingModel table;
        table.totalQuantity = total;
        QCOMPARE(table.completeTableText(),
                 kmt::tr(QStringLiteral("processing_completeTable"), {{QStringLiteral("amount"), amount}}));
        // The comparison above uses the same translation on both sides and would also hold if
        // neither filled in the amount. This line makes sure that the placeholder is gone.
        QVERIFY(!table.completeTableText().contains(QLatin1String("@amount")));
    }

    void theStatusChangeBodyKeepsItsKeyOrder() {
        ProcessingUpdateRequest request;
        // Only two fields are given values, yet all eight keys have to be in the body, in this
        // order.
        request.quantity = 1;
        request.id = 5;
        QStringList keys;
        const RequestMap body = request.toBody();
        for (const auto& entry : body.entries())
            keys.append(entry.first);
        QCOMPARE(keys, (QStringList{"quantity", "status", "type", "billId", "id", "haveTopping",
                                    "doneWithTable", "productProductUnitId"}));
        // A flag that was not set is written as null and not left out. The object and the text
        // sent are checked separately, because they come from two methods.
        QVERIFY(request.toJson().value("doneWithTable").isNull());
        QVERIFY(request.toBody().toJsonText().contains("\"doneWithTable\":null"));
        request.doneWithTable = true;
        QCOMPARE(request.toJson().value("doneWithTable"), QJsonValue(true));
    }

    // ---- the copy a status change sends ------------------------------------------------------

    void itemRequest_data() {
        // Actions are given as numbers: 1 is one unit, 2 is all and 4 is the whole table. The
        // column sent is the expected amount, and messageKey the text shown after success.
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("waiting");
        QTest::addColumn<double>("prepared");
        QTest::addColumn<int>("action");
        QTest::addColumn<double>("sent");
        QTest::addColumn<QString>("messageKey");
        QTest::addColumn<QString>("permission");
        // Three units wait and one is asked for, so 1.0 is sent under the right for preparing.
        QTest::newRow("one of 3") << 0 << 3.0 << 0.0 << 1 << 1.0 << "processing_completeNoti_completeOne"
                                  << "1302";
        // With less than one unit left, the button for one sends what there is: 0.5. The text then
        // speaks of all, as it goes by the amount sent and not by the button.
        QTest::newRow("one of 0.5") << 0 << 0.5 << 0.0 << 1 << 0.5 << "processing_completeNoti_completeAll"
                                    << "1302";
        // The reverse case: the button for all sends exactly one unit, so the text speaks of one.
        QTest::newRow("all of 1") << 0 << 1.0 << 0.0 << 2 << 1.0 << "processing_completeNoti_completeOne"
                                  << "1302";
        QTest::newRow("all of 4") << 0 << 4.0 << 0.0 << 2 << 4.0 << "processing_completeNoti_completeAll"
                                  << "1302";
        // Status 1 counts from the 2 prepared units and needs the right 1303. The 5 still waiting
        // play no part.
        QTest::newRow("serve one of 2 prepared")
            << 1 << 5.0 << 2.0 << 1 << 1.0 << "processing_servedNoti_servedOne"
            << "1303";
        QTest::newRow("serve all prepared")
            << 1 << 5.0 << 2.0 << 2 << 2.0 << "processing_servedNoti_servedAll"
            << "1303";
        // The whole-table action goes by its own rule: even with status 1 it sends the 5 waiting
        // units, not the 2 prepared ones, and asks for the right 1302.
        QTest::newRow("whole table, served column")
            << 1 << 5.0 << 2.0 << 4 << 5.0 << "processing_servedNoti_servedAll"
            << "1302";
    }
    void itemRequest() {
        QFETCH(int, status);
        QFETCH(double, waiting);
        QFETCH(double, prepared);
        QFETCH(int, action);
        QFETCH(double, sent);
        QFETCH(QString, messageKey);
        QFETCH(QString, permission);
        ProcessingModel entry = entryOf(status, waiting, prepared);
        // Differs from the priority type that entryOf gives, so the check below shows that the
        // copy takes its type from the entry.
        entry.type = queue_type::dish;
        const ProcessingModel copy = KitchenComponent::itemRequest(entry, action);
        QCOMPARE(copy.localQuantity, sent);
        // The copy is sent as the kind of entry it was filed as.
        QCOMPARE(copy.type, std::optional<int>(queue_type::dish));
        // Only the whole-table action sets the flag. For the others it stays unset, which the body
        // later writes as null.
        QCOMPARE(copy.doneWithTable.has_value(), action == kitchen_action::wholeTable);
        QCOMPARE(entry.localQuantity, 0.0); // the shown entry is never changed
        // The text is made from the copy, not from the shown entry, because only the copy holds
        // the amount that was sent.
        QCOMPARE(KitchenComponent::getMessage(copy),
                 kmt::tr(messageKey, {{QStringLiteral("dish"), QStringLiteral("Phở bò")}}));
        // Proves that the dish really got into the text; two equally unfilled translations would
        // have passed the comparison above.
        QVERIFY(KitchenComponent::getMessage(copy).contains(QStringLiteral("Phở bò")));
        QCOMPARE(KitchenComponent::permissionFor(entry, action), permission);
    }

    void anUnknownStatusHasNoSuccessText() {
        // Status 2 belongs to neither column, so there is no text to choose and an empty one is
        // expected.
        ProcessingModel copy = entryOf(2, 1, 1);
        copy.localQuantity = 1;
        QCOMPARE(KitchenComponent::getMessage(copy), QString());
    }

    // ---- columns --------------------------------------------------------------------------------

    void columns_data() {
        test::layoutColumns();
        QTest::addColumn<QList<DisplayConfigModel>>("config");
        QTest::addColumn<QList<int>>("order");
        // The status of the column chosen at the start, which is not its place in the list: with
        // the completion first, this is 1. It stays 0 when there is no column at all.
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("firstLoads");
        // The statuses from left to right on a desktop. Kept apart from order because the two
        // treat equal positions differently.
        QTest::addColumn<QList<int>>("desktop");
        // Gives both columns, active, with the two positions passed in: the preparation's first,
        // then the completion's.
        const auto both = [](int ccb, int ccu) {
            return QList<DisplayConfigModel>{configEntry(preparationCode, "Chờ chế biến", ccb),
                                             configEntry(completionCode, "Chờ cung ứng", ccu)};
        };
        for (const bool tablet : {false, true}) {
            // A tablet shows both columns and loads both; a phone loads only the selected one.
            test::layoutRow(tablet, "CCB before CCU")
                << both(1, 2) << QList<int>{0, 1} << 0
                << (tablet ? QStringList{"0/1/0", "1/1/0"} : QStringList{"0/1/0"}) << QList<int>{0, 1};
            // The lower position also decides which column is loaded first, hence 1/1/0 before
            // 0/1/0 on tablets.
            test::layoutRow(tablet, "CCU before CCB")
                << both(3, 2) << QList<int>{1, 0} << 1
                << (tablet ? QStringList{"1/1/0", "0/1/0"} : QStringList{"1/1/0"}) << QList<int>{1, 0};
            // Ties: the column list keeps the preparation first; the desktop puts the completion left.
            test::layoutRow(tablet, "equal positions")
                << both(2, 2) << QList<int>{0, 1} << 0
                << (tablet ? QStringList{"0/1/0", "1/1/0"} : QStringList{"0/1/0"}) << QList<int>{1, 0};
            // The preparation is listed but inactive, so even a tablet sends just one request.
            test::layoutRow(tablet, "only CCU")
                << QList<DisplayConfigModel>{configEntry(preparationCode, "Chờ chế biến", 1, false),
                                             configEntry(completionCode, "Chờ cung ứng", 2)}
                << QList<int>{1} << 1 << QStringList{"1/1/0"} << QList<int>{1};
            test::layoutRow(tablet, "neither")
                << QList<DisplayConfigModel>{} << QList<int>{} << 0 << QStringList{} << QList<int>{};
        }
    }
    void columns() {
        QFETCH(bool, tablet);
        QFETCH(QList<DisplayConfigModel>, config);
        QFETCH(QList<int>, order);
        QFETCH(int, selected);
        QFETCH(QStringList, firstLoads);
        QFETCH(QList<int>, desktop);
        // The configuration must be in place before the controller starts, as the first loads
        // checked here depend on it.
        setColumns(config);
        auto* ctrl = kitchen(tablet);
        QList<int> statuses;
        for (const ProcessingFilterModel& column : ctrl->columns())
            statuses.append(column.status);
        QCOMPARE(statuses, order);
        QCOMPARE(ctrl->selectedFilter(), selected);
        QCOMPARE(queried(), firstLoads);
        QCOMPARE(ctrl->desktopOrder(), desktop);
        // Tablets ask for 20 lines a page and phones for 10. With no column nothing was asked, and
        // the test for an empty list keeps first() from being called on it.
        QCOMPARE(queueQueries().isEmpty() ? 0 : queueQueries().first().query.queryItemValue("size").toInt(),
                 firstLoads.isEmpty() ? 0 : (tablet ? 20 : 10));
    }

    // ---- loads ----------------------------------------------------------------------------------

    void entriesAreFiledWithTheirColumnAndType() {
        auto* ctrl = kitchen(true);
        QCOMPARE(names(ctrl->preparation()), (QStringList{"Phở bò", "Trà đá"}));
        QCOMPARE(names(ctrl->completion()), (QStringList{"Bún chả"}));
        // The rows came without status and type, so these values must have been filed by the load
        // that fetched them.
        QCOMPARE(ctrl->completion()->rows()->at(0).status, 1);
        QCOMPARE(ctrl->completion()->rows()->at(0).type, std::optional<int>(1));
        // A new tab loads the preparation only, with the new type, and its lines replace the
        // former ones: Trà đá is gone.
        ctrl->changeIndexTab(queue_type::dish);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(queried().last(), QStringLiteral("0/2/0"));
        QCOMPARE(names(ctrl->preparation()), (QStringList{"Phở bò"}));
        QCOMPARE(ctrl->preparation()->rows()->at(0).type, std::optional<int>(2));
        // The completion column always asks by priority.
        ctrl->refreshCompletion();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(queried().last(), QStringLiteral("1/1/0"));
    }

    void aRefreshEmptiesBothListsOnPhonesAndItsOwnOnDesktops_data() { test::layouts(); }
    void aRefreshEmptiesBothListsOnPhonesAndItsOwnOnDesktops() {
        QFETCH(bool, tablet);
        auto* ctrl = kitchen(tablet);
        QCOMPARE(names(ctrl->preparation()), (QStringList{"Phở bò", "Trà đá"}));
        // On a phone this is the first load of the completion column; on a desktop both columns
        // were already loaded at the start.
        ctrl->selectFilter(1);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(names(ctrl->completion()), (QStringList{"Bún chả"}));
        // The preparation lines stay on desktops, where both columns show.
        QCOMPARE(names(ctrl->preparation()), tablet ? (QStringList{"Phở bò", "Trà đá"}) : QStringList{});
        // The changed reply makes the refresh visible: Chè must replace Bún chả and not be added
        // to it.
        pages["1|1|0"] = {queueLine(8, "Chè", 0, 2)};
        ctrl->refreshCompletion();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(names(ctrl->completion()), (QStringList{"Chè"}));
        QCOMPARE(names(ctrl->preparation()).size(), tablet ? 2 : 0);
    }

    void pagesAdvanceOnArrivalAndAnEmptyPageEndsPaging() {
        auto* ctrl = kitchen(true);
        KitchenColumn* column = ctrl->preparation();
        // Page 1 brings one line, so the index moves to 1 and the line is appended. The next call
        // asks for page 2, which is empty: the index stays at 1 and the end is marked.
        ctrl->loadMorePreparation();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(column->pageIndex(), 1);
        QCOMPARE(names(column), (QStringList{"Phở bò", "Trà đá", "Cơm rang"}));
        ctrl->loadMorePreparation();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(queried().last(), QStringLiteral("0/1/2"));
        QCOMPARE(column->pageIndex(), 1);
        QVERIFY(column->isEndOfList());
        QCOMPARE(names(column).size(), 3);
        // An empty page must also clear the loading mark, or the column would seem to be loading
        // for ever.
        QVERIFY(!column->isLoadingMore());
        // Past the end nothing more is asked until a refresh.
        const int asked = queueQueries().size();
        ctrl->loadMorePreparation();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(queueQueries().size(), asked);
        ctrl->refreshPreparation();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The refresh lifts the end mark and starts again from the first page, so only its two
        // lines remain.
        QVERIFY(!column->isEndOfList());
        QCOMPARE(names(column).size(), 2);
    }

    void aFailedLoadKeepsTheLinesAndThePage_data() {
        // The two ways to fail: an answer that says no, whose text goes to the snack bar, and a
        // broken reply, which is reported as an error message.
        QTest::addColumn<bool>("answered");
        QTest::newRow("refused") << true;
        QTest::newRow("no answer") << false;
    }
    void aFailedLoadKeepsTheLinesAndThePage() {
        QFETCH(bool, answered);
        auto* ctrl = kitchen(true);
        KitchenColumn* column = ctrl->preparation();
        // Set only after the first loads, so the column has two lines that a failure could wrongly
        // remove.
        if (answered)
            page->server.on("GET", ProcessingUrl::queue, test::FakeReply::json(200, refusal("Hết phiên")));
        else
            page->server.on("GET", ProcessingUrl::queue, test::FakeReply::raw(502, "Bad gateway"));
        ctrl->loadMorePreparation();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The page counts only once it has arrived, so the index is still that of the first page.
        QCOMPARE(column->pageIndex(), 0);
        QVERIFY(!column->isLoadingMore());
        ctrl->refreshPreparation();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // A failed refresh has to end as well: the mark is cleared and the old lines stay, rather
        // than an empty column.
        QVERIFY(!column->isRefreshing());
        QCOMPARE(names(column), (QStringList{"Phở bò", "Trà đá"}));
        // Each failure says why.
        if (answered)
            QCOMPARE(shown("snackBar"), (QStringList{"Hết phiên", "Hết phiên"}));
        else
            QCOMPARE(page->feedback.callsOf("errorMessage").size(), 2);
    }

    // A page that did not come is asked again: moving on past it would leave its lines off the
    // screen for good.
    void theNextLoadMoreAfterAFailedOneAsksTheSamePage_data() { test::layouts(); }
    void theNextLoadMoreAfterAFailedOneAsksTheSamePage() {
        QFETCH(bool, tablet);
        auto* ctrl = kitchen(tablet);
        KitchenColumn* column = ctrl->preparation();
        // The start sends one request on phones and two on tablets, so the later ones are counted
        // from here.
        const int asked = int(queueQueries().size());
        // One bad reply for the next request; the normal pages are then put back for the second
        // try.
        page->server.queue("GET", ProcessingUrl::queue, {test::FakeReply::raw(502, "Bad gateway")});
        ctrl->loadMorePreparation();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(column->pageIndex(), 0);
        servePages();
        ctrl->loadMorePreparation();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Page 1 appears twice, because the failed try did not advance the index. With page 2 in
        // second place, Cơm rang would never be shown.
        QCOMPARE(queried().mid(asked), (QStringList{"0/1/1", "0/1/1"}));
        QCOMPARE(column->pageIndex(), 1);
        QCOMPARE(names(column), (QStringList{"Phở bò", "Trà đá", "Cơm rang"}));
    }

    void theNewestRefreshWins() {
        auto* ctrl = kitchen(true);
        // The first refresh answers late with the old tab's lines; the second, quick, wins.
        page->server.queue("GET", ProcessingUrl::queue,
                           {test::FakeReply::json(200, queuePage({queueLine(20, "Cũ", 1)}), 400),
                            test::FakeReply::json(200, queuePage({queueLine(21, "Mới", 1)}))});
        ctrl->refreshPreparation();
        // The first request must have reached the server before the second is made, so that the
        // slow reply goes to the older refresh and the quick one to the newer.
        QVERIFY(page->server.waitForRequests(int(page->server.requests().size()) + 1));
        ctrl->refreshPreparation();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The older answer is due 400 ms later, after the newer one, and must neither replace its
        // lines nor be added to them.
        QCOMPARE(names(ctrl->preparation()), (QStringList{"Mới"}));
        QVERIFY(!ctrl->preparation()->isRefreshing());
    }

    void aPullWhileTheRefreshRunsAsksNothing() {
        auto* ctrl = kitchen(true);
        KitchenColumn* column = ctrl->preparation();
        // The delay of 400 ms keeps the refresh running long enough for the load-more to fall into
        // it.
        page->server.queue("GET", ProcessingUrl::queue,
                           {test::FakeReply::json(200, queuePage({queueLine(21, "Mới", 1)}), 400)});
        const int asked = int(queueQueries().size());
        ctrl->refreshPreparation();
        QTRY_VERIFY(column->isRefreshing());
        // The page after the old first page would be appended to the refreshed one.
        ctrl->loadMorePreparation();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Only the refresh was sent. The load-more is dropped and not put off, since no request
        // for page 1 follows.
        QCOMPARE(queried().mid(asked), (QStringList{"0/1/0"}));
        QCOMPARE(names(column), (QStringList{"Mới"}));
        QCOMPARE(column->pageIndex(), 0);
    }

    // ---- status changes -----------------------------------------------------------------------

    void aStatusChangeSendsTheCopyAndReloads() {
        auto* ctrl = kitchen(true);
        // Loads made at the start are cut off with this count, so only the reload after the change
        // is compared.
        const int loadsBefore = int(queueQueries().size());
        // The entry travels as a QVariant holding its own copy, so the reload may replace the row
        // it came from.
        ctrl->act(QVariant::fromValue(ctrl->preparation()->rows()->at(0)), kitchen_action::one);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const auto sent = page->server.requestsTo("POST", ProcessingUrl::updateStatus);
        QCOMPARE(sent.size(), 1);
        // Checked on the raw body, because the parsed object used below no longer knows the order
        // of the keys.
        QCOMPARE(keysInOrder(sent.first().body),
                 (QStringList{"quantity", "status", "type", "billId", "id", "haveTopping", "doneWithTable",
                              "productProductUnitId"}));
        const QJsonObject body = sent.first().jsonBody();
        // Entry 1 has 3 units waiting and one was asked for. The other numbers follow from its id:
        // bill 9001 and product unit 701.
        QCOMPARE(body.value("quantity").toDouble(), 1.0);
        QCOMPARE(body.value("status").toInt(), 0);
        QCOMPARE(body.value("type").toInt(), 1);
        QCOMPARE(body.value("id").toInt(), 1);
        QCOMPARE(body.value("billId").toInt(), 9001);
        QCOMPARE(body.value("productProductUnitId").toInt(), 701);
        QCOMPARE(body.value("haveTopping").toBool(), false);
        QVERIFY(body.value("doneWithTable").isNull());
        // Both columns come again from their first page, the preparation first.
        QCOMPARE(queried().mid(loadsBefore), (QStringList{"0/1/0", "1/1/0"}));
        // One message for the change and none for the two reloads that follow it.
        QCOMPARE(page->feedback.callsOf("snackBar").size(), 1);
        QCOMPARE(page->feedback.callsOf("snackBar").first().isSuccess, std::optional<bool>(true));
        QCOMPARE(shown("snackBar").first(),
                 kmt::tr(QStringLiteral("processing_completeNoti_completeOne"), {{"dish", "Phở bò"}}));
    }

    void aWholeTableGoesWithItsIdAndTheFlag() {
        // The table and its line differ in every value that is sent, such as id 30 against 31 and
        // 3 units against 2, so the two bodies cannot be confused.
        QJsonObject table = queueLine(30, "", 3);
        table.insert("totalQuantity", 3.0);
        table.insert("areaProcessing",
                     QJsonArray{QJsonObject{
                         {"id", 31}, {"productName", "Lẩu"}, {"processingQuantity", 2}, {"billId", 77}}});
        // May be added after init, as the server looks the rows up for each request; the table tab
        // then finds this page.
        pages["0|3|0"] = {table};
        auto* ctrl = kitchen(true);
        ctrl->changeIndexTab(queue_type::table);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Copied on purpose: the first change reloads the list, and a reference to the row would
        // not outlive that.
        const ProcessingModel shownTable = ctrl->preparation()->rows()->at(0);
        ctrl->act(QVariant::fromValue(shownTable), kitchen_action::wholeTable);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // A single line of the table goes out as a change of its own, with its own id and amount
        // and without the flag, but still with the type of a table.
        ctrl->act(shownTable.tableLines().first(), kitchen_action::all);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const auto sent = page->server.requestsTo("POST", ProcessingUrl::updateStatus);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).jsonBody().value("id").toInt(), 30);
        QCOMPARE(sent.at(0).jsonBody().value("doneWithTable"), QJsonValue(true));
        QCOMPARE(sent.at(0).jsonBody().value("quantity").toDouble(), 3.0);
        QCOMPARE(sent.at(0).jsonBody().value("type").toInt(), 3);
        QCOMPARE(sent.at(1).jsonBody().value("id").toInt(), 31);
        QVERIFY(sent.at(1).jsonBody().value("doneWithTable").isNull());
        QCOMPARE(sent.at(1).jsonBody().value("quantity").toDouble(), 2.0);
        QCOMPARE(sent.at(1).jsonBody().value("type").toInt(), 3);
    }

    // Each right matters only for its own column: without 1303 dishes can still be prepared, and
    // without 1302 they can still be served.
    void aServedLineNeedsItsOwnRight_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("withheld");
        QTest::addColumn<bool>("sent");
        QTest::newRow("prepare without 1302") << 0 << "1302" << false;
        QTest::newRow("prepare without 1303") << 0 << "1303" << true;
        QTest::newRow("serve without 1303") << 1 << "1303" << false;
        QTest::newRow("serve without 1302") << 1 << "1302" << true;
    }
    void aServedLineNeedsItsOwnRight() {
        QFETCH(int, status);
        QFETCH(QString, withheld);
        QFETCH(bool, sent);
        QStringList rights = Permission::knownCodes();
        rights.removeAll(withheld);
        // Has to replace the full grant from init; if it only added to it, the withheld right
        // would still be there and the refused rows would send.
        page->permission.grantFromLogin(rights);
        auto* ctrl = kitchen(true);
        KitchenColumn* column = status == 0 ? ctrl->preparation() : ctrl->completion();
        ctrl->act(QVariant::fromValue(column->rows()->at(0)), kitchen_action::all);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Without the right the action ends before any request, so the server sees nothing at all.
        QCOMPARE(page->server.requestsTo("POST", ProcessingUrl::updateStatus).size(), sent ? 1 : 0);
    }

    void nothingIsSentOffline() {
        auto* ctrl = kitchen(true);
        // The link is cut only after the first loads, because the test needs an entry to act on.
        page->link.set(false);
        // Lets the connectivity notice the cut link; the next line confirms it, as otherwise the
        // missing request could have another cause.
        test::await(page->connectivity.checkConnect(false));
        QVERIFY(page->connectivity.isOffline());
        ctrl->act(QVariant::fromValue(ctrl->preparation()->rows()->at(0)), kitchen_action::one);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(page->server.requestsTo("POST", ProcessingUrl::updateStatus).size(), 0);
    }

    void aRefusedChangeSaysWhyAndDoesNotReload() {
        page->server.on("POST", ProcessingUrl::updateStatus,
                        test::FakeReply::json(200, refusal("Vượt số lượng")));
        auto* ctrl = kitchen(true);
        // Since nothing changed on the server, the number of loads has to stay as it is here.
        const int loadsBefore = int(queueQueries().size());
        ctrl->act(QVariant::fromValue(ctrl->completion()->rows()->at(0)), kitchen_action::one);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(queueQueries().size(), loadsBefore);
        QCOMPARE(shown("snackBar"), QStringList{"Vượt số lượng"});
        // The refusal is shown as a failure, in the same kind of message that reports a success.
        QCOMPARE(page->feedback.callsOf("snackBar").first().isSuccess, std::optional<bool>(false));
    }

    void aRefusedReloadStillSaysTheChangeWentThrough() {
        auto* ctrl = kitchen(true);
        // Set after the start, so the first loads succeed and only the reload following the change
        // is refused.
        page->server.on("GET", ProcessingUrl::queue, test::FakeReply::json(200, refusal("Bận")));
        ctrl->act(QVariant::fromValue(ctrl->preparation()->rows()->at(0)), kitchen_action::all);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Three units were sent, hence the text for all. It is the only message: this refused
        // reload adds none, unlike a refresh the user asked for, which would say why it failed.
        QCOMPARE(shown("snackBar"), QStringList{kmt::tr(QStringLiteral("processing_completeNoti_completeAll"),
                                                        {{"dish", "Phở bò"}})});
        QCOMPARE(names(ctrl->preparation()), (QStringList{"Phở bò", "Trà đá"}));
    }

    // The old tab's cards stay on screen until the new tab's page comes (and for good when it
    // does not): a change of one of them is still a change of that kind of entry.
    void aChangeGoesAsTheEntrysOwnKind_data() {
        QTest::addColumn<bool>("newTabFails");
        QTest::newRow("new tab on the way") << false;
        QTest::newRow("new tab failed") << true;
    }
    void aChangeGoesAsTheEntrysOwnKind() {
        QFETCH(bool, newTabFails);
        auto* ctrl = kitchen(true);
        // Holds the old card as the screen would, independent of what happens to the list
        // afterwards.
        const QVariant shownLine = QVariant::fromValue(ctrl->preparation()->rows()->at(0));
        // Either way the old lines are still on screen when the change is made: the new page fails
        // at once, or it is held back for 800 ms.
        if (newTabFails)
            page->server.queue("GET", ProcessingUrl::queue, {test::FakeReply::raw(502, "Bad gateway")});
        else
            page->server.queue("GET", ProcessingUrl::queue,
                               {test::FakeReply::json(200, queuePage(pages.value("0|3|0")), 800)});
        const int asked = int(queueQueries().size());
        ctrl->changeIndexTab(queue_type::table);
        // Makes sure that the request for the new tab has gone out, so the change really falls
        // between the two tabs.
        QVERIFY(page->server.waitForRequests(int(page->server.requests().size()) + 1));
        QCOMPARE(queried().mid(asked), QStringList{"0/3/0"});
        // Only the failing row waits for the controller to be idle. In the other row that would
        // let the new page arrive and remove the very lines the test needs.
        if (newTabFails)
            QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(names(ctrl->preparation()), (QStringList{"Phở bò", "Trà đá"}));
        ctrl->act(shownLine, kitchen_action::one);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const auto sent = page->server.requestsTo("POST", ProcessingUrl::updateStatus);
        QCOMPARE(sent.size(), 1);
        // The table tab is selected by now, but the body must carry type 1, under which the entry
        // was loaded; the selected tab's 3 would be wrong for it.
        QCOMPARE(sent.first().jsonBody().value("type").toInt(), queue_type::priority);
        QCOMPARE(sent.first().jsonBody().value("id").toInt(), 1);
    }

    void aSecondTapWhileTheChangeWaitsSendsNothing() {
        // The answer takes 300 ms, so the first change is still waiting when the other two taps
        // come.
        page->server.on("POST", ProcessingUrl::updateStatus, test::FakeReply::json(200, accepted(), 300));
        auto* ctrl = kitchen(true);
        const QVariant entry = QVariant::fromValue(ctrl->preparation()->rows()->at(0));
        ctrl->act(entry, kitchen_action::one);
        ctrl->act(entry, kitchen_action::one);
        // Another entry is not held up.
        ctrl->act(QVariant::fromValue(ctrl->preparation()->rows()->at(1)), kitchen_action::one);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const auto sent = page->server.requestsTo("POST", ProcessingUrl::updateStatus);
        // Three taps give two changes, one for each entry: the repeated tap on entry 1 is dropped,
        // not sent later.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).jsonBody().value("id").toInt(), 1);
        QCOMPARE(sent.at(1).jsonBody().value("id").toInt(), 2);
    }
};

// Supplies main for this test program; the include that follows brings in the meta-object code for
// the class declared above.
QTEST_MAIN(TestKitchenQueue)
#include "tst_kitchen_queue.moc"
