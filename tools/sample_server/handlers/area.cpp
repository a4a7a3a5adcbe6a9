// The floor of the sample shop: areas and their tables (data/areas.json; company 2002's 25 areas
// of 12 tables and company 2003's one area of 25 tables are made when the file is first read),
// each table with its open bills: the bills of data/bills.json still open (status 0) on that
// table, so an order saved on a table shows on it. The file's "openBills" (opened minutes to two
// days before the first read) join data/bills.json on that first read, so a fresh shop has busy
// tables whose bills open. Writes are kept in memory; an area or a table with open bills refuses
// a delete.

#include "sample_server/sample_server.h"

#include <QDateTime>

namespace sample {

namespace {

// Answers requests about a shop's floor from two fixtures held in memory, one with areas and
// tables, the other with bills. Handlers reach the floor through floorFile(), which completes both
// fixtures on its first call; openBillsOf() reads the bills directly, so it must run after that.
// Areas and tables to change are looked up by id together with the caller's company. A write
// copies an array out of the file, changes the copy and inserts it back, and the Feature at the
// end ties each handler to its method and path.
const QString kAreas = QStringLiteral("areas.json");
const QString kAreaBills = QStringLiteral("bills.json");
// Sent as both times of areas and tables, whose rows store none, so renaming one does not move its
// updateTime.
const QString kStamp = QStringLiteral("2024-01-01T08:00:00");

// The same value toInt() gives for a missing field, so a bill without a status counts as open.
enum { Open = 0 };

// Only the first company of the user counts. Without one the result is 0, which matches just the
// rows whose comId is 0 or absent.
qint64 companyOfCaller(const Call& call) {
    const QJsonArray ids = call.user.value(u"companyIds").toArray();
    return ids.isEmpty() ? 0 : ids.first().toInteger();
}

// The server's time form: local, to the microsecond, without a zone.
QString serverTime(const QDateTime& time) {
    // Qt's zzz stops at milliseconds, so three zeros fill up the microseconds: 08:05:09.042 ends
    // as "08:05:09.042000".
    return time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + QStringLiteral("000");
}

// The file, completed on its first read: generated floors, and the open bills moved into the
// bills the order page keeps.
QJsonObject& floorFile(SampleServer& server) {
    QJsonObject& file = server.fixture(kAreas);
    // Without this early return each request would generate the floors again and append
    // duplicates.
    if (file.value(u"ready").toBool())
        return file;
    QJsonArray areas = file.value(u"areas").toArray();
    QJsonArray tables = file.value(u"tables").toArray();
    // Each entry describes one company's floor by its first ids and its counts, and its rows go
    // after those listed in the file.
    for (const QJsonValue& g : file.value(u"generated").toArray()) {
        const QJsonObject gen = g.toObject();
        const qint64 comId = gen.value(u"comId").toInteger();
        qint64 areaId = gen.value(u"firstAreaId").toInteger();
        qint64 tableId = gen.value(u"firstTableId").toInteger();
        // The area id grows with each area, while the table id runs on across areas and does not
        // restart. With 12 tables per area, table 1 of area 2 gets firstTableId + 12.
        for (int a = 1; a <= gen.value(u"areas").toInt(); ++a, ++areaId) {
            areas.append(
                QJsonObject{{"id", areaId}, {"comId", comId}, {"name", QStringLiteral("Khu %1").arg(a)}});
            for (int t = 1; t <= gen.value(u"tablesPerArea").toInt(); ++t)
                tables.append(QJsonObject{{"id", tableId++},
                                          {"comId", comId},
                                          {"areaId", areaId},
                                          {"name", QStringLiteral("Bàn %1.%2").arg(a).arg(t)}});
        }
    }
    file.insert(u"areas", areas);
    file.insert(u"tables", tables);

    // `file` is still written to below, so the reference from the first fixture() call has to stay
    // valid across this one.
    QJsonObject& billsFile = server.fixture(kAreaBills);
    qint64 lastBill = billsFile.value(u"lastBillId").toInteger();
    qint64 lastLine = billsFile.value(u"lastLineId").toInteger();
    QJsonArray bills = billsFile.value(u"bills").toArray();
    // Read once, so that all the bills are dated back from the same instant.
    const QDateTime now = QDateTime::currentDateTime();
    for (const QJsonValue& v : file.value(u"openBills").toArray()) {
        QJsonObject bill = v.toObject();
        // take() also removes the field, so the stored bill carries only the computed time. A
        // value of 90 gives -5400 seconds, an hour and a half ago.
        const QDateTime opened = now.addSecs(-60 * bill.take(u"minutesAgo").toInteger());
        bill.insert(u"id", ++lastBill);
        // Padded with zeros to six digits: bill 41 becomes "HD000041". A longer number is kept
        // whole.
        bill.insert(u"code", QStringLiteral("HD%1").arg(lastBill, 6, 10, QLatin1Char('0')));
        bill.insert(u"createTime", serverTime(opened));
        QJsonArray lines = bill.value(u"products").toArray();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QJsonObject line = lines.at(i).toObject();
            line.insert(u"id", ++lastLine);
            QJsonArray toppings = line.value(u"toppings").toArray();
            for (qsizetype k = 0; k < toppings.size(); ++k) {
                QJsonObject topping = toppings.at(k).toObject();
                topping.insert(u"id", ++lastLine);
                // at() and toObject() gave a copy, so the numbered topping has to be put back; the
                // same goes for the line and the bill's products below.
                toppings.replace(k, topping);
            }
            line.insert(u"toppings", toppings);
            lines.replace(i, line);
        }
        bill.insert(u"products", lines);
        bills.append(bill);
    }
    billsFile.insert(u"bills", bills);
    // The counters are saved along with the bills so that they cover the ids just given out.
    billsFile.insert(u"lastBillId", lastBill);
    billsFile.insert(u"lastLineId", lastLine);
    file.remove(u"openBills");
    // Set only after both files are complete, since from here on the early return skips all of the
    // above.
    file.insert(u"ready", true);
    return file;
}

// Scans the bills on each call and caches nothing, so a bill that is closed or added shows at the
// next request. Matching is by table id alone; the deletes check the company beforehand.
QJsonArray openBillsOf(SampleServer& server, qint64 tableId) {
    QJsonArray out;
    for (const QJsonValue& v : server.fixture(kAreaBills).value(u"bills").toArray()) {
        const QJsonObject bill = v.toObject();
        if (bill.value(u"status").toInt() != Open || bill.value(u"areaUnitId").toInteger() != tableId)
            continue;
        // The bill's opening time to the second, as the floor query writes it.
        const QString opened = bill.value(u"createTime").toString().left(19);
        out.append(QJsonObject{{"id", bill.value(u"id")},
                               {"comId", bill.value(u"comId")},
                               {"areaUnitId", tableId},
                               {"status", bill.value(u"status")},
                               {"totalAmount", bill.value(u"totalAmount")},
                               {"createTime", opened},
                               {"updateTime", opened}});
    }
    return out;
}

// Builds the table as the client sees it; usingBills is computed here and is not stored in the
// floor file.
QJsonObject shownTable(SampleServer& server, const QJsonObject& table) {
    return QJsonObject{{"id", table.value(u"id")},
                       {"comId", table.value(u"comId")},
                       {"areaId", table.value(u"areaId")},
                       {"name", table.value(u"name")},
                       {"createTime", kStamp},
                       {"updateTime", kStamp},
                       {"usingBills", openBillsOf(server, table.value(u"id").toInteger())}};
}

// Serves areas and tables alike. A row of another company gives -1, just like an id that does not
// exist. The index holds only as long as the array is not changed.
qsizetype areaRowOf(const QJsonArray& rows, qint64 id, qint64 comId) {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        if (row.value(u"id").toInteger() == id && row.value(u"comId").toInteger() == comId)
            return i;
    }
    return -1;
}

