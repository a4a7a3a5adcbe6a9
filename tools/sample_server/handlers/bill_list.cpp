// The bill list: pages of the shop's bills by status, text and dates, a bill by id, the check
// before a change, completing, cancelling, paying off a debt, and the sync of orders taken
// offline. The bills are data/bill_list.json's (dated relative to today when first read) and
// those the order page created (data/bills.json), both kept in memory.

#include "sample_server/sample_server.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace sample {

namespace {

const QString kBillList = QStringLiteral("bill_list.json");
const QString kListedBills = QStringLiteral("bills.json");
const QString kListCatalog = QStringLiteral("catalog.json");
const QString kDateTimeBE = QStringLiteral("yyyy-MM-dd HH:mm:ss");

enum BillStatus { Unpaid = 0, Completed = 1, Cancelled = 2 };

// The server's time form: local, to the microsecond, without a zone.
QString timeText(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + QStringLiteral("000");
}

// The fixture, its bills dated on first use: "dayOffset" days before today at "time".
QJsonObject& billFile(SampleServer& server) {
    QJsonObject& file = server.fixture(kBillList);
    if (file.value(u"dated").toBool())
        return file;
    QJsonArray bills = file.value(u"bills").toArray();
    const QDate today = QDate::currentDate();
    for (qsizetype i = 0; i < bills.size(); ++i) {
        QJsonObject bill = bills.at(i).toObject();
        if (bill.contains(u"dayOffset")) {
            const QDate day = today.addDays(-bill.value(u"dayOffset").toInt());
            const QDateTime at(day,
                               QTime::fromString(bill.value(u"time").toString(), QStringLiteral("HH:mm:ss")));
            bill.insert(u"createTime", timeText(at));
            bill.insert(u"billDate", at.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
            QJsonObject payment = bill.value(u"payment").toObject();
            if (!payment.isEmpty()) {
                payment.insert(u"createTime", timeText(at.addSecs(15 * 60)));
                payment.insert(u"updateTime", timeText(at.addSecs(15 * 60)));
                bill.insert(u"payment", payment);
            }
            bill.remove(u"dayOffset");
            bill.remove(u"time");
        }
        bills.replace(i, bill);
    }
    file.insert(u"bills", bills);
    file.insert(u"dated", true);
    return file;
}

// Where a bill lives: the fixture of this file or the bills the order page created.
struct BillPlace {
    QJsonObject* file = nullptr;
    qsizetype row = -1;

    QJsonObject bill() const { return file->value(u"bills").toArray().at(row).toObject(); }
    void store(const QJsonObject& bill) const {
        QJsonArray bills = file->value(u"bills").toArray();
        bills.replace(row, bill);
        file->insert(u"bills", bills);
    }
};

std::optional<BillPlace> findBill(SampleServer& server, qint64 id) {
    for (QJsonObject* file : {&billFile(server), &server.fixture(kListedBills)}) {
        const QJsonArray bills = file->value(u"bills").toArray();
        for (qsizetype i = 0; i < bills.size(); ++i)
            if (bills.at(i).toObject().value(u"id").toInteger() == id)
                return BillPlace{file, i};
    }
    return std::nullopt;
}

QList<QJsonObject> allBills(SampleServer& server) {
    QList<QJsonObject> out;
    for (QJsonObject* file : {&billFile(server), &server.fixture(kListedBills)})
        for (const QJsonValue& v : file->value(u"bills").toArray())
            out.append(v.toObject());
    return out;
}

QDateTime billTime(const QJsonObject& bill) {
    QString text = bill.value(u"billDate").toString();
    if (text.isEmpty())
        text = bill.value(u"createTime").toString();
    text.replace(u' ', u'T');
    return QDateTime::fromString(text.left(19), Qt::ISODate);
}

Answer refusal(const QString& text) {
    Answer answer = SampleServer::failure(400, text);
    answer.body.insert(u"message", QJsonArray{QJsonObject{{"code", "400"}, {"message", text}}});
    return answer;
}

QJsonObject listRow(const QJsonObject& b) {
    const QJsonObject payment = b.value(u"payment").toObject();
    return QJsonObject{{"id", b.value(u"id")},
                       {"code", b.value(u"code")},
                       {"code2", b.value(u"code2")},
                       {"totalAmount", b.value(u"totalAmount")},
                       {"customerId", b.value(u"customerId")},
                       {"customerName", b.value(u"customerName")},
                       {"paymentMethod", payment.value(u"paymentMethod")},
                       {"status", b.value(u"status")},
                       {"refund", payment.value(u"refund").toDouble()},
                       {"debt", payment.value(u"debt").toDouble()},
                       {"amount", payment.value(u"amount").toDouble()},
                       {"createTime", b.value(u"createTime")},
                       {"billDate", b.value(u"billDate")},
                       {"customerCard", b.value(u"customerCard")},
                       {"vouchers", b.value(u"vouchers").isArray() ? b.value(u"vouchers") : QJsonArray()}};
}

// Newest bill date first; by "status" when given, by "keyword" in the code, the order number or
// the customer's name, or equal to the tax-authority code (how a client finds a bill it sent), and by
// "fromDate"/"toDate" ("yyyy-MM-dd HH:mm:ss"; the client sends both at the midnight that starts their day,
// and the to-date's day is counted whole).
Answer billList(SampleServer& server, const Call& call) {
    const QString status = call.query.queryItemValue(QStringLiteral("status"));
    const QString keyword =
        call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed();
    const QDateTime from = QDateTime::fromString(
        call.query.queryItemValue(QStringLiteral("fromDate"), QUrl::FullyDecoded), kDateTimeBE);
    const QDateTime to = QDateTime::fromString(
        call.query.queryItemValue(QStringLiteral("toDate"), QUrl::FullyDecoded), kDateTimeBE);
    QList<QJsonObject> bills = allBills(server);
    std::stable_sort(bills.begin(), bills.end(),
                     [](const QJsonObject& a, const QJsonObject& b) { return billTime(a) > billTime(b); });
    QJsonArray rows;
    for (const QJsonObject& b : bills) {
        if (!status.isEmpty() && QString::number(b.value(u"status").toInt()) != status)
            continue;
        if (!keyword.isEmpty() && !b.value(u"code").toString().contains(keyword, Qt::CaseInsensitive) &&
            !b.value(u"code2").toString().contains(keyword, Qt::CaseInsensitive) &&
            !b.value(u"customerName").toString().contains(keyword, Qt::CaseInsensitive) &&
            b.value(u"taxAuthorityCode").toString().compare(keyword, Qt::CaseInsensitive) != 0)
            continue;
        const QDateTime at = billTime(b);
        if ((from.isValid() && at < from) || (to.isValid() && at.date() > to.date()))
            continue;
        rows.append(listRow(b));
    }
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    int size = call.query.queryItemValue(QStringLiteral("size")).toInt();
    if (size <= 0)
        size = 10;
    QJsonArray out;
    for (qsizetype i = qsizetype(page) * size; i < rows.size() && out.size() < size; ++i)
        out.append(rows.at(i));
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", out},
                             {"count", qint64(rows.size())}}};
}

