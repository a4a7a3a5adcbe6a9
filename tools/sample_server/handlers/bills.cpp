// Order taking and bills: the catalogue as the order page asks for it (products, groups,
// toppings and barcodes from catalog.json, through catalog_rows.h; customers from
// order_catalog.json, vouchers in voucher.cpp; the whole catalogue for offline work is offline.cpp's),
// and the bills themselves, kept in memory so that a bill created can be read back, listed,
// updated, completed and cancelled. A company whose display configuration has "KITCHEN" on tells
// its kitchen of every save: each kitchen line records what the kitchen was told
// ("notifiedQuantity") and what was cancelled ("canceledQuantity"), and the bill keeps the dishes
// the save added and cancelled for its kitchen ticket and cancel notice (printer.cpp).

#include "sample_server/handlers/catalog_rows.h"
#include "sample_server/sample_server.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>

namespace sample {

namespace {

const QString kOrderCatalog = QStringLiteral("order_catalog.json");
const QString kBills = QStringLiteral("bills.json");
// The shop's own bills, which the bill list shows beside those created here.
const QString kShopBills = QStringLiteral("bill_list.json");

enum SavedBillStatus { SavedUnpaid = 0, SavedCompleted = 1, SavedCancelled = 2 };

Answer billRowsAnswer(const QJsonArray& rows, qsizetype total) {
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", rows},
                             {"count", qint64(total)}}};
}

// One page of `rows` by the query's "page" (from 0) and "size"; all rows without a size.
Answer billPageOf(const QJsonArray& rows, const QUrlQuery& query) {
    const int page = qMax(0, query.queryItemValue(QStringLiteral("page")).toInt());
    const int size = query.queryItemValue(QStringLiteral("size")).toInt();
    if (size <= 0)
        return billRowsAnswer(rows, rows.size());
    QJsonArray out;
    for (qsizetype i = qsizetype(page) * size; i < rows.size() && out.size() < size; ++i)
        out.append(rows.at(i));
    return billRowsAnswer(out, rows.size());
}

bool containsFolded(const QJsonObject& row, const QStringList& keys, const QString& keyword) {
    if (keyword.isEmpty())
        return true;
    for (const QString& key : keys)
        if (row.value(key).toString().contains(keyword, Qt::CaseInsensitive))
            return true;
    return false;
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
    return billPageOf(rows, call.query);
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
    return billRowsAnswer(groups, groups.size());
}

