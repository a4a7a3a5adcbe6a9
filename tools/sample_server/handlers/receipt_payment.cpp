// The cash book of company 2001: about 150 receipts and payments over this month and the last
// (each fixture voucher is a day offset from the server's today and a time; a voucher written by
// the client keeps the date it sent), some made by a bill or a stock document, and five business
// types of each voucher type. Writes are kept in memory.

#include "sample_server/sample_server.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace sample {

namespace {

// Keeps vouchers and business types in one fixture, "receipt_payments.json". Write handlers hold a
// reference to the fixture object but edit a copy of its array, so each change must be inserted
// back to take effect. A stored voucher has either a "date" of its own or a "dayOffset" and
// "time"; voucherDate resolves both forms, and reads go through it so that clients see only
// "date". Voucher and business-type refusals travel with HTTP status 200 and say so in the body,
// except for an unreadable date range, which is a 400.
const QString kCashBook = QStringLiteral("receipt_payments.json");
const QString kServerMinute = QStringLiteral("yyyy-MM-dd HH:mm");

// The voucher's date "yyyy-MM-dd HH:mm:ss".
QString voucherDate(const QJsonObject& v) {
    if (v.contains(u"date"))
        return v.value(u"date").toString();
    // The offset is taken from the current day at each call, so such a voucher moves along with
    // the calendar: dayOffset -1 and time 08:30:00 is yesterday at 08:30:00, whichever day it is
    // asked for.
    const QDate day = QDate::currentDate().addDays(v.value(u"dayOffset").toInt());
    return day.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + v.value(u"time").toString();
}

// A stored voucher as the client reads it.
QJsonObject shownVoucher(const QJsonObject& stored) {
    QJsonObject out = stored;
    out.remove(u"dayOffset");
    out.remove(u"time");
    // The date is worked out from `stored`, since `out` has already lost the two fields that it
    // may depend on.
    out.insert(u"date", voucherDate(stored));
    return out;
}

// A list entry: the business type's id goes as "businessTypeId".
QJsonObject entry(const QJsonObject& stored) {
    QJsonObject out = shownVoucher(stored);
    // take() removes the old key while handing over its value, so the entry has just the new key.
    // voucherById does not pass through here and keeps "businessType".
    if (out.contains(u"businessType"))
        out.insert(u"businessTypeId", out.take(u"businessType"));
    return out;
}

// Accepts a number sent either as text, as form fields may be, or as a JSON number. Text that is
// not a whole number gives 0.
qint64 number(const QJsonValue& v) {
    return v.isString() ? v.toString().toLongLong() : v.toInteger();
}

QJsonArray vouchers(SampleServer& server) {
    return server.fixture(kCashBook).value(u"vouchers").toArray();
}

// "fromDate" and "toDate" as "yyyy-MM-dd HH:mm"; the last day is counted whole. "type" without a
// value: every type. "keyword" matches the note, the number or the business type's name.
Answer listVouchers(SampleServer& server, const Call& call) {
    const qint64 comId = call.query.queryItemValue(QStringLiteral("comId")).toLongLong();
    const QDateTime from = QDateTime::fromString(
        call.query.queryItemValue(QStringLiteral("fromDate"), QUrl::FullyDecoded), kServerMinute);
    const QDateTime toDay = QDateTime::fromString(
        call.query.queryItemValue(QStringLiteral("toDate"), QUrl::FullyDecoded), kServerMinute);
    const QString type = call.query.queryItemValue(QStringLiteral("type"));
    const QString keyword =
        call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed();
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    // A missing or zero size becomes 1, so leaving it out gives a single entry, not the whole
    // list.
    const int size = qMax(1, call.query.queryItemValue(QStringLiteral("size")).toInt());
    if (!from.isValid() || !toDay.isValid())
        return SampleServer::failure(400, QStringLiteral("Khoảng thời gian không hợp lệ"));
    // The upper bound is the midnight after the last day and is itself excluded. The time in
    // "toDate" has no effect: 10:00 still lets in a voucher of 23:59 that day. The time in
    // "fromDate" does count.
    const QDateTime to = toDay.date().addDays(1).startOfDay();

    QList<QJsonObject> kept;
    // The totals cover every voucher that passes the filters, not only the page returned. Type 0
    // adds to receipts and any other type to payments, so a filter on type 1 leaves the receipts
    // at 0.
    double receipts = 0;
    double payments = 0;
    for (const QJsonValue& value : vouchers(server)) {
        const QJsonObject v = value.toObject();
        if (v.value(u"comId").toInteger() != comId)
            continue;
        // The first 16 characters are the date up to the minute, which is what kServerMinute
        // parses. Dropping the seconds lets a voucher of 08:30:45 pass a range that starts at
        // 08:30.
        const QDateTime date = QDateTime::fromString(voucherDate(v).left(16), kServerMinute);
        if (!date.isValid() || date < from || date >= to)
            continue;
        if (!type.isEmpty() && QString::number(v.value(u"type").toInt()) != type)
            continue;
        if (!keyword.isEmpty() && !v.value(u"note").toString().contains(keyword, Qt::CaseInsensitive) &&
            !v.value(u"no").toString().contains(keyword, Qt::CaseInsensitive) &&
            !v.value(u"businessTypeName").toString().contains(keyword, Qt::CaseInsensitive))
            continue;
        (v.value(u"type").toInt() == 0 ? receipts : payments) += v.value(u"amount").toDouble();
        kept.append(v);
    }
    // The dates are written year first with fixed widths, so comparing them as text orders them by
    // time, newest first. The stable sort keeps vouchers of the same second in stored order, so
    // pages do not shuffle between calls.
    std::stable_sort(kept.begin(), kept.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return voucherDate(a) > voucherDate(b);
    });
    QJsonArray pageEntries;
    for (qsizetype i = qsizetype(page) * size; i < kept.size() && pageEntries.size() < size; ++i)
        pageEntries.append(entry(kept.at(i)));
    // "toDate" goes back as it was sent, not as the excluded midnight used for filtering.
    return SampleServer::ok(QJsonObject{{"comId", comId},
                                        {"fromDate", from.toString(kServerMinute)},
                                        {"toDate", toDay.toString(kServerMinute)},
                                        {"receiptAmount", receipts},
                                        {"paymentAmount", payments},
                                        {"receiptPaymentList", pageEntries}});
}