Answer billById(SampleServer& server, const Call& call) {
    bool ok = false;
    const qint64 id = call.tail.toLongLong(&ok);
    const auto place = ok ? findBill(server, id) : std::nullopt;
    if (!place)
        return refusal(QStringLiteral("Không tìm thấy hoá đơn"));
    return SampleServer::ok(place->bill());
}

// Only a bill still being served may change.
Answer checkBillUpdate(SampleServer& server, const Call& call) {
    const auto place = findBill(server, call.query.queryItemValue(QStringLiteral("billId")).toLongLong());
    if (!place)
        return refusal(QStringLiteral("Không tìm thấy hoá đơn"));
    if (place->bill().value(u"status").toInt() != Unpaid)
        return refusal(QStringLiteral("Hoá đơn đã đóng, không thể cập nhật"));
    return SampleServer::ok(QJsonValue::Null);
}

// Moves a bill from `from` to `to`, with `change` applied to it; refuses any other status.
Answer moveBill(SampleServer& server, const Call& call, int from, int to, const QString& done,
                const std::function<void(QJsonObject&)>& change = {}) {
    const auto place = findBill(server, call.body.value(u"billId").toInteger());
    if (!place)
        return refusal(QStringLiteral("Không tìm thấy hoá đơn"));
    QJsonObject bill = place->bill();
    if (bill.value(u"status").toInt() != from)
        return refusal(QStringLiteral("Trạng thái hoá đơn không cho phép thao tác này"));
    bill.insert(u"status", to);
    if (change)
        change(bill);
    place->store(bill);
    Answer answer = SampleServer::ok(QJsonValue::Null);
    answer.body.insert(u"message", QJsonArray{QJsonObject{{"code", "200"}, {"message", done}}});
    return answer;
}

