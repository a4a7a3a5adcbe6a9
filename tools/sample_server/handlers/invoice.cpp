// The electronic invoices of company 2001: about 35 over the last twelve days, covering every
// status label (valid, under review, not valid, new, not yet published, a number without a
// verdict, an unknown verdict), one cancelled, one with a publish error and one with a tax error,
// a line of the default product and a line shown by its name alone. Each fixture invoice's
// arising date is a day offset from the server's today ("dayOffset"); a date written by the
// client is kept as it came. One invoice refuses a modify ("refuseModify") and one has no PDF
// ("noPdf"). A modify keeps the edited fields, a new buyer's name included. Writes are kept in
// memory.

#include "sample_server/sample_server.h"

#include <QDate>

#include <algorithm>

namespace sample {

namespace {

const QString kInvoices = QStringLiteral("invoices.json");
const QString kShownDay = QStringLiteral("dd/MM/yyyy");
const QString kQueryDay = QStringLiteral("yyyy-MM-dd");

QString arisingDate(const SampleServer& server, const QJsonObject& stored) {
    if (stored.contains(u"arisingDate"))
        return stored.value(u"arisingDate").toString();
    return server.today().addDays(stored.value(u"dayOffset").toInt()).toString(kShownDay);
}

// A stored invoice as the client reads it.
QJsonObject shownInvoice(const SampleServer& server, const QJsonObject& stored) {
    QJsonObject out = stored;
    out.remove(u"dayOffset");
    out.remove(u"refuseModify");
    out.remove(u"noPdf");
    out.insert(u"arisingDate", arisingDate(server, stored));
    return out;
}

QJsonArray invoices(SampleServer& server) {
    return server.fixture(kInvoices).value(u"invoices").toArray();
}

void storeInvoices(SampleServer& server, const QJsonArray& rows) {
    server.fixture(kInvoices).insert(u"invoices", rows);
}

qsizetype findInvoice(const QJsonArray& rows, qint64 id) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).toObject().value(u"id").toInteger() == id)
            return i;
    return -1;
}

// The tab's statuses: none (the bare key) every invoice; 0 those without a verdict; 1, -1 and -2
// that verdict.
bool matchesStatus(const QJsonObject& v, const QString& status) {
    if (status.isEmpty())
        return true;
    const QJsonValue verdict = v.value(u"taxCheckStatus");
    const int wanted = status.toInt();
    if (wanted == 0)
        return verdict.isNull() || verdict.isUndefined() || !QList<int>{1, -1, -2}.contains(verdict.toInt());
    return !verdict.isNull() && verdict.toInt() == wanted;
}

// "customerName" matches part of the buyer's name (case ignored); "fromDate" and "toDate"
// ("yyyy-MM-dd", either may be empty) bound the arising date, both days included. Newest first.
Answer listInvoices(SampleServer& server, const Call& call) {
    const QString status = call.query.queryItemValue(QStringLiteral("taxCheckStatus"));
    const QString name =
        call.query.queryItemValue(QStringLiteral("customerName"), QUrl::FullyDecoded).trimmed();
    const QDate from = QDate::fromString(call.query.queryItemValue(QStringLiteral("fromDate")), kQueryDay);
    const QDate to = QDate::fromString(call.query.queryItemValue(QStringLiteral("toDate")), kQueryDay);
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    const int size = qMax(1, call.query.queryItemValue(QStringLiteral("size")).toInt());

    QList<QJsonObject> kept;
    for (const QJsonValue& value : invoices(server)) {
        const QJsonObject v = shownInvoice(server, value.toObject());
        if (!matchesStatus(v, status))
            continue;
        if (!name.isEmpty() && !v.value(u"customerName").toString().contains(name, Qt::CaseInsensitive))
            continue;
        const QDate day = QDate::fromString(v.value(u"arisingDate").toString(), kShownDay);
        if ((from.isValid() && (!day.isValid() || day < from)) ||
            (to.isValid() && (!day.isValid() || day > to)))
            continue;
        kept.append(v);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const QDate da = QDate::fromString(a.value(u"arisingDate").toString(), kShownDay);
        const QDate db = QDate::fromString(b.value(u"arisingDate").toString(), kShownDay);
        if (da != db)
            return da > db;
        return a.value(u"id").toInteger() > b.value(u"id").toInteger();
    });
    QJsonArray rows;
    for (qsizetype i = qsizetype(page) * size; i < kept.size() && rows.size() < size; ++i)
        rows.append(kept.at(i));
    return {200,
            QJsonObject{{"status", true}, {"message", QJsonArray{}}, {"data", rows}, {"count", kept.size()}}};
}

