// The shop's vouchers (data/vouchers.json): the discount codes and the promotion programmes of
// each company, paged and searched, created, updated and deleted in memory; their assignment to
// the loyalty cards and customers of cards.json and customers.json; and the two calls of the
// order page that read the same list, the vouchers offered for a bill and their check. The
// programmes' tiers are kept as the client reads them (see storedTier).
//
// A fixture row may give its dates as day offsets from the server's today ("startDays",
// "endDays"; null: no end) so the sample always holds running, future and expired codes.

#include "sample_server/handlers/catalog_rows.h"
#include "sample_server/sample_server.h"

#include <QDate>
#include <QSet>

namespace sample {

namespace {

const QString kVouchers = QStringLiteral("vouchers.json");

QString dayText(const QJsonValue& offset) {
    return QDate::currentDate().addDays(offset.toInteger()).toString(Qt::ISODate) +
           QStringLiteral("T00:00:00");
}

// A stored row as the client reads it.
QJsonObject shown(QJsonObject row) {
    if (row.contains(u"startDays")) {
        row.insert(u"startTime", dayText(row.value(u"startDays")));
        row.insert(u"endTime", row.value(u"endDays").isNull() ? QJsonValue()
                                                              : QJsonValue(dayText(row.value(u"endDays"))));
        row.remove(u"startDays");
        row.remove(u"endDays");
    }
    return row;
}

QJsonArray rows(SampleServer& server) {
    return server.fixture(kVouchers).value(u"vouchers").toArray();
}

void store(SampleServer& server, const QJsonArray& list) {
    server.fixture(kVouchers).insert(u"vouchers", list);
}

Answer listAnswer(const QJsonArray& list, qsizetype total) {
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", list},
                             {"count", qint64(total)}}};
}

// The envelope of a write, with the text the editor shows.
Answer written(bool status, const QString& text, const QJsonValue& data = QJsonValue::Null) {
    return {200, QJsonObject{{"status", status},
                             {"reason", status ? QJsonValue::Null : QJsonValue(text)},
                             {"message",
                              QJsonArray{QJsonObject{{"code", status ? "200" : "400"}, {"message", text}}}},
                             {"data", data}}};
}

bool matches(const QJsonObject& row, const QString& keyword) {
    return keyword.isEmpty() || row.value(u"code").toString().contains(keyword, Qt::CaseInsensitive) ||
           row.value(u"name").toString().contains(keyword, Qt::CaseInsensitive);
}

// "comId", "type" (1: the discount codes, type 300; 2: the programmes, types 100, 102 and 200,
// hidden ones (status -1) included), "keyword" on code and name, "page" from 0 and "size".
Answer vouchersWithPaging(SampleServer& server, const Call& call) {
    const qint64 comId = catalog::companyOf(call);
    const bool codes = call.query.queryItemValue(QStringLiteral("type")) != QLatin1String("2");
    const QString keyword =
        call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed();
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    const int size = qMax(1, call.query.queryItemValue(QStringLiteral("size")).toInt());
    QJsonArray kept;
    for (const QJsonValue& value : rows(server)) {
        const QJsonObject row = value.toObject();
        const bool isCode = row.value(u"type").toInt() == 300;
        if (row.value(u"comId").toInteger() != comId || isCode != codes || !matches(row, keyword))
            continue;
        if (codes && row.value(u"status").toInt() == -1)
            continue;
        kept.append(shown(row));
    }
    QJsonArray out;
    for (qsizetype i = qsizetype(page) * size; i < kept.size() && out.size() < size; ++i)
        out.append(kept.at(i));
    return listAnswer(out, kept.size());
}