Answer completeBill(SampleServer& server, const Call& call) {
    return moveBill(server, call, Unpaid, Completed, QStringLiteral("Hoàn thành đơn hàng thành công"),
                    [&call](QJsonObject& bill) {
                        QJsonObject payment = bill.value(u"payment").toObject();
                        payment.insert(u"billId", bill.value(u"id"));
                        for (const char* key : {"paymentMethod", "amount", "cardAmount", "refund", "debt"})
                            payment.insert(QLatin1StringView(key), call.body.value(QLatin1StringView(key)));
                        payment.insert(u"debtType", call.body.value(u"debt").toDouble() > 0 ? 1 : 0);
                        const QDateTime paid =
                            QDateTime::fromString(call.body.value(u"paymentTime").toString(), kDateTimeBE);
                        payment.insert(u"createTime",
                                       timeText(paid.isValid() ? paid : QDateTime::currentDateTime()));
                        payment.insert(u"updateTime", timeText(QDateTime::currentDateTime()));
                        bill.insert(u"payment", payment);
                    });
}

Answer cancelBill(SampleServer& server, const Call& call) {
    return moveBill(server, call, Unpaid, Cancelled, QStringLiteral("Huỷ đơn hàng thành công"));
}

Answer cancelCompletedBill(SampleServer& server, const Call& call) {
    return moveBill(server, call, Completed, Cancelled, QStringLiteral("Huỷ hoá đơn thành công"));
}

Answer payOffDebt(SampleServer& server, const Call& call) {
    const auto place = findBill(server, call.body.value(u"id").toInteger());
    if (!place)
        return refusal(QStringLiteral("Không tìm thấy hoá đơn"));
    QJsonObject bill = place->bill();
    QJsonObject payment = bill.value(u"payment").toObject();
    const double debt = payment.value(u"debt").toDouble();
    const double paid = call.body.value(u"amount").toDouble() + call.body.value(u"cardAmount").toDouble();
    if (debt <= 0 || paid <= 0 || paid > debt)
        return refusal(QStringLiteral("Số tiền trả nợ không hợp lệ"));
    payment.insert(u"amount", payment.value(u"amount").toDouble() + paid);
    payment.insert(u"debt", debt - paid);
    payment.insert(u"debtType", debt - paid > 0 ? 1 : 0);
    bill.insert(u"payment", payment);
    place->store(bill);
    return SampleServer::ok(QJsonValue::Null);
}

// ---- offline sync ----------------------------------------------------------------------------

// The product units the shop sells, each with its product's id: every product's base unit and its
// conversion units (a case of cans is sold as the cans' product), and the special lines.
QHash<qint64, qint64> sellableUnits(SampleServer& server) {
    QHash<qint64, qint64> out;
    const QJsonObject& catalog = server.fixture(kListCatalog);
    for (const char* list : {"products", "specialLines"})
        for (const QJsonValue& v : catalog.value(QLatin1StringView(list)).toArray()) {
            const QJsonObject product = v.toObject();
            const qint64 id = product.value(u"id").toInteger();
            out.insert(product.value(u"productProductUnitId").toInteger(), id);
            for (const QJsonValue& unit : product.value(u"conversionUnits").toArray())
                out.insert(unit.toObject().value(u"id").toInteger(), id);
        }
    return out;
}

// A bill the shop cannot take: no lines, or a line of a product it does not sell.
QString refusalOf(SampleServer& server, const QJsonObject& bill) {
    const QJsonArray lines = bill.value(u"products").toArray();
    if (lines.isEmpty())
        return QStringLiteral("Đơn hàng không có sản phẩm");
    const QHash<qint64, qint64> units = sellableUnits(server);
    for (const QJsonValue& v : lines) {
        const QJsonObject line = v.toObject();
        if (!units.contains(line.value(u"productProductUnitId").toInteger()))
            return QStringLiteral("Sản phẩm %1 đã ngừng kinh doanh")
                .arg(line.value(u"productName").toString());
    }
    return {};
}

