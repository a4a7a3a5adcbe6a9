// The kitchen queue of the sample shop (data/kitchen.json): order lines of eight tables and of
// take-away orders, with their times written as minutes before the first read. A page asks by
// status (0 waiting to be prepared, 1 prepared and waiting to be served) and type (1 each line,
// oldest first; 2 each dish, its lines summed; 3 each table with its lines in "areaProcessing");
// a status change moves a quantity from waiting to prepared, or from prepared to served, and
// refuses more than waits.

#include "sample_server/sample_server.h"

#include <QDateTime>
#include <QMap>

#include <algorithm>

namespace sample {

namespace {

// Answers the two kitchen calls from one JSON object that the server holds and hands out by
// reference. Both handlers reach it through kitchenFile, which turns relative times into clock
// times before anything sorts by them. A page request filters and sorts the lines, groups them if
// asked, and only then cuts out the page. A status change becomes a condition on lines, and moveOn
// checks the whole request before it writes any quantity back, so the next page shows the result.
const QString kKitchen = QStringLiteral("kitchen.json");
// Quantities are doubles, so sums carry rounding: a request of 0.1 + 0.2 is slightly above a
// waiting 0.3 and must still pass, and a leftover of about 1e-17 must count as nothing.
constexpr double kitchenEpsilon = 1e-9;

// The reference points into the server's own object, so what a caller inserts stays for later
// calls. The "ready" mark lives in that object too and limits the conversion to one run; a second
// would find no minutes, read 0 and set every line to the current time.
QJsonObject& kitchenFile(SampleServer& server) {
    QJsonObject& file = server.fixture(kKitchen);
    if (file.value(u"ready").toBool())
        return file;
    // One reading of the clock serves all rows, so lines with equal minutes get equal times.
    const QDateTime now = QDateTime::currentDateTime();
    // The server writes its queue times with a blank between date and time, without a zone.
    const auto timeOf = [&now](QJsonObject& row) {
        // Taking the value also removes it, so the relative minutes never reach a page.
        const qint64 minutes = row.take(u"minutesAgo").toInteger();
        // At 10:00:00 a value of 90 gives 08:30:00. Year first and fixed width let both sorts
        // below compare the times as plain text.
        row.insert(u"createTime", now.addSecs(-60 * minutes).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    };
    QJsonArray rows = file.value(u"lines").toArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        timeOf(row);
        QJsonArray deletes = row.value(u"deletes").toArray();
        for (qsizetype d = 0; d < deletes.size(); ++d) {
            QJsonObject cancelled = deletes.at(d).toObject();
            timeOf(cancelled);
            deletes.replace(d, cancelled);
        }
        // Rows without cancellations are not given an empty list.
        if (!deletes.isEmpty())
            row.insert(u"deletes", deletes);
        // Array elements are read out as copies, so a changed row has to be put back.
        rows.replace(i, row);
    }
    file.insert(u"lines", rows);
    file.insert(u"ready", true);
    return file;
}

// Any status but 0 selects the prepared column. The page call relies on this without a check,
// while moveOn refuses other values first.
const char16_t* quantityKey(int status) {
    return status == 0 ? u"processingQuantity" : u"processedQuantity";
}

// The lines with something in the column of `status`, oldest first.
QList<QJsonObject> waitingLines(const QJsonArray& rows, int status) {
    QList<QJsonObject> out;
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        if (row.value(quantityKey(status)).toDouble() > kitchenEpsilon)
            out.append(row);
    }
    // Lines of the same second keep their order in the file.
    std::stable_sort(out.begin(), out.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"createTime").toString() < b.value(u"createTime").toString();
    });
    return out;
}

// Needs at least one line. The oldest supplies the name, time and other fields, and the sums cover
// just the lines given: 2 waiting with 1 prepared and 3 with 0 make 5 and 1. The entry's id
// becomes the one a type 2 status change looks for.
QJsonObject dishEntry(const QList<QJsonObject>& lines) {
    QJsonObject entry = lines.first();
    double waiting = 0;
    double prepared = 0;
    for (const QJsonObject& line : lines) {
        waiting += line.value(u"processingQuantity").toDouble();
        prepared += line.value(u"processedQuantity").toDouble();
    }
    // A dish is named by its product unit; it belongs to no table or bill.
    entry.insert(u"id", entry.value(u"productProductUnitId"));
    entry.insert(u"processingQuantity", waiting);
    entry.insert(u"processedQuantity", prepared);
    entry.insert(u"areaUnitId", 0);
    entry.insert(u"areaUnitName", QString());
    entry.remove(u"toppings");
    entry.remove(u"deletes");
    return entry;
}

