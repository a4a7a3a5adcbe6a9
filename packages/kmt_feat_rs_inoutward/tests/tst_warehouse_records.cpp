// The stock-document and goods-receipt records: what a reply must hold to be read, the dates the
// server may send, the line record's two sides, and the queries and bodies the calls send.

#include "kmt_feat_rs_inoutward/features/create_import_warehouse/model/import_warehouse_models.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/repository/create_import_warehouse_repository.h"
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_days.h"
#include "kmt_feat_rs_inoutward/features/warehouse/model/warehouse_models.h"
#include "kmt_feat_rs_inoutward/features/warehouse/repository/warehouse_repository.h"
#include "kmt_shared_dep/model/order_product_mb.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/bytes_reading.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace kmt;
using namespace kmt::rs_inoutward;

namespace {

// The complete row that the tests vary: each takes a fresh copy and drops or replaces one key, so
// a refusal can be laid to that key alone. It has no "isPicked", which lets the unchanged row
// stand for one whose mark is absent.
QJsonObject recordsRow() {
    return {{"id", 7},
            {"type", 1},
            {"date", "2024-03-05T09:00:00"},
            {"no", "NK0007"},
            {"productTypes", 2},
            {"quantity", 3},
            {"totalAmount", 150000},
            {"customerName", "NCC A"},
            {"supplierName", "NCC A"}};
}

// Scans the characters instead of parsing, because QJsonObject sorts its keys and the written
// order would be lost. It expects compact text, where the colon follows the key's closing quote
// directly. Every key is followed by a comma, the last one too, so {"a":1,"b":{"c":2}} gives
// "a,b," and the expected strings in the tests end in a comma.
QByteArray keysOf(const QByteArray& jsonText) {
    // The keys of a JSON object text, in the order written.
    QByteArray out;
    int depth = 0;
    bool inString = false;
    QByteArray current;
    for (int i = 0; i < jsonText.size(); ++i) {
        const char c = jsonText.at(i);
        if (inString) {
            if (c == '"') {
                inString = false;
                // A string is a key only when a colon follows it, and only depth 1 belongs to the
                // outer object. In {"unitName":"Kg"} the first string is taken, while "Kg" is
                // followed by a brace and is passed over. The size check comes first so that at()
                // is never asked for a character past the end.
                if (depth == 1 && i + 1 < jsonText.size() && jsonText.at(i + 1) == ':')
                    out += current + ',';
            } else {
                current += c;
            }
            // Skipping the rest of the loop keeps a brace or bracket inside a string from changing
            // the depth.
            continue;
        }
        if (c == '"') {
            inString = true;
            current.clear();
        } else if (c == '{' || c == '[') {
            // Arrays count as a level as well, so the keys of an object inside "detail" lie at
            // depth 3 and stay out of the result.
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return out;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with a twin ending in _data runs once for
// each row of that table. Most of the work is done on JSON values built in the test itself; only
// theCallsGoWhereTheServerWaits sets up a fake server.
class TestWarehouseRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // Undefined in the "replaced" column means that the key is removed; another value is put in
    // its place. A null is therefore a case of its own: the key is there, but holds nothing.
    void aRowWithoutARequiredKeyFailsTheWholePage_data() {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QJsonValue>("replaced");
        QTest::addColumn<bool>("reads");
        QTest::newRow("no \"no\"") << "no" << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("no \"id\"") << "id" << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("no \"productTypes\"") << "productTypes" << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("no \"quantity\"") << "quantity" << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("no \"totalAmount\"") << "totalAmount" << QJsonValue(QJsonValue::Undefined) << false;
        // The digits are those of the good row, so only the JSON kind differs: a quoted number is
        // not converted, it is refused.
        QTest::newRow("\"totalAmount\" as text") << "totalAmount" << QJsonValue("150000") << false;
        QTest::newRow("\"no\" null") << "no" << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("no \"type\": read, the list drops it")
            << "type" << QJsonValue(QJsonValue::Undefined) << true;
        QTest::newRow("no \"customerName\": empty")
            << "customerName" << QJsonValue(QJsonValue::Undefined) << true;
    }
    // Puts the changed row after a complete one, so the test can tell a page that is refused as a
    // whole from one that merely skips the row it can't read.
    void aRowWithoutARequiredKeyFailsTheWholePage() {
        QFETCH(QString, dropped);
        QFETCH(QJsonValue, replaced);
        QFETCH(bool, reads);
        QJsonObject bad = recordsRow();
        if (replaced.isUndefined())
            bad.remove(dropped);
        else
            bad.insert(dropped, replaced);
        const QJsonObject page{{"inWardAmount", 1}, {"inOutWardList", QJsonArray{recordsRow(), bad}}};
        if (!reads) {
            // The exception must leave WarehouseModel::fromJson itself; returning the one good row
            // would fail here.
            QVERIFY_THROWS_EXCEPTION(JsonError, WarehouseModel::fromJson(page));
            return;
        }
        const WarehouseModel model = WarehouseModel::fromJson(page);
        QCOMPARE(model.inOutWardList.size(), 2);
        // One check serves both readable cases. With "type" dropped the optional must be empty,
        // not 0; with "customerName" dropped the type is still in the row and must have a value.
        QCOMPARE(model.inOutWardList.at(1).type.has_value(), dropped != QLatin1String("type"));
    }

    // The page read straight from the reply's bytes reads as through QJsonDocument: the rows with
    // their lenient dates, and the same refusals.
    void aPageReadFromItsBytesReadsAsFromItsMap_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reads");
        // Wraps the page in an accepted reply, because this test starts from the bytes of a whole
        // reply and not from the page object. The second parameter lets a case send a "fromDate"
        // that is no text.
        const auto body = [](const QJsonArray& rows, const QJsonValue& from = "2024-03-01 00:00:00") {
            const QJsonObject page{{"comId", 2001},         {"fromDate", from},   {"toDate", "2024-03-31"},
                                   {"inWardAmount", 1.5e9}, {"outWardAmount", 0}, {"inOutWardList", rows}};
            return QJsonDocument(test::accepted(page)).toJson(QJsonDocument::Compact);
        };
        // Returns the complete row with one key changed; as in the test above, Undefined removes
        // the key.
        const auto with = [](const char* key, const QJsonValue& value) {
            QJsonObject row = recordsRow();
            if (value.isUndefined())
                row.remove(QLatin1String(key));
            else
                row.insert(QLatin1String(key), value);
            return row;
        };
        // Seven rows in one page: the plain one, four with an odd date, one without "type" and one
        // with the opened mark, under a "fromDate" that is a boolean. None of these may refuse the
        // page, so a single strict field among them would turn the case red.
        QTest::newRow("rows with dates of every kind")
            << body({recordsRow(), with("date", "hôm qua"), with("date", 5), with("date", QJsonValue::Null),
                     with("date", "2024-03-05T09:00:00.250Z"), with("type", QJsonValue::Undefined),
                     with("isPicked", true)},
                    QJsonValue(true))
            << true;
        QTest::newRow("a row without its number")
            << body({recordsRow(), with("no", QJsonValue::Undefined)}) << false;
        QTest::newRow("a row whose amount is null") << body({with("totalAmount", QJsonValue::Null)}) << false;
        QTest::newRow("a quantity as text") << body({with("quantity", "3")}) << false;
        // The list holds the number 3 where an object is expected. It isn't skipped: the page is
        // refused although the row before it is complete.
        QTest::newRow("a row that is no map") << body({recordsRow(), 3}) << false;
        // A refused reply still counts as readable, since "reads" is about the body and not about
        // the outcome of the call. This body is also the indented form that toJson() gives by
        // default, so blanks and line breaks between the tokens are read too.
        QTest::newRow("a refusal") << QJsonDocument(test::refused("Hết phiên")).toJson() << true;
    }

    void aPageReadFromItsBytesReadsAsFromItsMap() {
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        test::comparePosReadings<WarehouseModel>(body, reads);
    }

    // Days newest first, the rows without a date last; inside a day the latest second first, rows
    // of one second (whatever their milliseconds) the last loaded first.
    void daysAndTheirRowsInTimeOrder() {
        // Sets only what the grouping test needs. A default QDateTime is invalid and stands for a
        // row without a date.
        const auto row = [](qint64 id, const QDateTime& at) {
            InOutWardList out;
            out.id = id;
            out.type = 1;
            out.date.value = at;
            return out;
        };
        const QDate day(2024, 2, 14);
        // Rows 1, 4 and 5 share 14 February, and 1 and 4 differ only in their milliseconds. Row 3
        // is the first moment of the next day, which must not fall into the day before. Row 6 lies
        // 40 days back, on 5 January, across a month's end. Rows 2 and 7 have no date and are kept
        // apart, to show their order as well.
        const QList<InOutWardList> rows{row(1, QDateTime(day, QTime(9, 0, 0, 900))),
                                        row(2, QDateTime()),
                                        row(3, QDateTime(day.addDays(1), QTime(0, 0))),
                                        row(4, QDateTime(day, QTime(9, 0, 0, 100))),
                                        row(5, QDateTime(day, QTime(23, 59, 59))),
                                        row(6, QDateTime(day.addDays(-40), QTime(12, 0))),
                                        row(7, QDateTime())};
        const QList<WarehouseDay> days = groupWarehouseDays(rows);
        QStringList keys;
        QList<QList<qint64>> ids;
        for (const WarehouseDay& d : days) {
            keys.append(d.key);
            QList<qint64> in;
            // The entries of a day are indexes into the list that was passed in, not ids, so they
            // mean something only together with that same list in the same order.
            for (int at : d.entries)
                in.append(rows.at(at).id);
            ids.append(in);
        }
        // The rows without a date form one day of their own under the empty key, and it comes
        // after the oldest real day.
        QCOMPARE(keys, (QStringList{"2024-02-15", "2024-02-14", "2024-01-05", ""}));
        // Row 5 leads its day with 23:59:59. Row 4 comes before row 1 although its milliseconds
        // are lower, 100 against 900: within the same second the later index wins. The same rule
        // puts 7 before 2.
        QCOMPARE(ids, (QList<QList<qint64>>{{3}, {5, 4, 1}, {6}, {7, 2}}));
    }

    // The row's opened mark is read with the row (false when absent) and never written back.
    void aRowReadsItsOpenedMarkAndNeverWritesIt() {
        QJsonObject picked = recordsRow();
        picked.insert(QStringLiteral("isPicked"), true);
        const WarehouseModel model =
            WarehouseModel::fromJson({{"inOutWardList", QJsonArray{picked, recordsRow()}}});
        QVERIFY(model.inOutWardList.at(0).isPicked);
        QVERIFY(!model.inOutWardList.at(1).isPicked);
        // The row checked is the one whose mark is true, so the key's absence can't be explained
        // by a false value being left out.
        QVERIFY(!model.inOutWardList.at(0).toJson().contains(QStringLiteral("isPicked")));
    }

    // The list itself may be missing, which gives no rows and no exception, whereas a row inside
    // it must have its required keys. The totals are optionals, and the -1 makes an absent one
    // fail the comparison.
    void aPageWithoutRowsStillHasItsTotals() {
        const WarehouseModel model =
            WarehouseModel::fromJson({{"comId", 2001}, {"inWardAmount", 500000}, {"outWardAmount", 20000}});
        QVERIFY(model.inOutWardList.isEmpty());
        QCOMPARE(model.inWardAmount.value_or(-1), 500000.0);
        QCOMPARE(model.outWardAmount.value_or(-1), 20000.0);
    }

    // An unreadable date never refuses the row, unlike a missing number or amount: it leaves an
    // invalid QDateTime. Only the two ISO forms, with a T or with a blank, give a time.
    // "05/03/2024" is not guessed at, since day and month could be swapped.
    void datesReadAsIsoOrNotAtAll_data() {
        QTest::addColumn<QJsonValue>("date");
        QTest::addColumn<QDateTime>("read");
        const QDateTime nine(QDate(2024, 3, 5), QTime(9, 0));
        QTest::newRow("with T") << QJsonValue("2024-03-05T09:00:00") << nine;
        QTest::newRow("with a blank") << QJsonValue("2024-03-05 09:00:00") << nine;
        QTest::newRow("day/month/year: no date") << QJsonValue("05/03/2024") << QDateTime();
        QTest::newRow("garbage: no date") << QJsonValue("soon") << QDateTime();
        QTest::newRow("a number: no date") << QJsonValue(12) << QDateTime();
        QTest::newRow("absent: no date") << QJsonValue(QJsonValue::Undefined) << QDateTime();
    }
    void datesReadAsIsoOrNotAtAll() {
        QFETCH(QJsonValue, date);
        QFETCH(QDateTime, read);
        QJsonObject row = recordsRow();
        if (date.isUndefined())
            row.remove("date");
        else
            row.insert("date", date);
        const InOutWardList item = InOutWardList::fromJson(row);
        QCOMPARE(item.date.value, read);
        // The day key comes from the date alone, without the time. A row without a valid date gets
        // the empty key, the same one under which groupWarehouseDays gathers such rows.
        QCOMPARE(item.dayKey(), read.isValid() ? QStringLiteral("2024-03-05") : QString());
    }

    // Reading and writing a line are not mirror images. "productProductUnitId" 77 and "unitId" 4
    // are in the input, yet both read as 0, so a line taken from a detail reply can't be sent back
    // as it is without losing them.
    void aDetailLineReadThenWrittenLosesItsUnit() {
        const ProductWarehouseModel line = ProductWarehouseModel::fromJson({{"id", 31},
                                                                            {"position", 0},
                                                                            {"quantity", 2},
                                                                            {"unitPrice", 5000},
                                                                            {"amount", 10000},
                                                                            {"totalAmount", 10000},
                                                                            {"productName", "Đường"},
                                                                            {"productCode", "SP1"},
                                                                            {"unitName", ""},
                                                                            {"productId", 9},
                                                                            {"productProductUnitId", 77},
                                                                            {"unitId", 4}});
        QCOMPARE(line.id, 31);
        // Only the writer knows the product unit and the unit id.
        QCOMPARE(line.productProductUnitId, 0);
        QCOMPARE(line.unitId.value, 0);
        const QByteArray text = line.toJsonText();
        const QJsonObject written = QJsonDocument::fromJson(text).object();
        // A missing key would give Undefined, for which isNull() is false, so these checks also
        // prove that the keys are written. The empty name and the unit id 0 go out as null, while
        // the product unit's 0 below stays a number.
        QVERIFY(written.value("unitName").isNull());
        QVERIFY(written.value("unitId").isNull());
        QCOMPARE(written.value("productProductUnitId").toInt(), 0);
        QVERIFY(!written.contains("id"));
        // The order is checked on the text, as the parsed object no longer has it.
        // "discountAmount" and "lotNo" were not in the input, so they are written even when
        // nothing was set.
        QCOMPARE(keysOf(text), QByteArray("productProductUnitId,position,quantity,unitId,unitPrice,amount,"
                                          "discountAmount,totalAmount,productName,productCode,unitName,lotNo,"
                                          "productId,"));
    }

    // The counterpart of the test above: a line made from a product does carry its product unit
    // and unit id, and so writes unitId 4 and "Kg" instead of null.
    void aLineFromACatalogueProduct() {
        OrderProductMB product = OrderProductMB::fromJson({{"productProductUnitId", 77},
                                                           {"productId", 9},
                                                           {"productCode", "SP1"},
                                                           {"productName", "Đường"},
                                                           {"unit", "Kg"},
                                                           {"unitId", 4},
                                                           {"purchasePrice", 25000},
                                                           {"imageUrl", "http://x/1.png"},
                                                           {"inventoryTracking", true},
                                                           {"inventoryCount", 12},
                                                           {"isPrimary", true}});
        const ProductWarehouseModel line = ProductWarehouseModel::fromProduct(product);
        QCOMPARE(line.productProductUnitId, 77);
        QCOMPARE(line.productId, 9);
        QCOMPARE(line.unitName.value, QStringLiteral("Kg"));
        QCOMPARE(line.unitId.value, 4);
        // The line's price is the product's purchase price, as this is a line for stock and not
        // for a sale. The quantity starts at 0, and the 12 in stock goes to inventoryCount only.
        QCOMPARE(line.unitPrice, 25000.0);
        QCOMPARE(line.quantity, 0.0);
        QVERIFY(line.inventoryTracking);
        QCOMPARE(line.inventoryCount, 12.0);
        QVERIFY(line.isPrimary);
        const QJsonObject written = line.toJson();
        QCOMPARE(written.value("unitId").toInt(), 4);
        QCOMPARE(written.value("unitName").toString(), QStringLiteral("Kg"));
    }

    // The key "detail" must be there, but its list may be empty. The other keys may be absent: the
    // id then reads as 0 and the date as invalid, so a caller can't take id 0 for a stored
    // document.
    void aDetailWithoutLinesIsNotRead() {
        QVERIFY_THROWS_EXCEPTION(JsonError, WarehouseDetailModel::fromJson({{"id", 1}, {"no", "NK1"}}));
        const WarehouseDetailModel empty = WarehouseDetailModel::fromJson({{"detail", QJsonArray{}}});
        QCOMPARE(empty.id, 0);
        QVERIFY(!empty.date.isValid());
    }

    // A row reads without "type" as 0; only the empty supplier the form starts with has type 1.
    void aSupplierRowNeedsItsIdAndCompany_data() {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<int>("type");
        QTest::newRow("complete") << QJsonObject{{"id", 1}, {"comId", 2001}, {"name", "NCC"}, {"type", 3}}
                                  << true << 3;
        QTest::newRow("no name: empty, inactive; no type: 0")
            << QJsonObject{{"id", 1}, {"comId", 2001}} << true << 0;
        QTest::newRow("no id") << QJsonObject{{"comId", 2001}} << false << 0;
        QTest::newRow("no comId") << QJsonObject{{"id", 1}} << false << 0;
        // The supplier's time is strict: text that isn't ISO refuses the row, where the same text
        // as a stock document's date would only leave that row without a date.
        QTest::newRow("createTime not ISO")
            << QJsonObject{{"id", 1}, {"comId", 2001}, {"createTime", "05/03/2024"}} << false << 0;
    }
    void aSupplierRowNeedsItsIdAndCompany() {
        QFETCH(QJsonObject, row);
        QFETCH(bool, reads);
        QFETCH(int, type);
        if (!reads) {
            QVERIFY_THROWS_EXCEPTION(JsonError, CustomerResponse::fromJson(row));
            return;
        }
        const CustomerResponse supplier = CustomerResponse::fromJson(row);
        // No row in the table has "active", so this checks the value for an absent key. The name
        // is compared with toString() of the input, which is empty for a missing key and lets one
        // line cover both readable cases.
        QCOMPARE(supplier.active, false);
        QCOMPARE(supplier.name, row.value("name").toString());
        QCOMPARE(supplier.type, type);
        QCOMPARE(emptySupplier().type, 1);
    }

    // An unset group is still sent, as the bare key "groupId" without an equals sign, while the
    // empty sort goes out as "sort=". The two forms are distinct in the query and must stay so.
    void queriesKeepTheirKeysAndTrimTheKeyword_data() {
        QTest::addColumn<std::optional<qint64>>("group");
        QTest::addColumn<QString>("query");
        QTest::newRow("every group: null")
            << std::optional<qint64>() << "page=2&size=40&groupId&sort=&keyword=sua";
        QTest::newRow("group 12") << std::optional<qint64>(12)
                                  << "page=2&size=40&groupId=12&sort=&keyword=sua";
    }
    void queriesKeepTheirKeysAndTrimTheKeyword() {
        QFETCH(std::optional<qint64>, group);
        QFETCH(QString, query);
        ProductRequestList request;
        request.page = 2;
        request.size = 40;
        request.groupId = group;
        request.keyword = QStringLiteral("  sua ");
        // The whole query text is compared, so the order of the keys counts as much as their
        // values. The blanks around the keyword are gone by this point.
        QCOMPARE(request.toJson().toQuery(), query);

        CustomerParam suppliers;
        suppliers.type = kSupplierType;
        suppliers.keyword = QStringLiteral(" An ");
        // Page 0 and size 10 are the defaults, as the test sets neither of them; the 3 comes from
        // kSupplierType.
        QCOMPARE(suppliers.toJson().toQuery(), QStringLiteral("page=0&size=10&sort=&keyword=An&type=3"));

        WarehouseRequest list;
        list.comId = 2001;
        list.fromDate = QStringLiteral("2024-03-01 00:00");
        list.toDate = QStringLiteral("2024-03-31 00:00");
        list.type = kExport;
        list.keyword = QStringLiteral(" NK ");
        list.size = 40;
        // The dates are escaped, with the blank as %20 and the colon as %3A. The type 2 comes from
        // kExport. This query has no "sort" key, unlike the two above.
        QCOMPARE(list.toJson().toQuery(),
                 QStringLiteral("comId=2001&fromDate=2024-03-01%2000%3A00&toDate=2024-03-31%2000%3A00&type=2&"
                                "keyword=NK&page=0&size=40"));
    }

    void theReceiptBodyKeepsItsOrderAndItsLines() {
        InWardRequest request;
        request.comId = 2001;
        request.typeDesc = QStringLiteral("Nhập kho");
        request.date = QStringLiteral("2024-03-05 10:20:35");
        request.customerName = QStringLiteral("NCC A");
        request.customerId = 5;
        // Each line gets its own unit number, 100 to 102, and its own position, 0 to 2, so a lost,
        // doubled or swapped line shows up in the checks below.
        for (int i = 0; i < 3; ++i) {
            ProductWarehouseModel line;
            line.productProductUnitId = 100 + i;
            line.position = i;
            request.detail.append(line);
        }
        const QByteArray text = request.toJsonText();
        // Fields the test leaves alone, such as "billId" and "description", still appear as keys.
        // "detail" comes last, and the keys of its lines are not listed because they lie deeper.
        QCOMPARE(keysOf(text),
                 QByteArray("comId,billId,type,typeDesc,date,customerName,customerId,quantity,amount,"
                            "discountAmount,costAmount,totalAmount,description,paymentMethod,detail,"));
        const QJsonArray detail = QJsonDocument::fromJson(text).object().value("detail").toArray();
        QCOMPARE(detail.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(detail.at(i).toObject().value("productProductUnitId").toInt(), 100 + i);
            QCOMPARE(detail.at(i).toObject().value("position").toInt(), i);
        }
    }

    // The fixture is declared first and so destroyed last, because the controller and both
    // repositories are handed pointers to its request object. The replies are registered before
    // the calls that need them.
    void theCallsGoWhereTheServerWaits() {
        test::AppFixture app;
        BaseController owner(&app.request);
        app.server.on(
            "GET", WarehouseUrl::urlGetWarehouseDetail(42),
            test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 42}, {"detail", QJsonArray{}}})));
        app.server.on("PUT", WarehouseUrl::enableInventoryTracking,
                      test::FakeReply::json(200, test::accepted()));
        WarehouseDetailRepository details(&app.request, &owner);
        const auto detail = test::await(details.getWarehouseDetail(42));
        QCOMPARE(detail.data->id, 42);
        // The path is spelled out here, while the reply was registered through WarehouseUrl. A
        // wrong address in that helper would still match its own reply, and only this line would
        // notice.
        QCOMPARE(app.server.requests().last().path, QStringLiteral("/api/page/rs-inoutward/by-id/42"));

        CreateImportWarehouseRepository repository(&app.request, &owner);
        EnableInventoryTrackingRequest tracking;
        tracking.comId = 2001;
        tracking.productProductUnitId = 77;
        tracking.inventoryCount = 10;
        tracking.purchasePrice = 25000;
        const auto reply = test::await(repository.enableInventoryTracking(tracking));
        QVERIFY(reply.status);
        const QJsonObject body = app.server.requests().last().jsonBody();
        // The test never sets inventoryTracking, so the true in the body is the request's own
        // default: sending this request means switching tracking on.
        QCOMPARE(body.value("inventoryTracking").toBool(), true);
        QCOMPARE(body.value("inventoryCount").toDouble(), 10.0);
        QCOMPARE(body.value("purchasePrice").toDouble(), 25000.0);
        // Uses the raw body, since jsonBody() gives an object that no longer knows the order in
        // which the keys were written.
        QCOMPARE(keysOf(app.server.requests().last().body),
                 QByteArray("comId,productProductUnitId,inventoryTracking,inventoryCount,purchasePrice,"));
    }
};

// These tests need an event loop for the awaited calls but no GUI, so a QCoreApplication is
// enough. The moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestWarehouseRecords)
#include "tst_warehouse_records.moc"