// A synced order arrives without the figures a bill shows (its "amount" and each line's
// "displayAmount" are sent as 0): the server works them out from the lines, as for a bill the order
// page creates. A line's shown amount is its gross amount with its toppings' (for the whole line);
// the bill's is the sum over its sold lines, the voucher and discount lines (feature 3) left out.
// Its main lines come without their product's id: the server knows it from the product unit sold.
QJsonObject takeOfflineBill(SampleServer& server, QJsonObject& file, QJsonObject bill, const Call& call) {
    const QHash<qint64, qint64> units = sellableUnits(server);
    const qint64 id = server.nextBillId();
    qint64 lastLine = file.value(u"lastLineId").toInteger();
    QJsonArray lines = bill.value(u"products").toArray();
    double billAmount = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QJsonObject line = lines.at(i).toObject();
        line.insert(u"id", ++lastLine);
        if (line.value(u"productId").isNull())
            line.insert(u"productId", units.value(line.value(u"productProductUnitId").toInteger()));
        double shown = line.value(u"amount").toDouble();
        for (const QJsonValue& topping : line.value(u"toppings").toArray())
            shown += topping.toObject().value(u"amount").toDouble();
        line.insert(u"displayAmount", shown);
        if (line.value(u"feature").toInt() != 3)
            billAmount += shown;
        lines.replace(i, line);
    }
    bill.insert(u"amount", billAmount);
    file.insert(u"lastLineId", lastLine);
    const QString now = timeText(QDateTime::currentDateTime());
    bill.insert(u"id", id);
    bill.insert(u"code", QStringLiteral("HD%1").arg(id, 6, 10, QLatin1Char('0')));
    bill.insert(u"products", lines);
    bill.insert(u"createTime", now);
    // The order's bill date ("yyyy-MM-dd HH:mm:ss") in the server's form.
    bill.insert(u"billDate", bill.value(u"billDate").toString().replace(u' ', u'T'));
    bill.insert(u"creatorId", call.user.value(u"id"));
    bill.insert(u"creatorName", call.user.value(u"fullName"));
    QJsonObject payment = bill.value(u"payment").toObject();
    payment.insert(u"billId", id);
    bill.insert(u"payment", payment);
    QJsonArray bills = file.value(u"bills").toArray();
    bills.append(bill);
    file.insert(u"bills", bills);
    return bill;
}

// Each order is taken once per company: a bill sent again with the key of an order already taken
// ("offlineKey") gets its first result back and makes no second bill, while another order that
// reuses a number (after a logout, from another device) is a bill of its own. A client that sends
// no key is known by its number, as before keys. A bill the shop cannot take gets status false
// with the reason. Each result names the bill's number and, when sent, its key. Without order keys
// (Settings::orderKeys) every order is known by its number, and a reused number gets the first
// order's result back.
Answer syncOffline(SampleServer& server, const Call& call) {
    QJsonObject& file = billFile(server);
    QJsonObject synced = file.value(u"syncedByCompany").toObject();
    QJsonArray results;
    for (const QJsonValue& v : call.bodyList) {
        QJsonObject bill = v.toObject();
        const QString company = QString::number(bill.value(u"comId").toInteger());
        const QString number = bill.value(u"code2").toString();
        QJsonValue key = bill.take(u"offlineKey");
        if (!server.settings().orderKeys)
            key = QJsonValue::Null;
        const QString seenAs = key.isString() ? QStringLiteral("key:") + key.toString() : number;
        QJsonObject seen = synced.value(company).toObject();
        if (seen.contains(seenAs)) {
            results.append(seen.value(seenAs));
            continue;
        }
        QJsonObject info{{"id", QJsonValue::Null}, {"code", number}};
        if (key.isString())
            info.insert(u"offlineKey", key);
        QJsonObject result;
        const QString refused = refusalOf(server, bill);
        if (refused.isEmpty()) {
            const QJsonObject stored = takeOfflineBill(server, file, bill, call);
            info.insert(u"id", stored.value(u"id"));
            result = {{"code", "200"}, {"message", QJsonValue::Null}, {"billInfo", info}, {"status", true}};
        } else {
            result = {{"code", "400"}, {"message", refused}, {"billInfo", info}, {"status", false}};
        }
        seen.insert(seenAs, result);
        synced.insert(company, seen);
        results.append(result);
    }
    file.insert(u"syncedByCompany", synced);
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", results},
                             {"count", qint64(results.size())}}};
}

const Feature billListFeature({
    {"GET", QStringLiteral("/api/client/page/bill/get-with-paging"), &billList},
    {"GET", QStringLiteral("/api/client/page/bill/by-id/"), &billById, true},
    {"GET", QStringLiteral("/api/client/page/bill/check-bill-update"), &checkBillUpdate},
    {"PUT", QStringLiteral("/api/client/page/bill/done-by-id"), &completeBill},
    {"PUT", QStringLiteral("/api/client/page/bill/cancel-by-id"), &cancelBill},
    {"PUT", QStringLiteral("/api/client/page/bill/complete/cancel-by-id"), &cancelCompletedBill},
    {"POST", QStringLiteral("/api/client/page/bill/pay-off-debt"), &payOffDebt},
    {"POST", QStringLiteral("/api/client/page/offline-bill/sync"), &syncOffline, false, true, true},
});

} // namespace

} // namespace sample