qsizetype findVoucher(const QJsonArray& rows, qint64 id) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).toObject().value(u"id").toInteger() == id)
            return i;
    return -1;
}

Answer voucherById(SampleServer& server, const Call& call) {
    const QJsonArray rows = vouchers(server);
    const qsizetype at = findVoucher(rows, call.query.queryItemValue(QStringLiteral("id")).toLongLong());
    if (at < 0)
        return {200, failureEnvelope(QStringLiteral("Không tìm thấy phiếu thu chi"))};
    return SampleServer::ok(shownVoucher(rows.at(at).toObject()));
}

// The fields a voucher keeps from a create or an update.
QJsonObject written(const QJsonObject& body, QJsonObject into) {
    // Only these keys are copied from a request, so a body cannot change a voucher's "id" or "no".
    static const char* const keys[] = {
        "comId",        "billId",     "type",   "businessType", "businessTypeName", "typeDesc", "date",
        "customerName", "customerId", "amount", "note",         "rsInOutWardId"};
    for (const char* key : keys) {
        const QString name = QString::fromLatin1(key);
        if (!body.contains(name))
            continue;
        // An absent key leaves the stored value alone, and an explicit null removes it. With
        // {"note": null, "amount": 5000} the note goes, the amount is set and the rest stays.
        if (body.value(name).isNull())
            into.remove(name);
        else
            into.insert(name, body.value(name));
    }
    // A written voucher must not keep the relative fields, as "date" is now its only source. The
    // caller has to make sure that a date is there, which create does by its check and update by
    // filling it in first.
    into.remove(u"dayOffset");
    into.remove(u"time");
    return into;
}

Answer createVoucher(SampleServer& server, const Call& call) {
    // The amount must be a JSON number; one sent as text is refused, unlike the form fields of the
    // business types.
    if (!call.body.value(u"amount").isDouble() || !call.body.value(u"date").isString())
        return {200, failureEnvelope(QStringLiteral("Thiếu số tiền hoặc ngày của phiếu"))};
    QJsonObject& file = server.fixture(kCashBook);
    QJsonArray rows = file.value(u"vouchers").toArray();
    // The new id is one above the highest stored, so an empty book starts at 1.
    qint64 id = 0;
    for (const QJsonValue& v : rows)
        id = qMax(id, v.toObject().value(u"id").toInteger());
    ++id;
    QJsonObject v = written(call.body, QJsonObject{{"id", id}});
    const int type = v.value(u"type").toInt();
    // Stores the type as a plain integer even when the body left it out, in which case the voucher
    // is a receipt, type 0.
    v.insert(u"type", type);
    // The number is PT for type 0 and PC otherwise, then the id padded to five digits: id 151
    // gives PT00151 or PC00151. A longer id is not cut.
    v.insert(u"no", QStringLiteral("%1%2").arg(type == 0 ? u"PT" : u"PC").arg(id, 5, 10, QLatin1Char('0')));
    rows.append(v);
    file.insert(u"vouchers", rows);
    return {200, QJsonObject{{"status", true},
                             {"reason", type == 0 ? QStringLiteral("Tạo phiếu thu thành công")
                                                  : QStringLiteral("Tạo phiếu chi thành công")},
                             {"message", QJsonArray{}},
                             {"data", shownVoucher(v)}}};
}