// One above the highest id of all companies, so ids do not clash between shops; gaps are not
// filled. Ids 3, 9 and 5 give 10, and an empty array gives 1.
qint64 nextAreaId(const QJsonArray& rows) {
    qint64 id = 0;
    for (const QJsonValue& v : rows)
        id = qMax(id, v.toObject().value(u"id").toInteger());
    return id + 1;
}

// Answers a successful write: no data, and the text inside a message list, which replaces any
// message already in the body.
Answer areaDone(const QString& text) {
    Answer answer = SampleServer::ok(QJsonValue::Null);
    answer.body.insert(u"message", QJsonArray{QJsonObject{{"code", "200"}, {"message", text}}});
    return answer;
}

// Counterpart of areaDone() for a refused request. Handlers return it before inserting anything
// into the file, so a refusal leaves the stored rows as they were.
Answer refused(const QString& text) {
    Answer answer = SampleServer::failure(400, text);
    answer.body.insert(u"message", QJsonArray{QJsonObject{{"code", "400"}, {"message", text}}});
    return answer;
}

// At most "areaSize" areas of at most "areaUnitSize" tables each, in the order they were made.
Answer floorWithPaging(SampleServer& server, const Call& call) {
    const QJsonObject& file = floorFile(server);
    const qint64 comId = companyOfCaller(call);
    // A missing or unreadable number becomes 0 and a negative one is raised to 0, so without
    // areaSize the answer holds no areas.
    const int areaSize = qMax(0, call.query.queryItemValue(QStringLiteral("areaSize")).toInt());
    const int tableSize = qMax(0, call.query.queryItemValue(QStringLiteral("areaUnitSize")).toInt());
    const QJsonArray tables = file.value(u"tables").toArray();
    QJsonArray out;
    for (const QJsonValue& a : file.value(u"areas").toArray()) {
        const QJsonObject area = a.toObject();
        if (area.value(u"comId").toInteger() != comId)
            continue;
        // Tested after the company filter, so other shops' areas do not use up the limit.
        if (out.size() >= areaSize)
            break;
        QJsonArray units;
        for (const QJsonValue& t : tables) {
            const QJsonObject table = t.toObject();
            // Only tables of this area count towards the limit. Past it the loop runs on but adds
            // nothing, which also spares the bill scan in shownTable().
            if (table.value(u"areaId") == area.value(u"id") && units.size() < tableSize)
                units.append(shownTable(server, table));
        }
        out.append(QJsonObject{{"id", area.value(u"id")},
                               {"comId", comId},
                               {"name", area.value(u"name")},
                               {"createTime", kStamp},
                               {"updateTime", kStamp},
                               {"units", units}});
    }
    // The count is the number of areas in this answer, not of all the company has: 25 areas with
    // areaSize 10 give 10.
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", out},
                             {"count", qint64(out.size())}}};
}