bool codeTaken(const QJsonArray& list, qint64 comId, const QString& code, qint64 exceptId) {
    for (const QJsonValue& value : list) {
        const QJsonObject row = value.toObject();
        if (row.value(u"comId").toInteger() == comId && row.value(u"id").toInteger() != exceptId &&
            row.value(u"code").toString().compare(code, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A programme's tier as the server keeps it: the client writes "discountPercent" as text and
// "discountType" as a number (0 percent), and reads them back as a number and a boolean (true
// percent); a percent tier keeps no amount.
QJsonObject storedTier(QJsonObject tier) {
    const bool percent = tier.value(u"discountType").toInt() == 0;
    const QJsonValue given = tier.value(u"discountPercent");
    tier.insert(u"discountPercent", given.isString() ? QJsonValue(given.toString().toLongLong()) : given);
    tier.insert(u"discountType", percent);
    if (percent)
        tier.insert(u"discountValue", 0);
    return tier;
}

// A discount code's condition as the server keeps it: the client sends the typed value as both
// the amount and the percentage, and the kind in "discountType" (0 percent, 1 amount); an amount
// code keeps no percentage, so it reads back as an amount code.
QJsonObject storedCodeCondition(QJsonObject condition) {
    if (condition.value(u"discountType").toInt() == 1)
        condition.insert(u"discountPercent", 0);
    return condition;
}

QJsonObject fromBody(const QJsonObject& body, qint64 id) {
    QJsonObject row = body;
    row.insert(u"id", id);
    const bool code = row.value(u"type").toInt() == 300;
    if (!code || row.value(u"conditions").isArray()) {
        QJsonArray tiers;
        for (const QJsonValue& tier : row.value(u"conditions").toArray())
            tiers.append(code ? storedCodeCondition(tier.toObject()) : storedTier(tier.toObject()));
        row.insert(u"conditions", tiers);
    }
    for (const char* key : {"startTime", "endTime"}) {
        const QString text = body.value(QLatin1StringView(key)).toString();
        row.insert(QLatin1StringView(key),
                   text.isEmpty() ? QJsonValue() : QJsonValue(text + QStringLiteral("T00:00:00")));
    }
    return row;
}

Answer create(SampleServer& server, const Call& call) {
    QJsonArray list = rows(server);
    const QString code = call.body.value(u"code").toString().trimmed();
    const qint64 comId = call.body.value(u"comId").toInteger();
    if (code.isEmpty())
        return written(false, QStringLiteral("Mã voucher không được để trống"));
    if (codeTaken(list, comId, code, -1))
        return written(false, QStringLiteral("Mã voucher đã tồn tại"));
    qint64 next = 1;
    for (const QJsonValue& value : list)
        next = qMax(next, value.toObject().value(u"id").toInteger() + 1);
    const QJsonObject row = fromBody(call.body, next);
    list.append(row);
    store(server, list);
    return written(true, QStringLiteral("Tạo voucher thành công"), row);
}

Answer update(SampleServer& server, const Call& call) {
    QJsonArray list = rows(server);
    const qint64 id = call.body.value(u"id").toInteger();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).toObject().value(u"id").toInteger() != id)
            continue;
        if (codeTaken(list, call.body.value(u"comId").toInteger(),
                      call.body.value(u"code").toString().trimmed(), id))
            return written(false, QStringLiteral("Mã voucher đã tồn tại"));
        list.replace(i, fromBody(call.body, id));
        store(server, list);
        return written(true, QStringLiteral("Cập nhật voucher thành công"));
    }
    return written(false, QStringLiteral("Voucher không tồn tại"));
}

Answer removeVoucher(SampleServer& server, const Call& call) {
    QJsonArray list = rows(server);
    bool ok = false;
    const qint64 id = call.tail.toLongLong(&ok);
    for (qsizetype i = 0; ok && i < list.size(); ++i) {
        if (list.at(i).toObject().value(u"id").toInteger() != id)
            continue;
        list.removeAt(i);
        store(server, list);
        return written(true, QStringLiteral("Xóa voucher thành công"));
    }
    return written(false, QStringLiteral("Voucher không tồn tại"));
}

// The running programmes of the company that the order page offers for a bill (the rows marked
// "forBill"; the discount codes are typed in by the cashier instead).
Answer forBill(SampleServer& server, const Call& call) {
    const QString keyword = call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded);
    const qint64 comId = catalog::companyOf(call);
    QJsonArray out;
    for (const QJsonValue& value : rows(server)) {
        const QJsonObject row = value.toObject();
        if (row.value(u"forBill").toBool() && row.value(u"comId").toInteger() == comId &&
            row.value(u"status").toInt() == 1 && matches(row, keyword))
            out.append(shown(row));
    }
    // The order page's programmes (order_promotions.json), each offered to the customers it names.
    const qint64 customerId = call.query.queryItemValue(QStringLiteral("customerId")).toLongLong();
    for (const QJsonValue& value :
         server.fixture(QStringLiteral("order_promotions.json")).value(u"promotions").toArray()) {
        QJsonObject row = value.toObject();
        const QJsonArray customers = row.value(u"customerIds").toArray();
        if (row.value(u"comId").toInteger() != comId || !customers.contains(QJsonValue(customerId)) ||
            !matches(row, keyword))
            continue;
        row.remove(u"customerIds");
        out.append(shown(row));
    }
    return listAnswer(out, out.size());
}