QJsonObject tableEntry(const QList<QJsonObject>& lines, int status) {
    const QJsonObject first = lines.first();
    double total = 0;
    QJsonArray inner;
    for (const QJsonObject& line : lines) {
        total += line.value(quantityKey(status)).toDouble();
        QJsonObject shown;
        for (const char16_t* key : {u"processingRequestId", u"productProductUnitId", u"productName", u"id",
                                    u"createTime", u"creatorName", u"processingQuantity",
                                    u"processedQuantity", u"canceledQuantity", u"billId", u"toppings"})
            if (line.contains(key))
                shown.insert(key, line.value(key));
        inner.append(shown);
    }
    // With status 1 and lines of 2 and 3, all three totals are 5; with status 0 the prepared total
    // is 0.
    return {{"id", first.value(u"areaUnitId")},
            {"areaUnitId", first.value(u"areaUnitId")},
            {"areaUnitName", first.value(u"areaUnitName")},
            {"billId", first.value(u"billId")},
            {"processingQuantity", total},
            {"processedQuantity", status == 1 ? total : 0.0},
            {"totalQuantity", total},
            {"areaProcessing", inner}};
}

Answer kitchenPage(SampleServer& server, const Call& call) {
    const int status = call.query.queryItemValue(QStringLiteral("status")).toInt();
    // A missing or unreadable type reads as 0 and becomes 1; a 9 becomes 3.
    const int type = qBound(1, call.query.queryItemValue(QStringLiteral("type")).toInt(), 3);
    const QList<QJsonObject> lines = waitingLines(kitchenFile(server).value(u"lines").toArray(), status);
    QJsonArray entries;
    if (type == 1) {
        for (const QJsonObject& line : lines)
            entries.append(line);
    } else {
        // Grouped in the order their oldest line came.
        const char16_t* groupKey = type == 2 ? u"productProductUnitId" : u"areaUnitId";
        // A hash has no dependable order, so the keys are also listed as they first appear: tables
        // 5, 3, 5 give 5, 3.
        QList<qint64> order;
        QHash<qint64, QList<QJsonObject>> groups;
        for (const QJsonObject& line : lines) {
            // Lines without a whole number here share group 0.
            const qint64 key = line.value(groupKey).toInteger();
            if (!groups.contains(key))
                order.append(key);
            groups[key].append(line);
        }
        // A key is listed only when its group receives a line, so first() in the entry builders
        // has something to return.
        for (const qint64 key : order)
            entries.append(type == 2 ? dishEntry(groups.value(key)) : tableEntry(groups.value(key), status));
    }
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    // Without a size, a page holds one entry.
    const int size = qMax(1, call.query.queryItemValue(QStringLiteral("size")).toInt());
    QJsonArray out;
    // Page 2 of size 10 over 25 entries starts at 20 and yields 5; a page past the end is empty.
    for (qsizetype i = qsizetype(page) * size; i < entries.size() && out.size() < size; ++i)
        out.append(entries.at(i));
    // The count is taken before paging and counts groups, not lines, for types 2 and 3.
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", out},
                             {"count", qint64(entries.size())}}};
}

// Refusals also travel with HTTP 200; the client tells them apart by "status" and the message
// code.
Answer kitchenReply(bool ok, const QString& text) {
    return {200,
            QJsonObject{{"status", ok},
                        {"reason", ok ? QStringLiteral("OK") : text},
                        {"message", QJsonArray{QJsonObject{{"code", ok ? "OK" : "ERR"}, {"message", text}}}},
                        {"data", QJsonValue::Null}}};
}

