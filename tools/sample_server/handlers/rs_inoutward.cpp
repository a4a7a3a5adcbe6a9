// The stock documents of company 2001 (data/rs_inoutward.json): about 150 receipts and issues over
// this month and the last, each fixture document a day offset from the shop's today and a time;
// a receipt written by the client keeps the date it sent. Switching stock tracking on changes the
// catalogue's product, and a receipt of a tracked product adds to its stock. Writes are kept in
// memory.

#include "sample_server/sample_server.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace sample {

namespace {

// Answers four calls: a paged list, a single document, a new receipt and the switch to stock
// tracking. The read paths pass each stored row through documentDate, which settles its date at
// the time of the call, and then shape a copy, leaving the fixture as it was. The write paths copy
// an array out of a fixture, change the copy and insert it back; without that last insert the
// change would be lost. The two writes meet in the catalogue: a receipt raises a product's count
// only if its tracking flag is already set when the receipt arrives.
const QString kDocuments = QStringLiteral("rs_inoutward.json");
const QString kCatalogue = QStringLiteral("catalog.json");
const QString kStockMinute = QStringLiteral("yyyy-MM-dd HH:mm");

// "yyyy-MM-dd HH:mm:ss", or empty for a document without date.
QString documentDate(const SampleServer& server, const QJsonObject& d) {
    // A stored date wins over an offset and is returned as it stands. Otherwise the day is worked
    // out on each read, so with today at 2024-05-10 an offset of -3 and the time "08:15:00" give
    // "2024-05-07 08:15:00".
    if (d.contains(u"date"))
        return d.value(u"date").toString();
    if (!d.contains(u"dayOffset"))
        return {};
    const QDate day = server.today().addDays(d.value(u"dayOffset").toInt());
    return day.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + d.value(u"time").toString();
}

// A stored document as the by-id call answers it.
QJsonObject shownDocument(const SampleServer& server, const QJsonObject& stored) {
    QJsonObject out = stored;
    out.remove(u"dayOffset");
    out.remove(u"time");
    // Read from `stored`, since `out` has already lost the offset and time that the date is built
    // from.
    const QString date = documentDate(server, stored);
    if (date.isEmpty())
        out.remove(u"date");
    else
        out.insert(u"date", date);
    return out;
}

// A row of the list.
QJsonObject row(const SampleServer& server, const QJsonObject& stored) {
    // "productTypes" is the number of detail lines, so a product entered on two lines counts
    // twice.
    QJsonObject out{{"id", stored.value(u"id")},
                    {"no", stored.value(u"no")},
                    {"productTypes", stored.value(u"detail").toArray().size()},
                    {"quantity", stored.value(u"quantity")},
                    {"totalAmount", stored.value(u"totalAmount")},
                    {"customerName", stored.value(u"customerName")},
                    {"supplierName", stored.value(u"supplierName")}};
    // Type and date are left out when the document has none, rather than sent as null.
    if (stored.contains(u"type"))
        out.insert(u"type", stored.value(u"type"));
    const QString date = documentDate(server, stored);
    if (!date.isEmpty())
        out.insert(u"date", date);
    return out;
}

// "fromDate" and "toDate" as "yyyy-MM-dd HH:mm", the last day counted whole; "type" 1 or 2;
// "keyword" over the number and the partner. The totals are the whole period's. The odd rows of
// the fixture (no type, no date) come with every type and period, as such rows do.
Answer listDocuments(SampleServer& server, const Call& call) {
    const qint64 comId = call.query.queryItemValue(QStringLiteral("comId")).toLongLong();
    // The format has no seconds, so a bound that carries them does not parse and the call ends in
    // the 400 below.
    const QDateTime from = QDateTime::fromString(
        call.query.queryItemValue(QStringLiteral("fromDate"), QUrl::FullyDecoded), kStockMinute);
    const QDateTime toDay = QDateTime::fromString(
        call.query.queryItemValue(QStringLiteral("toDate"), QUrl::FullyDecoded), kStockMinute);
    const QString type = call.query.queryItemValue(QStringLiteral("type"));
    const QString keyword =
        call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed();
    // Pages count from 0. Missing or unreadable numbers become 0, which gives the first page but a
    // size of one row.
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    const int size = qMax(1, call.query.queryItemValue(QStringLiteral("size")).toInt());
    if (!from.isValid() || !toDay.isValid())
        return SampleServer::failure(400, QStringLiteral("Khoảng thời gian không hợp lệ"));
    // An exclusive bound: "2024-05-31 00:00" becomes the start of 1 June, so a document of 31 May
    // at 23:59 is still in. Only the day of "toDate" counts, while the time of "fromDate" is kept.
    const QDateTime to = toDay.date().addDays(1).startOfDay();

    QList<QJsonObject> kept;
    double inWard = 0;
    double outWard = 0;
    for (const QJsonValue& value : server.fixture(kDocuments).value(u"documents").toArray()) {
        const QJsonObject d = value.toObject();
        if (d.value(u"comId").toInteger() != comId)
            continue;
        const QString dateText = documentDate(server, d);
        // An odd row skips the period, the sums and the type filter, but must still match the
        // company and the keyword.
        const bool odd = dateText.isEmpty() || !d.contains(u"type");
        if (!odd) {
            // The first 16 characters are the date down to the minute, the form kStockMinute
            // parses; the seconds are cut off.
            const QDateTime date = QDateTime::fromString(dateText.left(16), kStockMinute);
            if (!date.isValid() || date < from || date >= to)
                continue;
            (d.value(u"type").toInt() == 1 ? inWard : outWard) += d.value(u"totalAmount").toDouble();
            // Tested after the sums on purpose: a list of type 1 still reports the period's issues
            // in "outWardAmount". The keyword below likewise leaves both sums alone.
            if (!type.isEmpty() && QString::number(d.value(u"type").toInt()) != type)
                continue;
        }
        if (!keyword.isEmpty() && !d.value(u"no").toString().contains(keyword, Qt::CaseInsensitive) &&
            !d.value(u"customerName").toString().contains(keyword, Qt::CaseInsensitive))
            continue;
        kept.append(d);
    }
    // Dates in this form sort as text in time order, so the newest come first and undated rows,
    // with their empty text, last. Equal dates keep their stored order, which keeps the pages
    // steady between calls.
    std::stable_sort(kept.begin(), kept.end(), [&server](const QJsonObject& a, const QJsonObject& b) {
        return documentDate(server, a) > documentDate(server, b);
    });
    QJsonArray rows;
    // Page 2 with size 20 starts at index 40; a page past the end gives an empty list. Widening
    // `page` first keeps the product out of int range trouble.
    for (qsizetype i = qsizetype(page) * size; i < kept.size() && rows.size() < size; ++i)
        rows.append(row(server, kept.at(i)));
    return SampleServer::ok(QJsonObject{{"comId", comId},
                                        {"fromDate", from.toString(Qt::ISODate)},
                                        {"toDate", toDay.toString(Qt::ISODate)},
                                        {"inWardAmount", inWard},
                                        {"outWardAmount", outWard},
                                        {"inOutWardList", rows}});
}

Answer documentById(SampleServer& server, const Call& call) {
    // The tail is the id as text. An id that matches nothing is answered with status 200 and a
    // failure envelope, not with an HTTP error.
    const qint64 id = call.tail.toLongLong();
    for (const QJsonValue& v : server.fixture(kDocuments).value(u"documents").toArray())
        if (v.toObject().value(u"id").toInteger() == id)
            return SampleServer::ok(shownDocument(server, v.toObject()));
    return {200, failureEnvelope(QStringLiteral("Không tìm thấy phiếu kho"))};
}

// The catalogue product (base unit) of a product unit; -1 when none.
qsizetype productOfUnit(const QJsonArray& products, qint64 productProductUnitId) {
    for (qsizetype i = 0; i < products.size(); ++i)
        if (products.at(i).toObject().value(u"productProductUnitId").toInteger() == productProductUnitId)
            return i;
    return -1;
}

Answer createReceipt(SampleServer& server, const Call& call) {
    const QJsonObject& b = call.body;
    // Both refusals come before any fixture is touched, so a refused receipt changes nothing. A
    // missing total reads as 0 and passes.
    if (!b.value(u"detail").isArray() || b.value(u"detail").toArray().isEmpty())
        return {200, failureEnvelope(QStringLiteral("Phiếu nhập kho chưa có hàng hoá"))};
    if (b.value(u"totalAmount").toDouble() < 0)
        return {200, failureEnvelope(QStringLiteral("Tổng tiền phải trả không được âm"))};
    QJsonObject& file = server.fixture(kDocuments);
    QJsonArray documents = file.value(u"documents").toArray();
    // The new id is one above the highest stored, or 1 for an empty list.
    qint64 id = 0;
    for (const QJsonValue& v : documents)
        id = qMax(id, v.toObject().value(u"id").toInteger());
    ++id;
    // The body is copied whole and the server's keys are written over it, so an id, type or number
    // sent by the client does not survive.
    QJsonObject d = b;
    d.insert(u"id", id);
    d.insert(u"type", 1);
    // Padded to five digits: id 152 gives "NK00152". A longer id is written in full.
    d.insert(u"no", QStringLiteral("NK%1").arg(id, 5, 10, QLatin1Char('0')));
    d.insert(u"supplierName", b.value(u"customerName"));
    d.insert(u"supplierId", b.value(u"customerId"));
    QJsonArray lines;
    // Lines of receipt 152 are numbered 15201, 15202 and so on, which keeps them apart from those
    // of receipt 153 for up to 100 lines.
    qint64 lineId = id * 100;
    for (const QJsonValue& v : b.value(u"detail").toArray()) {
        QJsonObject line = v.toObject();
        line.insert(u"id", ++lineId);
        lines.append(line);
    }
    d.insert(u"detail", lines);
    documents.append(d);
    file.insert(u"documents", documents);

    // Received goods of tracked products add to their stock.
    QJsonObject& catalogue = server.fixture(kCatalogue);
    QJsonArray products = catalogue.value(u"products").toArray();
    // Each line reads its product from the array updated by the lines before it, so two lines of 3
    // and 2 for one product take a count of 10 to 15. A line without a matching product stays on
    // the receipt but moves no stock.
    for (const QJsonValue& v : lines) {
        const QJsonObject line = v.toObject();
        const qsizetype at = productOfUnit(products, line.value(u"productProductUnitId").toInteger());
        if (at < 0)
            continue;
        QJsonObject p = products.at(at).toObject();
        if (!p.value(u"inventoryTracking").toBool())
            continue;
        p.insert(u"inventoryCount",
                 p.value(u"inventoryCount").toDouble() + line.value(u"quantity").toDouble());
        products.replace(at, p);
    }
    catalogue.insert(u"products", products);
    Answer answer = SampleServer::ok(QJsonValue::Null);
    answer.body.insert(u"reason", QStringLiteral("Nhập kho thành công"));
    return answer;
}

Answer enableInventoryTracking(SampleServer& server, const Call& call) {
    QJsonObject& catalogue = server.fixture(kCatalogue);
    QJsonArray products = catalogue.value(u"products").toArray();
    const qsizetype at = productOfUnit(products, call.body.value(u"productProductUnitId").toInteger());
    if (at < 0)
        return {200, failureEnvelope(QStringLiteral("Không tìm thấy sản phẩm"))};
    QJsonObject p = products.at(at).toObject();
    // The count sent replaces the stored one instead of adding to it, and becomes the base for
    // later receipts. A missing count or price is stored as 0.
    p.insert(u"inventoryTracking", true);
    p.insert(u"inventoryCount", call.body.value(u"inventoryCount").toDouble());
    p.insert(u"purchasePrice", call.body.value(u"purchasePrice").toDouble());
    products.replace(at, p);
    catalogue.insert(u"products", products);
    Answer answer = SampleServer::ok(QJsonValue::Null);
    answer.body.insert(u"reason", QStringLiteral("Chỉnh sửa sản phẩm thành công"));
    return answer;
}

// Only the by-id route sets the last field; its path ends in a slash and its handler takes the id
// from `call.tail`.
const Feature rsInOutWard({
    {"GET", QStringLiteral("/api/page/rs-inoutward/get-all-transactions"), &listDocuments},
    {"GET", QStringLiteral("/api/page/rs-inoutward/by-id/"), &documentById, true},
    {"POST", QStringLiteral("/api/page/rs-inoutward/create"), &createReceipt},
    {"PUT", QStringLiteral("/api/client/page/product/enable-inventory-tracking"), &enableInventoryTracking},
});

} // namespace

} // namespace sample