// One error per voucher that is unknown or no longer running.
Answer checkValid(SampleServer& server, const Call& call) {
    QJsonArray list = rows(server);
    // The order page's programmes are running vouchers too.
    for (const QJsonValue& value :
         server.fixture(QStringLiteral("order_promotions.json")).value(u"promotions").toArray())
        list.append(value);
    QJsonArray errors;
    for (const QJsonValue& idValue : call.body.value(u"ids").toArray()) {
        const qint64 id = idValue.toInteger();
        QJsonObject found;
        for (const QJsonValue& v : list)
            if (v.toObject().value(u"id").toInteger() == id)
                found = v.toObject();
        // Each text names its voucher and ends with the client's expiry phrase, which the client
        // takes out and puts once at the end of the joined texts: one sentence per snack bar.
        if (found.isEmpty())
            errors.append(QJsonObject{
                {"id", id},
                {"name", QString()},
                {"errorMessage", QStringLiteral("Mã khuyến mãi %1 không tồn tại hoặc đã hết hạn").arg(id)}});
        else if (found.value(u"status").toInt() != 1)
            errors.append(QJsonObject{
                {"id", id},
                {"name", found.value(u"name")},
                {"errorMessage",
                 QStringLiteral("Mã khuyến mãi %1 đã hết hạn").arg(found.value(u"code").toString())}});
    }
    return listAnswer(errors, errors.size());
}

// ---- assignment to loyalty cards and customers ---------------------------------------------
//
// The assignments are kept in vouchers.json ("applies": {"id", "voucherId", "type", "applyId"},
// type 1 a card of cards.json, 2 a customer of customers.json).

QJsonArray applies(SampleServer& server) {
    return server.fixture(kVouchers).value(u"applies").toArray();
}

void storeApplies(SampleServer& server, const QJsonArray& list) {
    server.fixture(kVouchers).insert(u"applies", list);
}

// The cards (type 1) or the active customers (type 2) of a company, as the sheets read them.
QJsonArray applyTargets(SampleServer& server, qint64 comId, int type) {
    QJsonArray out;
    if (type == 1) {
        for (const QJsonValue& v : server.fixture(QStringLiteral("cards.json")).value(u"cards").toArray()) {
            const QJsonObject card = v.toObject();
            if (card.value(u"comId").toInteger() != comId)
                continue;
            out.append(QJsonObject{{"cardId", card.value(u"id")},
                                   {"cardName", card.value(u"name")},
                                   {"totalCustomer", card.value(u"holders").toArray().size()}});
        }
        return out;
    }
    for (const QJsonValue& v :
         server.fixture(QStringLiteral("customers.json")).value(u"customers").toArray()) {
        const QJsonObject customer = v.toObject();
        if (customer.value(u"comId").toInteger() != comId || customer.value(u"active") == QJsonValue(false))
            continue;
        out.append(QJsonObject{{"customerId", customer.value(u"id")},
                               {"customerName", customer.value(u"name")},
                               {"taxCode", customer.value(u"taxCode")},
                               {"code2", customer.value(u"code2")}});
    }
    return out;
}

qint64 targetId(const QJsonObject& row, int type) {
    return row.value(type == 1 ? u"cardId" : u"customerId").toInteger();
}

// The assignment of `applyId` to the voucher, or an empty object.
QJsonObject assignmentOf(const QJsonArray& list, qint64 voucherId, int type, qint64 applyId) {
    for (const QJsonValue& v : list) {
        const QJsonObject a = v.toObject();
        if (a.value(u"voucherId").toInteger() == voucherId && a.value(u"type").toInt() == type &&
            a.value(u"applyId").toInteger() == applyId)
            return a;
    }
    return {};
}

// "comId", "voucherId", "type", "keyword" on the name (and the tax code), "page" and "size"; the
// assigned rows carry the assignment's "id" and the "voucherId".
Answer applyDetail(SampleServer& server, const Call& call) {
    const qint64 comId = catalog::companyOf(call);
    const qint64 voucherId = call.query.queryItemValue(QStringLiteral("voucherId")).toLongLong();
    const int type = call.query.queryItemValue(QStringLiteral("type")) == QLatin1String("2") ? 2 : 1;
    const QString keyword =
        call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed();
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    const int size = qMax(1, call.query.queryItemValue(QStringLiteral("size")).toInt());
    const QJsonArray assigned = applies(server);
    QJsonArray kept;
    for (const QJsonValue& v : applyTargets(server, comId, type)) {
        QJsonObject row = v.toObject();
        const QString name = row.value(type == 1 ? u"cardName" : u"customerName").toString();
        if (!keyword.isEmpty() && !name.contains(keyword, Qt::CaseInsensitive) &&
            !row.value(u"taxCode").toString().contains(keyword, Qt::CaseInsensitive))
            continue;
        const QJsonObject a = assignmentOf(assigned, voucherId, type, targetId(row, type));
        if (!a.isEmpty()) {
            row.insert(u"id", a.value(u"id"));
            row.insert(u"voucherId", voucherId);
        }
        kept.append(row);
    }
    QJsonArray out;
    for (qsizetype i = qsizetype(page) * size; i < kept.size() && out.size() < size; ++i)
        out.append(kept.at(i));
    return listAnswer(out, kept.size());
}