// Moves `quantity` of the lines chosen by `picks` (oldest first) on from `status`.
Answer moveOn(SampleServer& server, int status, double quantity,
              const std::function<bool(const QJsonObject&)>& picks) {
    // This must precede any use of quantityKey, which would treat a status of 5 as prepared.
    if (status != 0 && status != 1)
        return kitchenReply(false, QStringLiteral("Trạng thái không hợp lệ"));
    // Also stops a whole-table request when nothing waits there, since its sum is 0.
    if (quantity <= kitchenEpsilon)
        return kitchenReply(false, QStringLiteral("Số lượng phải lớn hơn 0"));
    QJsonObject& file = kitchenFile(server);
    // A working copy: each refusal below returns before it is stored, leaving the queue as it was.
    QJsonArray rows = file.value(u"lines").toArray();
    // Positions are kept instead of rows, so they can be sorted by age while the stored array
    // keeps its order.
    QList<qsizetype> chosen;
    double waiting = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        const double left = row.value(quantityKey(status)).toDouble();
        if (left > kitchenEpsilon && picks(row)) {
            chosen.append(i);
            waiting += left;
        }
    }
    if (chosen.isEmpty())
        return kitchenReply(false, QStringLiteral("Không tìm thấy món cần chế biến"));
    if (quantity > waiting + kitchenEpsilon)
        return kitchenReply(false, QStringLiteral("Số lượng vượt quá số lượng đang chờ"));
    std::stable_sort(chosen.begin(), chosen.end(), [&rows](qsizetype a, qsizetype b) {
        return rows.at(a).toObject().value(u"createTime").toString() <
               rows.at(b).toObject().value(u"createTime").toString();
    });
    // Moving 4 over lines holding 3 and 2 empties the older one and leaves 1 in the other.
    double rest = quantity;
    for (const qsizetype i : chosen) {
        if (rest <= kitchenEpsilon)
            break;
        QJsonObject row = rows.at(i).toObject();
        const double left = row.value(quantityKey(status)).toDouble();
        const double moved = qMin(left, rest);
        rest -= moved;
        row.insert(quantityKey(status), left - moved);
        // Served quantities are only subtracted, not added to another column. An emptied line
        // stays stored, and the filters on the column pass over it.
        if (status == 0)
            row.insert(u"processedQuantity", row.value(u"processedQuantity").toDouble() + moved);
        rows.replace(i, row);
    }
    file.insert(u"lines", rows);
    return kitchenReply(true, status == 0 ? QStringLiteral("Đã chế biến") : QStringLiteral("Đã cung ứng"));
}

// Checks that all five fields are present, not their types; a quantity sent as text reads as 0 and
// is refused in moveOn.
Answer updateKitchenStatus(SampleServer& server, const Call& call) {
    for (const char16_t* key : {u"quantity", u"status", u"type", u"id", u"doneWithTable"})
        if (!call.body.contains(key))
            return SampleServer::failure(400, QStringLiteral("Thiếu trường %1").arg(QString::fromUtf16(key)));
    const int status = call.body.value(u"status").toInt();
    const int type = call.body.value(u"type").toInt();
    const qint64 id = call.body.value(u"id").toInteger();
    const double quantity = call.body.value(u"quantity").toDouble();
    if (call.body.value(u"doneWithTable").toBool()) {
        // A whole table: everything of it waiting in the column moves on at once.
        const QJsonArray rows = kitchenFile(server).value(u"lines").toArray();
        // The sum replaces the quantity sent, and moveOn picks the same lines again, so it takes
        // all of them.
        double waiting = 0;
        for (const QJsonValue& value : rows)
            if (value.toObject().value(u"areaUnitId").toInteger() == id)
                waiting += value.toObject().value(quantityKey(status)).toDouble();
        return moveOn(server, status, waiting,
                      [id](const QJsonObject& row) { return row.value(u"areaUnitId").toInteger() == id; });
    }
    // The id is a product unit here, so the quantity may spread over lines of several tables,
    // oldest first.
    if (type == 2)
        return moveOn(server, status, quantity, [id](const QJsonObject& row) {
            return row.value(u"productProductUnitId").toInteger() == id;
        });
    // Every other type, 3 included, matches the id of a line.
    return moveOn(server, status, quantity,
                  [id](const QJsonObject& row) { return row.value(u"id").toInteger() == id; });
}

// Both handlers are local to this namespace, and this table is the only place that refers to them.
const Feature kitchen({
    {"GET", QStringLiteral("/api/client/page/processing-area/get-for-processing"), &kitchenPage},
    {"POST", QStringLiteral("/api/client/page/processing-area/update-status"), &updateKitchenStatus},
});

} // namespace

} // namespace sample