Answer updateVoucher(SampleServer& server, const Call& call) {
    QJsonObject& file = server.fixture(kCashBook);
    QJsonArray rows = file.value(u"vouchers").toArray();
    const qsizetype at = findVoucher(rows, call.body.value(u"id").toInteger());
    if (at < 0)
        return {200, failureEnvelope(QStringLiteral("Không tìm thấy phiếu thu chi"))};
    QJsonObject stored = rows.at(at).toObject();
    // The mere presence of either key locks the voucher, whatever its value. This also holds for a
    // voucher that a client created with "billId", but not if it sent null, since written() does
    // not store nulls.
    if (stored.contains(u"billId") || stored.contains(u"rsInOutWardId"))
        return {200, failureEnvelope(QStringLiteral("Phiếu do hóa đơn hoặc phiếu kho tạo, không sửa được"))};
    // This must come before written(), which strips "dayOffset" and "time". Without it, an update
    // that sends no date would leave a voucher dated today with no time, and the list would skip
    // it because that date does not parse.
    if (!stored.contains(u"date"))
        stored.insert(u"date", voucherDate(stored));
    rows.replace(at, written(call.body, stored));
    file.insert(u"vouchers", rows);
    return {200, QJsonObject{{"status", true},
                             {"reason", QStringLiteral("Cập nhật phiếu thành công")},
                             {"message", QJsonArray{}},
                             {"data", QJsonValue::Null}}};
}

Answer deleteVoucher(SampleServer& server, const Call& call) {
    QJsonObject& file = server.fixture(kCashBook);
    QJsonArray rows = file.value(u"vouchers").toArray();
    const qsizetype at = findVoucher(rows, call.body.value(u"id").toInteger());
    if (at < 0)
        return {200, failureEnvelope(QStringLiteral("Không tìm thấy phiếu thu chi"))};
    // Only the copy changes here; the insert that follows makes the removal last.
    rows.removeAt(at);
    file.insert(u"vouchers", rows);
    return {200, QJsonObject{{"status", true},
                             {"reason", QStringLiteral("Xóa phiếu thành công")},
                             {"message", QJsonArray{}},
                             {"data", QJsonValue::Null}}};
}

// "comId" and "type" (0 or 1), "keyword" on the name; the whole list.
Answer listBusinessTypes(SampleServer& server, const Call& call) {
    const qint64 comId = call.query.queryItemValue(QStringLiteral("comId")).toLongLong();
    const QString type = call.query.queryItemValue(QStringLiteral("type"));
    const QString keyword =
        call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed();
    QJsonArray out;
    for (const QJsonValue& value : server.fixture(kCashBook).value(u"businessTypes").toArray()) {
        const QJsonObject t = value.toObject();
        // Business types hold "type" as text, while vouchers hold it as an integer. A number
        // stored here would read as empty text and match no type filter.
        if (t.value(u"comId").toInteger() != comId ||
            (!type.isEmpty() && t.value(u"type").toString() != type))
            continue;
        if (!keyword.isEmpty() &&
            !t.value(u"businessTypeName").toString().contains(keyword, Qt::CaseInsensitive))
            continue;
        out.append(t);
    }
    // The list is not paged, so "count" is simply the number of entries sent.
    return {200,
            QJsonObject{{"status", true}, {"message", QJsonArray{}}, {"data", out}, {"count", out.size()}}};
}

// Success and refusal share one shape and the HTTP status 200, so a client has to read "status".
// An empty reason goes out as null.
Answer typeWriteAnswer(bool status, const QString& message, const QString& reason = {}) {
    return {200, QJsonObject{{"status", status},
                             {"reason", reason.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(reason)},
                             {"message", QJsonArray{QJsonObject{{"code", status ? "SUCCESS" : "ERROR"},
                                                                {"message", message}}}},
                             {"data", QJsonValue::Null}}};
}

