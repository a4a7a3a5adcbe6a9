// Order taking and bills: the catalogue as the order page asks for it (products, groups,
// toppings and barcodes from catalog.json, through catalog_rows.h; customers and vouchers from
// order_catalog.json; the whole catalogue for offline work is offline.cpp's),
// and the bills themselves, kept in memory so that a bill created can be read back, listed,
// updated, completed and cancelled.

#include "sample_server/handlers/catalog_rows.h"
#include "sample_server/sample_server.h"

#include <QDateTime>

namespace sample {

namespace {

const QString kCatalog = QStringLiteral("order_catalog.json");
const QString kBills = QStringLiteral("bills.json");

enum BillStatus { Unpaid = 0, Completed = 1, Cancelled = 2 };

Answer listAnswer(const QJsonArray& rows, qsizetype total) {
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", rows},
                             {"count", qint64(total)}}};
}

// One page of `rows` by the query's "page" (from 0) and "size"; all rows without a size.
Answer pageOf(const QJsonArray& rows, const QUrlQuery& query) {
    const int page = qMax(0, query.queryItemValue(QStringLiteral("page")).toInt());
    const int size = query.queryItemValue(QStringLiteral("size")).toInt();
    if (size <= 0)
        return listAnswer(rows, rows.size());
    QJsonArray out;
    for (qsizetype i = qsizetype(page) * size; i < rows.size() && out.size() < size; ++i)
        out.append(rows.at(i));
    return listAnswer(out, rows.size());
}

bool containsFolded(const QJsonObject& row, const QStringList& keys, const QString& keyword) {
    if (keyword.isEmpty())
        return true;
    for (const QString& key : keys)
        if (row.value(key).toString().contains(keyword, Qt::CaseInsensitive))
            return true;
    return false;
}

QJsonArray catalogList(SampleServer& server, const QString& list) {
    return server.fixture(kCatalog).value(list).toArray();
}

qint64 idOf(const QString& text, bool* ok) {
    return text.toLongLong(ok);
}

QList<qint64> idsOf(const QJsonValue& v) {
    QList<qint64> out;
    for (const QJsonValue& id : v.toArray())
        out.append(id.toInteger());
    return out;
}

// ---- catalogue -------------------------------------------------------------------------------

Answer products(SampleServer& server, const Call& call) {
    const QString keyword = call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded);
    const bool specials = call.query.queryItemValue(QStringLiteral("isDefault")) == u"true";
    const QString group = call.query.queryItemValue(QStringLiteral("groupId"));
    QJsonArray rows;
    for (const QJsonValue& v : catalog::orderRows(server, catalog::companyOf(call), specials)) {
        const QJsonObject p = v.toObject();
        if (!group.isEmpty()) {
            bool member = false;
            for (const QJsonValue& g : p.value(u"groups").toArray())
                member = member || QString::number(g.toObject().value(u"id").toInteger()) == group;
            if (!member)
                continue;
        }
        if (containsFolded(
                p, {QStringLiteral("productName"), QStringLiteral("productCode"), QStringLiteral("barcode")},
                keyword))
            rows.append(p);
    }
    return pageOf(rows, call.query);
}

// The tail is the path after ".../find-by-barcode/", already decoded: one code, whatever it holds.
Answer productByBarcode(SampleServer& server, const Call& call) {
    if (!call.tail.isEmpty())
        for (const QJsonValue& v : catalog::orderRows(server, catalog::companyOf(call), false))
            if (v.toObject().value(u"barcode").toString() == call.tail)
                return SampleServer::ok(v);
    return SampleServer::failure(400, QStringLiteral("Không tìm thấy sản phẩm có mã vạch ") + call.tail);
}

Answer productToppings(SampleServer& server, const Call& call) {
    const QJsonArray groups = catalog::toppingsOf(server, catalog::companyOf(call), call.tail.toLongLong());
    return listAnswer(groups, groups.size());
}