Answer invoiceById(SampleServer& server, const Call& call) {
    const QJsonArray rows = invoices(server);
    const qsizetype at = findInvoice(rows, call.tail.toLongLong());
    if (at < 0)
        return {200, failureEnvelope(QStringLiteral("Không tìm thấy hóa đơn"))};
    return SampleServer::ok(shownInvoice(server, rows.at(at).toObject()));
}

// The editor's and the bulk publish's changes: buyer, arising date, payment method and amounts.
Answer modifyInvoice(SampleServer& server, const Call& call) {
    QJsonArray rows = invoices(server);
    const qsizetype at = findInvoice(rows, call.tail.toLongLong());
    if (at < 0)
        return {200, failureEnvelope(QStringLiteral("Không tìm thấy hóa đơn"))};
    QJsonObject v = rows.at(at).toObject();
    if (v.value(u"refuseModify").toBool())
        return {200, failureEnvelope(QStringLiteral("Hóa đơn đang được xử lý, không thể sửa"))};
    if (!v.value(u"no").isNull() || !v.value(u"taxCheckStatus").isNull())
        return {200, failureEnvelope(QStringLiteral("Hóa đơn đã phát hành, không thể sửa"))};
    const QString day = call.body.value(u"arisingDate").toString();
    if (!QDate::fromString(day, kShownDay).isValid())
        return {200, failureEnvelope(QStringLiteral("Ngày phát sinh không hợp lệ"))};
    static const char* const keys[] = {"customerId", "paymentMethod", "discountAmount", "totalPreTax",
                                       "vatRate",    "vatAmount",     "totalAmount",    "amount"};
    for (const char* key : keys) {
        const QString k = QString::fromLatin1(key);
        if (call.body.contains(k) && !call.body.value(k).isNull())
            v.insert(k, call.body.value(k));
    }
    // A new buyer brings its name, address, phone and tax code from the customer list.
    const qint64 buyer = v.value(u"customerId").toInteger();
    for (const QJsonValue& c :
         server.fixture(QStringLiteral("customers.json")).value(u"customers").toArray()) {
        const QJsonObject customer = c.toObject();
        if (customer.value(u"id").toInteger() != buyer)
            continue;
        v.insert(u"customerName", customer.value(u"name").toString());
        v.insert(u"customerAddress", customer.value(u"address").toString());
        v.insert(u"customerPhone", customer.value(u"phoneNumber").toString());
        v.insert(u"customerTaxCode", customer.value(u"taxCode").toString());
        break;
    }
    v.remove(u"dayOffset");
    v.insert(u"arisingDate", day);
    rows.replace(at, v);
    storeInvoices(server, rows);
    return SampleServer::ok(true);
}