// A refusal of a business-type name, or none: a duplicate of the same company and voucher type
// (its own name excepted) is refused with a message; a name above 50 characters with an empty
// message and a reason.
std::optional<Answer> refusedName(const QJsonArray& types, qint64 comId, const QString& type,
                                  const QString& name, qint64 self) {
    if (name.trimmed().isEmpty())
        return typeWriteAnswer(false, QStringLiteral("Tên loại thu chi không được để trống"));
    // The length is measured after trimming and in UTF-16 units, so 50 passes and 51 is refused. A
    // letter written with separate combining marks counts as more than one.
    if (name.trimmed().size() > 50)
        return typeWriteAnswer(false, QString(), QStringLiteral("Tên loại thu chi dài quá 50 ký tự"));
    for (const QJsonValue& value : types) {
        const QJsonObject t = value.toObject();
        // `self` lets an update keep its own name or change only its letter case. Create passes
        // -1, below any id handed out here, so that no row is excepted.
        if (t.value(u"comId").toInteger() == comId && t.value(u"type").toString() == type &&
            t.value(u"id").toInteger() != self &&
            t.value(u"businessTypeName").toString().trimmed().compare(name.trimmed(), Qt::CaseInsensitive) ==
                0)
            return typeWriteAnswer(false, QStringLiteral("Tên loại thu chi đã tồn tại"));
    }
    return std::nullopt;
}

// Multipart fields "comId", "type", "name".
Answer createBusinessType(SampleServer& server, const Call& call) {
    QJsonObject& file = server.fixture(kCashBook);
    QJsonArray types = file.value(u"businessTypes").toArray();
    const qint64 comId = number(call.body.value(u"comId"));
    // Reading the type as a number and writing it back as text gives one form for storing and
    // comparing: "1" and 1 both become "1", and a missing type becomes "0".
    const QString type = QString::number(number(call.body.value(u"type")));
    const QString name = call.body.value(u"name").toString();
    if (auto refused = refusedName(types, comId, type, name, -1))
        return *refused;
    qint64 id = 0;
    for (const QJsonValue& t : types)
        id = qMax(id, t.toObject().value(u"id").toInteger());
    ++id;
    // The code is BT and the id padded to three digits, so id 11 gives BT011. The name is stored
    // trimmed, as the duplicate check compares it.
    types.append(QJsonObject{{"id", id},
                             {"comId", comId},
                             {"businessTypeCode", QStringLiteral("BT%1").arg(id, 3, 10, QLatin1Char('0'))},
                             {"businessTypeName", name.trimmed()},
                             {"type", type}});
    file.insert(u"businessTypes", types);
    return typeWriteAnswer(true, QStringLiteral("Thêm loại thu chi thành công"));
}

// Multipart fields "comId", "id", "name", "type".
Answer updateBusinessType(SampleServer& server, const Call& call) {
    QJsonObject& file = server.fixture(kCashBook);
    QJsonArray types = file.value(u"businessTypes").toArray();
    const qint64 id = number(call.body.value(u"id"));
    const qint64 comId = number(call.body.value(u"comId"));
    const QString type = QString::number(number(call.body.value(u"type")));
    const QString name = call.body.value(u"name").toString();
    // The name is checked before the id is looked up, so a bad name on an unknown id is reported
    // as a bad name.
    if (auto refused = refusedName(types, comId, type, name, id))
        return *refused;
    for (qsizetype i = 0; i < types.size(); ++i) {
        QJsonObject t = types.at(i).toObject();
        if (t.value(u"id").toInteger() != id)
            continue;
        // Only the name changes. The company and type from the body serve the duplicate check and
        // are not stored, and vouchers keep the "businessTypeName" they were written with.
        t.insert(u"businessTypeName", name.trimmed());
        types.replace(i, t);
        file.insert(u"businessTypes", types);
        return typeWriteAnswer(true, QStringLiteral("Cập nhật loại thu chi thành công"));
    }
    return typeWriteAnswer(false, QStringLiteral("Không tìm thấy loại thu chi"));
}

// Ids come in the query or the body, so no entry here takes part of its path as an argument.
// Deleting a voucher is a PUT with the id in the body.
const Feature receiptPayment({
    {"GET", QStringLiteral("/api/page/receipt-payment/get-all-transactions"), &listVouchers},
    {"GET", QStringLiteral("/api/page/receipt-payment/by-id"), &voucherById},
    {"POST", QStringLiteral("/api/page/receipt-payment/create"), &createVoucher},
    {"PUT", QStringLiteral("/api/page/receipt-payment/update"), &updateVoucher},
    {"PUT", QStringLiteral("/api/page/receipt-payment/delete"), &deleteVoucher},
    {"GET", QStringLiteral("/api/page/business-type/get-all-transactions"), &listBusinessTypes},
    {"POST", QStringLiteral("/api/page/business-type/create"), &createBusinessType},
    {"PUT", QStringLiteral("/api/page/business-type/update"), &updateBusinessType},
});

} // namespace

} // namespace sample