Answer productsByIds(SampleServer& server, const Call& call) {
    const QList<qint64> ids = idsOf(call.body.value(u"ids"));
    QJsonArray rows;
    for (const QJsonValue& v : catalog::orderRows(server, catalog::companyOf(call), false))
        if (ids.contains(v.toObject().value(u"productProductUnitId").toInteger()))
            rows.append(v);
    return listAnswer(rows, rows.size());
}

Answer productGroupsByIds(SampleServer& server, const Call& call) {
    const QList<qint64> ids = idsOf(call.body.value(u"ids"));
    QJsonArray rows;
    const qint64 comId = catalog::companyOf(call);
    const QJsonArray products = catalog::orderRows(server, comId, false);
    for (const QJsonValue& g : catalog::groups(server, comId)) {
        const qint64 id = g.toObject().value(u"id").toInteger();
        if (!ids.contains(id))
            continue;
        QJsonArray members;
        for (const QJsonValue& p : products)
            for (const QJsonValue& member : p.toObject().value(u"groups").toArray())
                if (member.toObject().value(u"id").toInteger() == id) {
                    members.append(p);
                    break;
                }
        rows.append(QJsonObject{{"id", id}, {"name", g.toObject().value(u"name")}, {"products", members}});
    }
    return listAnswer(rows, rows.size());
}

Answer vouchersForBill(SampleServer& server, const Call& call) {
    const QString keyword = call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded);
    QJsonArray rows;
    for (const QJsonValue& v : catalogList(server, QStringLiteral("vouchers"))) {
        const QJsonObject voucher = v.toObject();
        if (voucher.value(u"status").toInt() == 1 &&
            containsFolded(voucher, {QStringLiteral("code"), QStringLiteral("name")}, keyword))
            rows.append(voucher);
    }
    return listAnswer(rows, rows.size());
}

// One error per voucher that is unknown or no longer running.
Answer checkVouchers(SampleServer& server, const Call& call) {
    QJsonArray errors;
    const QJsonArray vouchers = catalogList(server, QStringLiteral("vouchers"));
    for (qint64 id : idsOf(call.body.value(u"ids"))) {
        QJsonObject found;
        for (const QJsonValue& v : vouchers)
            if (v.toObject().value(u"id").toInteger() == id)
                found = v.toObject();
        if (found.isEmpty())
            errors.append(QJsonObject{{"id", id}, {"name", QString()}, {"errorMessage", "Không tồn tại"}});
        else if (found.value(u"status").toInt() != 1)
            errors.append(
                QJsonObject{{"id", id}, {"name", found.value(u"name")}, {"errorMessage", "Đã hết hạn"}});
    }
    return listAnswer(errors, errors.size());
}

// Points are kept with the customers, where the customer calls read them back.
Answer savePoint(SampleServer& server, const Call& call) {
    QJsonObject& catalog = server.fixture(QStringLiteral("customers.json"));
    QJsonArray rows = catalog.value(u"customers").toArray();
    const QList<qint64> ids = idsOf(call.body.value(u"customerIds"));
    const qint64 point = call.body.value(u"point").toInteger();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject c = rows.at(i).toObject();
        if (!ids.contains(c.value(u"id").toInteger()))
            continue;
        if (c.value(u"pointBalance").toInteger() < point)
            return SampleServer::failure(400, QStringLiteral("Không đủ điểm"));
        c.insert(u"pointBalance", c.value(u"pointBalance").toInteger() - point);
        rows.replace(i, c);
    }
    catalog.insert(u"customers", rows);
    return SampleServer::ok(QJsonValue::Null);
}

Answer updateReservation(SampleServer&, const Call& call) {
    if (call.body.value(u"id").isNull())
        return SampleServer::failure(400, QStringLiteral("Thiếu mã đặt bàn"));
    return SampleServer::ok(QJsonValue::Null);
}

// ---- bills -----------------------------------------------------------------------------------

// The server's time form: local, to the microsecond, without a zone.
QString nowText() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) +
           QStringLiteral("000");
}

qsizetype rowOfBill(const QJsonArray& bills, qint64 id) {
    for (qsizetype i = 0; i < bills.size(); ++i)
        if (bills.at(i).toObject().value(u"id").toInteger() == id)
            return i;
    return -1;
}