// The voucher of a change, or an empty object; a finished code (status 3) cannot be assigned.
QJsonObject applyTarget(SampleServer& server, const Call& call, QString* refusal) {
    const qint64 voucherId = call.body.value(u"voucherId").toInteger();
    for (const QJsonValue& v : rows(server)) {
        const QJsonObject row = v.toObject();
        if (row.value(u"id").toInteger() != voucherId)
            continue;
        if (row.value(u"type").toInt() == 300 && row.value(u"status").toInt() == 3)
            *refusal = QStringLiteral("Voucher đã kết thúc, không thể áp dụng");
        return row;
    }
    *refusal = QStringLiteral("Không tìm thấy voucher");
    return {};
}

// Sets (`on`) or removes the assignment of `applyId`.
void setAssigned(SampleServer& server, QJsonArray& list, qint64 voucherId, int type, qint64 applyId,
                 bool on) {
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const QJsonObject a = list.at(i).toObject();
        if (a.value(u"voucherId").toInteger() == voucherId && a.value(u"type").toInt() == type &&
            a.value(u"applyId").toInteger() == applyId) {
            if (on)
                return;
            list.removeAt(i);
        }
    }
    if (!on)
        return;
    QJsonObject& fixture = server.fixture(kVouchers);
    const qint64 next = fixture.value(u"nextApplyId").toInteger(5100);
    fixture.insert(u"nextApplyId", next + 1);
    list.append(QJsonObject{{"id", next}, {"voucherId", voucherId}, {"type", type}, {"applyId", applyId}});
}

// The single changes: an item without "id" assigns its "applyId", one with an "id" removes it.
Answer apply(SampleServer& server, const Call& call) {
    QString refusal;
    applyTarget(server, call, &refusal);
    if (!refusal.isEmpty())
        return written(false, refusal);
    const qint64 voucherId = call.body.value(u"voucherId").toInteger();
    const int type = call.body.value(u"applyType").toInt() == 2 ? 2 : 1;
    QJsonArray list = applies(server);
    for (const QJsonValue& v : call.body.value(u"applyItem").toArray()) {
        const QJsonObject item = v.toObject();
        setAssigned(server, list, voucherId, type, item.value(u"applyId").toInteger(),
                    item.value(u"id").isNull() || item.value(u"id").isUndefined());
    }
    storeApplies(server, list);
    return written(true, QStringLiteral("Áp dụng thành công"));
}

// Every card or customer of the type assigned ("checkAllType" 1) or none (2), then the listed
// items flipped against that choice.
Answer applyAll(SampleServer& server, const Call& call) {
    QString refusal;
    const QJsonObject target = applyTarget(server, call, &refusal);
    if (!refusal.isEmpty())
        return written(false, refusal);
    const qint64 voucherId = call.body.value(u"voucherId").toInteger();
    const int type = call.body.value(u"applyType").toInt() == 2 ? 2 : 1;
    const bool all = call.body.value(u"checkAllType").toInt() == 1;
    QSet<qint64> flipped;
    for (const QJsonValue& v : call.body.value(u"applyItem").toArray())
        flipped.insert(v.toObject().value(u"applyId").toInteger());
    QJsonArray list = applies(server);
    const qint64 comId = call.body.value(u"comId").toInteger(target.value(u"comId").toInteger());
    for (const QJsonValue& v : applyTargets(server, comId, type)) {
        const qint64 id = targetId(v.toObject(), type);
        setAssigned(server, list, voucherId, type, id, flipped.contains(id) ? !all : all);
    }
    storeApplies(server, list);
    return written(true, QStringLiteral("Áp dụng thành công"));
}

const Feature voucher({
    {"GET", QStringLiteral("/api/client/page/voucher/get-with-paging"), &vouchersWithPaging},
    {"POST", QStringLiteral("/api/client/page/voucher/create"), &create},
    {"PUT", QStringLiteral("/api/client/page/voucher/update"), &update},
    {"PUT", QStringLiteral("/api/client/page/voucher/delete/"), &removeVoucher, true},
    {"GET", QStringLiteral("/api/client/page/voucher/get-for-bill"), &forBill},
    {"POST", QStringLiteral("/api/client/page/voucher/check-valid"), &checkValid},
    {"GET", QStringLiteral("/api/client/page/voucher/apply/detail"), &applyDetail},
    {"POST", QStringLiteral("/api/client/page/voucher/apply"), &apply},
    {"POST", QStringLiteral("/api/client/page/voucher/apply-all"), &applyAll},
});

} // namespace

} // namespace sample