// A missing name, a number and a text of spaces are all blank. Callers trim the name again when
// storing it.
bool blank(const QJsonValue& name) {
    return !name.isString() || name.toString().trimmed().isEmpty();
}

Answer createArea(SampleServer& server, const Call& call) {
    if (blank(call.body.value(u"name")))
        return refused(QStringLiteral("Tên khu vực không được để trống"));
    QJsonObject& file = floorFile(server);
    QJsonArray areas = file.value(u"areas").toArray();
    areas.append(QJsonObject{{"id", nextAreaId(areas)},
                             {"comId", companyOfCaller(call)},
                             {"name", call.body.value(u"name").toString().trimmed()}});
    // The array is a copy, so the new area would be lost without this insert.
    file.insert(u"areas", areas);
    return areaDone(QStringLiteral("Thêm khu vực thành công"));
}

Answer updateArea(SampleServer& server, const Call& call) {
    if (blank(call.body.value(u"name")))
        return refused(QStringLiteral("Tên khu vực không được để trống"));
    QJsonObject& file = floorFile(server);
    QJsonArray areas = file.value(u"areas").toArray();
    const qsizetype row = areaRowOf(areas, call.body.value(u"id").toInteger(), companyOfCaller(call));
    if (row < 0)
        return refused(QStringLiteral("Không tìm thấy khu vực"));
    QJsonObject area = areas.at(row).toObject();
    // Only the name changes. Tables point to their area by id, so they need no update.
    area.insert(u"name", call.body.value(u"name").toString().trimmed());
    areas.replace(row, area);
    file.insert(u"areas", areas);
    return areaDone(QStringLiteral("Cập nhật khu vực thành công"));
}