// The stored form of a written bill: the server's ids for the bill, its lines and its payment.
QJsonObject storedBill(QJsonObject& file, QJsonObject bill, const Call& call) {
    qint64 lastLine = file.value(u"lastLineId").toInteger();
    QJsonArray lines = bill.value(u"products").toArray();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QJsonObject line = lines.at(i).toObject();
        if (line.value(u"id").isNull() || line.value(u"id").isUndefined())
            line.insert(u"id", ++lastLine);
        lines.replace(i, line);
    }
    file.insert(u"lastLineId", lastLine);
    bill.insert(u"products", lines);
    QJsonObject payment = bill.value(u"payment").toObject();
    if (!payment.isEmpty()) {
        payment.insert(u"billId", bill.value(u"id"));
        if (payment.value(u"createTime").isNull())
            payment.insert(u"createTime", nowText());
        bill.insert(u"payment", payment);
    }
    bill.insert(u"creatorId", call.user.value(u"id"));
    bill.insert(u"creatorName", call.user.value(u"fullName"));
    return bill;
}

Answer createBill(SampleServer& server, const Call& call) {
    if (!call.body.value(u"products").isArray())
        return SampleServer::failure(400, QStringLiteral("Hoá đơn không có hàng hoá"));
    QJsonObject& file = server.fixture(kBills);
    const qint64 id = file.value(u"lastBillId").toInteger() + 1;
    file.insert(u"lastBillId", id);
    QJsonObject bill = call.body;
    bill.insert(u"id", id);
    bill.insert(u"code", QStringLiteral("HD%1").arg(id, 6, 10, QLatin1Char('0')));
    bill.insert(u"createTime", nowText());
    bill = storedBill(file, bill, call);
    QJsonArray bills = file.value(u"bills").toArray();
    bills.append(bill);
    file.insert(u"bills", bills);
    return SampleServer::ok(bill);
}

Answer updateBill(SampleServer& server, const Call& call) {
    QJsonObject& file = server.fixture(kBills);
    QJsonArray bills = file.value(u"bills").toArray();
    const qsizetype row = rowOfBill(bills, call.body.value(u"id").toInteger());
    if (row < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy hoá đơn"));
    const QJsonObject old = bills.at(row).toObject();
    if (old.value(u"status").toInt() != Unpaid)
        return SampleServer::failure(400, QStringLiteral("Hoá đơn đã đóng, không sửa được"));
    QJsonObject bill = call.body;
    // The bill keeps what the server gave it.
    for (const char* key : {"code", "createTime", "comId"})
        bill.insert(QLatin1StringView(key), old.value(QLatin1StringView(key)));
    bill = storedBill(file, bill, call);
    bills.replace(row, bill);
    file.insert(u"bills", bills);
    return SampleServer::ok(bill);
}

const Feature bills({
    {"GET", QStringLiteral("/api/client/page/product/get-with-paging"), &products},
    {"GET", QStringLiteral("/api/client/page/product/bill/find-by-barcode/"), &productByBarcode, true},
    {"GET", QStringLiteral("/api/client/page/product/get-product-topping/"), &productToppings, true},
    {"POST", QStringLiteral("/api/client/page/product-unit/get-by-ids"), &productsByIds},
    {"POST", QStringLiteral("/api/client/page/product-group/get-by-ids"), &productGroupsByIds},
    {"GET", QStringLiteral("/api/client/page/voucher/get-for-bill"), &vouchersForBill},
    {"POST", QStringLiteral("/api/client/page/voucher/check-valid"), &checkVouchers},
    {"POST", QStringLiteral("/api/client/page/card/save-point"), &savePoint},
    {"PUT", QStringLiteral("/api/client/page/reservation/update"), &updateReservation},
    {"POST", QStringLiteral("/api/client/page/bill/create"), &createBill},
    {"POST", QStringLiteral("/api/client/page/bill/update"), &updateBill},
});

} // namespace

} // namespace sample