// A list of {"invoiceId", "invoiceIKey"}: all are checked before any is numbered. An invoice
// dated before today, already numbered, or whose key does not match refuses the whole publish.
Answer publishInvoices(SampleServer& server, const Call& call) {
    if (!call.bodyIsList || call.bodyList.isEmpty())
        return {200, failureEnvelope(QStringLiteral("Chưa chọn hóa đơn để phát hành"))};
    QJsonArray rows = invoices(server);
    QList<qsizetype> chosen;
    for (const QJsonValue& item : call.bodyList) {
        const QJsonObject o = item.toObject();
        const qsizetype at = findInvoice(rows, o.value(u"invoiceId").toInteger());
        if (at < 0)
            return {200, failureEnvelope(QStringLiteral("Không tìm thấy hóa đơn"))};
        const QJsonObject v = rows.at(at).toObject();
        if (v.value(u"ikey").toString() != o.value(u"invoiceIKey").toString())
            return {200, failureEnvelope(QStringLiteral("Khóa hóa đơn không khớp"))};
        if (!v.value(u"no").isNull() || !v.value(u"taxCheckStatus").isNull())
            return {200, failureEnvelope(QStringLiteral("Hóa đơn đã được phát hành"))};
        const QDate day = QDate::fromString(arisingDate(server, v), kShownDay);
        if (!day.isValid() || day < server.today())
            return {200, failureEnvelope(QStringLiteral("Ngày phát sinh của hóa đơn %1 nhỏ hơn ngày hiện tại")
                                             .arg(v.value(u"billCode").toString()))};
        chosen.append(at);
    }
    qint64 no = 0;
    for (const QJsonValue& v : rows)
        no = qMax(no, v.toObject().value(u"no").toInteger());
    for (qsizetype at : chosen) {
        QJsonObject v = rows.at(at).toObject();
        v.insert(u"no", ++no);
        v.insert(u"taxCheckStatus", -1);
        v.insert(u"publishDate", server.today().toString(kShownDay));
        v.insert(u"errorPublish", QString());
        rows.replace(at, v);
    }
    storeInvoices(server, rows);
    QJsonObject answer = SampleServer::ok(true).body;
    answer.insert(u"reason", QStringLiteral("Phát hành thành công %1 hóa đơn").arg(chosen.size()));
    return {200, answer};
}

// The PDF as Base64 text; none for an invoice marked "noPdf".
Answer viewPdf(SampleServer& server, const Call& call) {
    const QJsonArray rows = invoices(server);
    const qsizetype at =
        findInvoice(rows, call.query.queryItemValue(QStringLiteral("invoiceId")).toLongLong());
    if (at < 0)
        return {200, failureEnvelope(QStringLiteral("Không tìm thấy hóa đơn"))};
    if (rows.at(at).toObject().value(u"noPdf").toBool())
        return {200, QJsonObject{{"status", true}, {"reason", QJsonValue::Null}, {"message", QJsonArray{}}}};
    return SampleServer::ok(server.fixture(kInvoices).value(u"pdfBase64"));
}

// "emails" joined with ","; an address at "example.invalid" cannot be delivered.
Answer sendMail(SampleServer& server, const Call& call) {
    const QJsonArray rows = invoices(server);
    if (findInvoice(rows, call.body.value(u"invoiceId").toInteger()) < 0)
        return {200, failureEnvelope(QStringLiteral("Không tìm thấy hóa đơn"))};
    const QStringList emails = call.body.value(u"emails").toString().split(u',', Qt::SkipEmptyParts);
    if (emails.isEmpty())
        return {200, failureEnvelope(QStringLiteral("Chưa có địa chỉ nhận thư"))};
    for (const QString& email : emails)
        if (email.trimmed().endsWith(QStringLiteral("example.invalid"), Qt::CaseInsensitive))
            return {200, failureEnvelope(QStringLiteral("Không gửi được thư đến %1").arg(email.trimmed()))};
    QJsonObject answer = SampleServer::ok(true).body;
    answer.insert(u"reason", QStringLiteral("Đã gửi hóa đơn đến %1 địa chỉ").arg(emails.size()));
    return {200, answer};
}

const Feature invoiceCalls({
    {"GET", "/api/client/page/invoice/get-with-paging", &listInvoices},
    {"GET", "/api/client/page/invoice/by-id/", &invoiceById, true},
    {"PUT", "/api/client/page/invoice/modify/", &modifyInvoice, true},
    {"POST", "/api/client/page/invoice/publish", &publishInvoices, false, true, true},
    {"GET", "/api/client/page/invoice/view-pdf", &viewPdf},
    {"POST", "/api/client/page/invoice/send-mail", &sendMail},
});

} // namespace

} // namespace sample