// An area with a busy table stays; deleting it takes its tables along.
Answer deleteArea(SampleServer& server, const Call& call) {
    QJsonObject& file = floorFile(server);
    QJsonArray areas = file.value(u"areas").toArray();
    const qint64 id = call.body.value(u"id").toInteger();
    const qsizetype row = areaRowOf(areas, id, companyOfCaller(call));
    if (row < 0)
        return refused(QStringLiteral("Không tìm thấy khu vực"));
    QJsonArray tables = file.value(u"tables").toArray();
    // All tables are checked before the first is removed, so a refusal cannot leave the area half
    // emptied.
    for (const QJsonValue& t : tables)
        if (t.toObject().value(u"areaId").toInteger() == id &&
            !openBillsOf(server, t.toObject().value(u"id").toInteger()).isEmpty())
            return refused(QStringLiteral("Khu vực đang có bàn phục vụ, không thể xoá"));
    // Goes backwards because removeAt() shifts the later rows down. Going forwards, removing row 3
    // would move row 4 into its place and the loop would step over it.
    for (qsizetype i = tables.size() - 1; i >= 0; --i)
        if (tables.at(i).toObject().value(u"areaId").toInteger() == id)
            tables.removeAt(i);
    // The row found above still fits, as the areas have not been changed since.
    areas.removeAt(row);
    file.insert(u"areas", areas);
    file.insert(u"tables", tables);
    return areaDone(QStringLiteral("Xoá khu vực thành công"));
}

Answer createTable(SampleServer& server, const Call& call) {
    if (blank(call.body.value(u"name")))
        return refused(QStringLiteral("Tên bàn không được để trống"));
    QJsonObject& file = floorFile(server);
    const qint64 comId = companyOfCaller(call);
    // The area must belong to the caller's company, so a table cannot be added to another shop's
    // floor.
    if (areaRowOf(file.value(u"areas").toArray(), call.body.value(u"areaId").toInteger(), comId) < 0)
        return refused(QStringLiteral("Không tìm thấy khu vực"));
    QJsonArray tables = file.value(u"tables").toArray();
    tables.append(QJsonObject{{"id", nextAreaId(tables)},
                              {"comId", comId},
                              {"areaId", call.body.value(u"areaId").toInteger()},
                              {"name", call.body.value(u"name").toString().trimmed()}});
    file.insert(u"tables", tables);
    return areaDone(QStringLiteral("Thêm bàn thành công"));
}

Answer updateTable(SampleServer& server, const Call& call) {
    if (blank(call.body.value(u"name")))
        return refused(QStringLiteral("Tên bàn không được để trống"));
    QJsonObject& file = floorFile(server);
    QJsonArray tables = file.value(u"tables").toArray();
    const qsizetype row = areaRowOf(tables, call.body.value(u"id").toInteger(), companyOfCaller(call));
    if (row < 0)
        return refused(QStringLiteral("Không tìm thấy bàn"));
    QJsonObject table = tables.at(row).toObject();
    // An areaId in the body is not read, so a table keeps its area.
    table.insert(u"name", call.body.value(u"name").toString().trimmed());
    tables.replace(row, table);
    file.insert(u"tables", tables);
    return areaDone(QStringLiteral("Cập nhật bàn thành công"));
}

Answer deleteTable(SampleServer& server, const Call& call) {
    QJsonObject& file = floorFile(server);
    QJsonArray tables = file.value(u"tables").toArray();
    const qint64 id = call.body.value(u"id").toInteger();
    const qsizetype row = areaRowOf(tables, id, companyOfCaller(call));
    if (row < 0)
        return refused(QStringLiteral("Không tìm thấy bàn"));
    // Closed bills do not block the delete, since openBillsOf() leaves them out; they stay in the
    // bills file with this table's id.
    if (!openBillsOf(server, id).isEmpty())
        return refused(QStringLiteral("Bàn đang có đơn hàng, không thể xoá"));
    tables.removeAt(row);
    file.insert(u"tables", tables);
    return areaDone(QStringLiteral("Xoá bàn thành công"));
}

// Both deletes are POST routes, and their handlers take the id from the body, not from the path.
const Feature area({
    {"GET", QStringLiteral("/api/client/page/area/get-all-with-paging"), &floorWithPaging},
    {"POST", QStringLiteral("/api/client/page/area/create"), &createArea},
    {"PUT", QStringLiteral("/api/client/page/area/update"), &updateArea},
    {"POST", QStringLiteral("/api/client/page/area/delete"), &deleteArea},
    {"POST", QStringLiteral("/api/client/page/area-unit/create"), &createTable},
    {"PUT", QStringLiteral("/api/client/page/area-unit/update"), &updateTable},
    {"POST", QStringLiteral("/api/client/page/area-unit/delete"), &deleteTable},
});

} // namespace

} // namespace sample