Answer productsByIds(SampleServer& server, const Call& call) {
    const QList<qint64> ids = idsOf(call.body.value(u"ids"));
    QJsonArray rows;
    for (const QJsonValue& v : catalog::orderRows(server, catalog::companyOf(call), false))
        if (ids.contains(v.toObject().value(u"productProductUnitId").toInteger()))
            rows.append(v);
    return billRowsAnswer(rows, rows.size());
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
    return billRowsAnswer(rows, rows.size());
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

// ---- the kitchen -----------------------------------------------------------------------------

bool kitchenFlowOn(SampleServer& server, qint64 comId) {
    for (const QJsonValue& v :
         server.fixture(QStringLiteral("display_configs.json")).value(u"configs").toArray()) {
        const QJsonObject config = v.toObject();
        if (config.value(u"companyId").toInteger() != comId)
            continue;
        const QJsonArray entries =
            QJsonDocument::fromJson(config.value(u"value").toString().toUtf8()).array();
        for (const QJsonValue& entry : entries)
            if (entry.toObject().value(u"code").toString() == u"KITCHEN")
                return entry.toObject().value(u"active").toBool();
    }
    return false;
}

bool isKitchenLine(const QJsonObject& line) {
    return line.value(u"processingArea").isObject();
}

QJsonObject dishOf(QJsonObject line, double quantity) {
    line.insert(u"quantity", quantity);
    return line;
}

// Tells the kitchen of `bill` as saved over `old` (empty for a new bill): a line holding more than
// the kitchen was told adds the difference, one holding less (or left out of the save) cancels
// it. The server's own record of what was told counts, not what the client sends. The dishes of
// this save are kept under the bill's id in "kitchenTickets".
void notifyKitchen(QJsonObject& file, QJsonObject& bill, const QJsonObject& old) {
    QHash<qint64, QJsonObject> before;
    for (const QJsonValue& v : old.value(u"products").toArray())
        if (isKitchenLine(v.toObject()))
            before.insert(v.toObject().value(u"id").toInteger(), v.toObject());
    QJsonArray added;
    QJsonArray cancelled;
    QJsonArray lines = bill.value(u"products").toArray();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QJsonObject line = lines.at(i).toObject();
        if (!isKitchenLine(line))
            continue;
        const QJsonObject was = before.take(line.value(u"id").toInteger());
        const double told = was.value(u"notifiedQuantity").toDouble();
        double cancelledBefore = was.value(u"canceledQuantity").toDouble();
        const double quantity = line.value(u"quantity").toDouble();
        if (quantity > told)
            added.append(dishOf(line, quantity - told));
        else if (quantity < told) {
            cancelled.append(dishOf(line, told - quantity));
            cancelledBefore += told - quantity;
        }
        line.insert(u"notifiedQuantity", quantity);
        line.insert(u"canceledQuantity", cancelledBefore);
        lines.replace(i, line);
    }
    // Lines the save left out were removed from the order: whatever the kitchen had of them goes.
    for (const QJsonValue& v : old.value(u"products").toArray()) {
        const QJsonObject was = v.toObject();
        const double told = was.value(u"notifiedQuantity").toDouble();
        if (before.contains(was.value(u"id").toInteger()) && told > 0)
            cancelled.append(dishOf(was, told));
    }
    bill.insert(u"products", lines);
    QJsonObject tickets = file.value(u"kitchenTickets").toObject();
    tickets.insert(QString::number(bill.value(u"id").toInteger()),
                   QJsonObject{{"added", added}, {"cancelled", cancelled}});
    file.insert(u"kitchenTickets", tickets);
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
    const qint64 id = server.nextBillId();
    QJsonObject& file = server.fixture(kBills);
    QJsonObject bill = call.body;
    bill.insert(u"id", id);
    bill.insert(u"code", QStringLiteral("HD%1").arg(id, 6, 10, QLatin1Char('0')));
    bill.insert(u"createTime", nowText());
    bill = storedBill(file, bill, call);
    if (kitchenFlowOn(server, bill.value(u"comId").toInteger()))
        notifyKitchen(file, bill, {});
    QJsonArray bills = file.value(u"bills").toArray();
    bills.append(bill);
    file.insert(u"bills", bills);
    return SampleServer::ok(bill);
}

Answer updateBill(SampleServer& server, const Call& call) {
    QJsonObject& file = server.fixture(kBills);
    const qint64 id = call.body.value(u"id").toInteger();
    // A bill created here, or one of the shop's own that the bill list opened in the order page.
    QJsonObject* home = &file;
    QJsonArray bills = file.value(u"bills").toArray();
    qsizetype row = rowOfBill(bills, id);
    if (row < 0) {
        home = &server.fixture(kShopBills);
        bills = home->value(u"bills").toArray();
        row = rowOfBill(bills, id);
    }
    if (row < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy hoá đơn"));
    const QJsonObject old = bills.at(row).toObject();
    if (old.value(u"status").toInt() != SavedUnpaid)
        return SampleServer::failure(400, QStringLiteral("Hoá đơn đã đóng, không sửa được"));
    QJsonObject bill = call.body;
    // The bill keeps what the server gave it.
    for (const char* key : {"code", "createTime", "comId"})
        bill.insert(QLatin1StringView(key), old.value(QLatin1StringView(key)));
    bill = storedBill(file, bill, call);
    if (kitchenFlowOn(server, bill.value(u"comId").toInteger()))
        notifyKitchen(file, bill, old);
    bills.replace(row, bill);
    home->insert(u"bills", bills);
    return SampleServer::ok(bill);
}

const Feature bills({
    {"GET", QStringLiteral("/api/client/page/product/get-with-paging"), &products},
    {"GET", QStringLiteral("/api/client/page/product/bill/find-by-barcode/"), &productByBarcode, true},
    {"GET", QStringLiteral("/api/client/page/product/get-product-topping/"), &productToppings, true},
    {"POST", QStringLiteral("/api/client/page/product-unit/get-by-ids"), &productsByIds},
    {"POST", QStringLiteral("/api/client/page/product-group/get-by-ids"), &productGroupsByIds},
    {"POST", QStringLiteral("/api/client/page/bill/create"), &createBill},
    {"POST", QStringLiteral("/api/client/page/bill/update"), &updateBill},
});

} // namespace

} // namespace sample
