// Customers and suppliers of the sample shop (list, create, update, delete), the changes of a
// customer's points and money with their history, and a stand-in of the outside
// company-information service that the tax-code lookup calls. Writes are kept in memory, so a
// customer created is then listed. The cards the customer form asks about are the card calls'.

#include "sample_server/handlers/customer.h"
#include "sample_server/sample_server.h"

#include <QDateTime>

namespace sample {

namespace {

const QString kCustomerFile = QStringLiteral("customers.json");
const QString kCardHistory = QStringLiteral("card_history.json");

// The sample shop answers for the signed-in user's first company: the session names no company.
qint64 customerCompanyOf(const Call& call) {
    const QJsonArray ids = call.user.value(u"companyIds").toArray();
    return ids.isEmpty() ? 0 : ids.first().toInteger();
}

// The total is passed apart from the rows because it counts the matches before paging: 45 matches
// in pages of 20 give 5 rows on page 2, yet count 45.
Answer customerRowsAnswer(const QJsonArray& rows, qsizetype total) {
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", rows},
                             {"count", qint64(total)}}};
}

// One field containing the keyword is enough. A field that is missing or not a string reads as ""
// and cannot match.
bool customerMatches(const QJsonObject& row, const QString& keyword) {
    if (keyword.isEmpty())
        return true;
    for (const char* key : {"name", "code", "code2", "phoneNumber", "taxCode"})
        if (row.value(QLatin1String(key)).toString().contains(keyword, Qt::CaseInsensitive))
            return true;
    return false;
}

Answer customerById(SampleServer& server, const Call& call) {
    // Text that is not a number converts to 0; the flag keeps such a request from matching a row
    // whose id reads as 0.
    bool ok = false;
    const qint64 id = call.tail.toLongLong(&ok);
    for (const QJsonValue& v : server.fixture(kCustomerFile).value(u"customers").toArray())
        if (ok && v.toObject().value(u"id").toInteger() == id)
            return SampleServer::ok(v);
    return SampleServer::failure(400, QStringLiteral("Không tìm thấy khách hàng"));
}

// The card part of a write: the stored card keeps its name and rank; a company without cards
// keeps none.
QJsonValue cardOf(const QJsonObject& written, const QJsonValue& stored, bool companyHasCards) {
    const QJsonObject card = written.value(u"cardInformation").toObject();
    // An absent, null or empty card in the body means "no change", not "remove the card".
    if (!companyHasCards || card.isEmpty())
        return stored;
    // Starting from the stored card is what keeps the keys a write may not touch. A stored null
    // gives an empty object, so a first card is made of the sent keys alone.
    QJsonObject out = stored.toObject();
    // Null or absent values leave the stored ones: with point 10 and amount 500 stored, sending
    // point 25 and amount null gives point 25 and amount 500.
    for (const char* key : {"cardCode", "point", "amount"})
        if (!card.value(QLatin1String(key)).isNull() && card.contains(QLatin1String(key)))
            out.insert(QLatin1String(key), card.value(QLatin1String(key)));
    // With nothing to keep and nothing written, the stored value is returned, so a null card stays
    // null and does not turn into {}.
    return out.isEmpty() ? stored : QJsonValue(out);
}

// The cards live with the card calls (handlers/card.cpp, data/cards.json).
bool hasCards(SampleServer& server, qint64 company) {
    for (const QJsonValue& v : server.fixture(QStringLiteral("cards.json")).value(u"cards").toArray())
        if (v.toObject().value(u"comId").toInteger() == company)
            return true;
    return false;
}

// A missing, null or non-string value reads as "", so rows built with this always hold text under
// the key.
QString text(const QJsonObject& body, const char* key) {
    return body.value(QLatin1String(key)).toString();
}

// Validates the name first, then makes the id, the code and the row, and stores the row at the
// front of the list. The reply carries the row as stored, so the caller learns its id and code.
Answer createCustomer(SampleServer& server, const Call& call) {
    const QJsonObject& b = call.body;
    if (text(b, "name").trimmed().isEmpty())
        return SampleServer::failure(400, QStringLiteral("Tên khách hàng không được để trống"));
    const qint64 company = customerCompanyOf(call);
    QJsonObject& fixture = server.fixture(kCustomerFile);
    QJsonArray rows = fixture.value(u"customers").toArray();
    // The id is unique over all companies, while the code is numbered within one. If the largest
    // id is 14 and this company has 3 rows, the new row gets id 15 and code "KH4". Customers and
    // suppliers share that count, so a supplier would be "NCC4".
    qint64 id = 0;
    int sameCompany = 0;
    for (const QJsonValue& v : rows) {
        id = qMax(id, v.toObject().value(u"id").toInteger());
        if (v.toObject().value(u"comId").toInteger() == company)
            ++sameCompany;
    }
    const int type = b.value(u"type").toInt(1);
    // The three zeros after zzz are literal text: they pad milliseconds to six decimals, as in
    // "2024-01-05T08:15:30.123000".
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000"));
    QJsonObject row{{"creator", call.user.value(u"id")},
                    {"createTime", now},
                    {"updater", call.user.value(u"id")},
                    {"updateTime", now},
                    {"id", id + 1},
                    {"comId", company},
                    {"name", text(b, "name")},
                    {"code", (type == 3 ? QStringLiteral("NCC") : QStringLiteral("KH")) +
                                 QString::number(sameCompany + 1)},
                    {"code2", text(b, "code2")},
                    {"address", text(b, "address")},
                    {"phoneNumber", text(b, "phoneNumber")},
                    {"email", text(b, "email")},
                    {"taxCode", text(b, "taxCode")},
                    {"idNumber", text(b, "idNumber")},
                    {"description", text(b, "description")},
                    {"active", true},
                    {"type", type},
                    {"city", text(b, "city")},
                    {"district", text(b, "district")},
                    {"pointBalance", 0},
                    {"moneyBalance", 0},
                    {"gender", b.value(u"gender").toInt(3)},
                    {"birthday", text(b, "birthday")},
                    {"cardInformation", QJsonValue::Null}};
    // Replaces the null set above once it is known whether the company has cards; without any, the
    // null stays.
    row.insert(u"cardInformation", cardOf(b, QJsonValue::Null, hasCards(server, company)));
    // New customers come first, as the product lists its newest.
    rows.prepend(row);
    // The rows were changed in a copy of the array, so without this insert the customer would be
    // gone by the next call.
    fixture.insert(u"customers", rows);
    Answer answer = SampleServer::ok(row);
    answer.body.insert(u"reason", QStringLiteral("Thêm khách hàng thành công"));
    return answer;
}

// Works on a copy of the matching row and stores it only at the end, so a refused write leaves the
// customer as it was.
Answer updateCustomer(SampleServer& server, const Call& call) {
    const QJsonObject& b = call.body;
    const qint64 id = b.value(u"id").toInteger();
    QJsonObject& fixture = server.fixture(kCustomerFile);
    QJsonArray rows = fixture.value(u"customers").toArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        // Both id and company must match; an id that belongs to another company ends in the same
        // refusal as an unknown one.
        if (row.value(u"id").toInteger() != id || row.value(u"comId").toInteger() != customerCompanyOf(call))
            continue;
        // The card is taken out of the general write because it follows its own merge rules in
        // cardOf. Left in, it would be handled as a plain key and the stored card's name and rank
        // could be lost.
        QJsonObject written = b;
        written.remove(u"cardInformation");
        if (auto refused = SampleServer::writeKnownKeys(
                row, written, {QStringLiteral("id"), QStringLiteral("comId"), QStringLiteral("code")}))
            return *refused;
        // The row still holds the stored card at this point, so the sent values are merged into
        // it.
        row.insert(u"cardInformation",
                   cardOf(b, row.value(u"cardInformation"), hasCards(server, customerCompanyOf(call))));
        // Set after the body was written, so the editor and time come from this call and not from
        // what the body sent.
        row.insert(u"updater", call.user.value(u"id"));
        row.insert(u"updateTime",
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000")));
        rows.replace(i, row);
        fixture.insert(u"customers", rows);
        Answer answer = SampleServer::ok(row);
        answer.body.insert(u"reason", QStringLiteral("Cập nhật khách hàng thành công"));
        return answer;
    }
    return SampleServer::failure(400, QStringLiteral("Không tìm thấy khách hàng"));
}

// The row is removed for good, not marked inactive, so a later list or lookup no longer finds it.
Answer deleteCustomer(SampleServer& server, const Call& call) {
    bool ok = false;
    const qint64 id = call.tail.toLongLong(&ok);
    QJsonObject& fixture = server.fixture(kCustomerFile);
    QJsonArray rows = fixture.value(u"customers").toArray();
    // The flag in the condition skips the loop when the tail is not a number, which leads to the
    // "not found" refusal below.
    for (qsizetype i = 0; ok && i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        if (row.value(u"id").toInteger() != id || row.value(u"comId").toInteger() != customerCompanyOf(call))
            continue;
        // Tested after the company check, so the customer coded KH1 of the user's own company
        // cannot be deleted.
        if (row.value(u"code").toString() == u"KH1")
            return SampleServer::failure(400, QStringLiteral("Không thể xóa khách hàng mặc định"));
        // Removing shifts the rows behind it, which does no harm because the function returns
        // without going on with the loop.
        rows.removeAt(i);
        fixture.insert(u"customers", rows);
        Answer answer = SampleServer::ok(QJsonValue::Null);
        answer.body.insert(u"reason", QStringLiteral("Xóa khách hàng thành công"));
        return answer;
    }
    return SampleServer::failure(400, QStringLiteral("Không tìm thấy khách hàng"));
}

// The company-information service: its own Authorization value (never the shop's bearer token)
// and its own reply, {"success", "data": {"ComName", "ComAddress"}, "error"}.
Answer companyInfo(SampleServer& server, const Call& call) {
    const QJsonObject& fixture = server.fixture(kCustomerFile);
    if (QString::fromUtf8(call.authorization) != fixture.value(u"authorization").toString())
        return {401, QJsonObject{{"success", false}, {"error", QStringLiteral("Unauthorized")}}};
    // Compared as exact text once decoded, so leading zeros in a tax code count.
    const QString taxCode = call.query.queryItemValue(QStringLiteral("taxCode"), QUrl::FullyDecoded);
    for (const QJsonValue& v : fixture.value(u"companies").toArray()) {
        const QJsonObject company = v.toObject();
        if (company.value(u"taxCode").toString() != taxCode)
            continue;
        // The success flag comes from the fixture entry, so a sample company can be found and
        // still answer as a failure.
        return {200, QJsonObject{{"success", company.value(u"success")},
                                 {"data", QJsonObject{{"ComName", company.value(u"ComName")},
                                                      {"ComAddress", company.value(u"ComAddress")}}},
                                 {"error", QJsonValue::Null}}};
    }
    // An unknown tax code is also a 200; callers must read "success", as the status alone does not
    // tell.
    return {200, QJsonObject{{"success", false}, {"error", QStringLiteral("Không tìm thấy mã số thuế")}}};
}

// The two routes with a tail, by-id and delete, end in a slash and pass true. Delete is a PUT
// here. Only the companyInfo route passes a fifth value, and its handler is also the one that
// checks call.authorization itself.
const Feature customerCalls({
    {"GET", QStringLiteral("/api/client/page/customer/get-all-with-paging"), &customer_calls::list},
    {"GET", QStringLiteral("/api/client/page/customer/by-id/"), &customerById, true},
    {"POST", QStringLiteral("/api/client/page/customer/create"), &createCustomer},
    {"PUT", QStringLiteral("/api/client/page/customer/update"), &updateCustomer},
    {"PUT", QStringLiteral("/api/client/page/customer/delete/"), &deleteCustomer, true},
    {"GET", QStringLiteral("/api/company/info"), &companyInfo, false, false},
    {"POST", QStringLiteral("/api/client/page/card/save-point"), &customer_calls::savePoint},
    {"GET", QStringLiteral("/api/client/page/card/history/get-all"), &customer_calls::cardHistory},
});

} // namespace

// "page" from 0 and "size" (all rows without one); "keyword" over name, codes, phone and tax code;
// "type" bare or absent for every type. The keyword "lỗi" is refused with a reason and no message,
// so the pickers' refusal can be tried by hand.
Answer customer_calls::list(SampleServer& server, const Call& call) {
    // Filtering by company, type and keyword comes first and paging last, so pages are cut from
    // the matches and the count covers them all.
    const qint64 company = customerCompanyOf(call);
    const QString keyword =
        call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed();
    if (keyword.compare(QStringLiteral("lỗi"), Qt::CaseInsensitive) == 0)
        return {200, failureEnvelope(QStringLiteral("Không tìm được khách hàng"))};
    const QString type = call.query.queryItemValue(QStringLiteral("type"));
    QJsonArray rows;
    for (const QJsonValue& v : server.fixture(kCustomerFile).value(u"customers").toArray()) {
        const QJsonObject row = v.toObject();
        if (row.value(u"comId").toInteger() != company)
            continue;
        // The type is compared as text, so "3" finds type 3 while "03" finds nothing.
        if (!type.isEmpty() && QString::number(row.value(u"type").toInteger()) != type)
            continue;
        if (customerMatches(row, keyword))
            rows.append(row);
    }
    // A missing, negative or unreadable page becomes the first one.
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    const int size = call.query.queryItemValue(QStringLiteral("size")).toInt();
    if (size <= 0)
        return customerRowsAnswer(rows, rows.size());
    QJsonArray out;
    // Page 2 of size 20 starts at row 40; with 45 matches it returns rows 40 to 44. A page past
    // the end is empty but keeps the full count. Widening before the multiplication keeps a large
    // page number from overflowing int.
    for (qsizetype i = qsizetype(page) * size; i < rows.size() && out.size() < size; ++i)
        out.append(rows.at(i));
    return customerRowsAnswer(out, rows.size());
}

namespace {

// One row of the card history; "view" 1 lists it with the points, 2 with the money.
QJsonObject historyRow(qint64 id, qint64 customer, int view, const QJsonObject& stored, int type,
                       double amount, double point, const QString& description) {
    // These are the history's own type numbers, not the action numbers savePoint receives: a
    // top-up is action 0 but its entries have types 1 and 5. A type not listed gets an empty name.
    static const QHash<int, QString> names{{1, QStringLiteral("Cộng điểm")},
                                           {2, QStringLiteral("Trừ điểm")},
                                           {3, QStringLiteral("Quy đổi điểm")},
                                           {5, QStringLiteral("Nạp tiền")}};
    // A customer without a card gives an empty object here, and so an empty cardName.
    const QJsonObject card = stored.value(u"cardInformation").toObject();
    return QJsonObject{
        {"id", id},
        {"customerId", customer},
        {"view", view},
        {"cardName", card.value(u"cardName").toString()},
        {"usageDate", QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))},
        {"type", type},
        {"typeName", names.value(type)},
        {"billCode", QString()},
        {"amount", amount},
        {"point", point},
        {"description", description}};
}

} // namespace

// Top-up and addition raise both balances by what was sent (a hidden field sends 0); a
// subtraction or an exchange of more points than the customer holds is refused, nothing changed.
Answer customer_calls::savePoint(SampleServer& server, const Call& call) {
    // The checks come first and the changes after them, all on copies of the two fixture arrays.
    // The actions are 0 top-up, 1 addition, 2 subtraction and 3 exchange.
    const QJsonObject& b = call.body;
    // The default of -1 makes a missing or non-numeric type fail the range check; a plain 0 would
    // pass as a top-up.
    const int type = b.value(u"type").toInt(-1);
    const double amount = b.value(u"amount").toDouble();
    const qint64 point = b.value(u"point").toInteger();
    if (type < 0 || type > 3)
        return SampleServer::failure(400, QStringLiteral("Loại thao tác không hợp lệ"));
    // Negative values would reverse an action: subtracting -10 points would add 10 and still pass
    // the balance check.
    if (point < 0 || amount < 0)
        return SampleServer::failure(400, QStringLiteral("Số điểm hoặc số tiền không hợp lệ"));
    QList<qint64> ids;
    for (const QJsonValue& v : b.value(u"customerIds").toArray())
        ids.append(v.toInteger());
    QJsonObject& fixture = server.fixture(kCustomerFile);
    QJsonArray rows = fixture.value(u"customers").toArray();
    // Holds positions in rows, which stay valid because rows are later replaced in place, never
    // inserted or removed. Looping over the rows also means that an id sent twice is changed once.
    QList<qsizetype> found;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        if (ids.contains(row.value(u"id").toInteger()) &&
            row.value(u"comId").toInteger() == customerCompanyOf(call))
            found.append(i);
    }
    // Unknown ids or those of another company are passed over in silence; the call is refused only
    // when none is left.
    if (found.isEmpty())
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy khách hàng"));
    // Every customer must hold the points before any changes.
    if (type == 2 || type == 3)
        for (qsizetype i : found)
            if (rows.at(i).toObject().value(u"pointBalance").toInteger() < point)
                return SampleServer::failure(400, QStringLiteral("Số điểm vượt quá số điểm hiện có"));
    QJsonObject& history = server.fixture(kCardHistory);
    QJsonArray entries = history.value(u"history").toArray();
    // Starts at the largest id in use, so ++nextId gives the first new entry the one after it.
    qint64 nextId = 0;
    for (const QJsonValue& v : entries)
        nextId = qMax(nextId, v.toObject().value(u"id").toInteger());
    const QString note = b.value(u"description").toString();
    // Ends up as the last changed customer in stored order; with several customers the reply shows
    // only that one.
    QJsonObject changed;
    for (qsizetype i : found) {
        QJsonObject row = rows.at(i).toObject();
        const qint64 id = row.value(u"id").toInteger();
        qint64 points = row.value(u"pointBalance").toInteger();
        double money = row.value(u"moneyBalance").toDouble();
        // Filled in order of id and then prepended one by one, so the entry with the highest id
        // ends up first.
        QJsonArray added;
        // Each value above zero gets its own entry: 50 points and 100000 in money write one for
        // the points view and one for the money view. When both are 0, no entry is written.
        if (type == 0 || type == 1) {
            points += point;
            money += amount;
            if (point > 0)
                added.append(historyRow(++nextId, id, 1, row, 1, 0.0, double(point), note));
            if (amount > 0)
                added.append(historyRow(++nextId, id, 2, row, 5, amount, 0.0, note));
        } else if (type == 2) {
            // A subtraction takes points alone; an amount sent with it is ignored.
            points -= point;
            added.append(historyRow(++nextId, id, 1, row, 2, 0.0, double(point), note));
        } else {
            // The money gained is the amount sent, not worked out from the points: a customer with
            // 120 points exchanging 100 for 50000 keeps 20 points and gains 50000. The exchange is
            // entered twice so that it shows in both views.
            points -= point;
            money += amount;
            added.append(historyRow(++nextId, id, 1, row, 3, amount, double(point), note));
            added.append(historyRow(++nextId, id, 2, row, 3, amount, double(point), note));
        }
        row.insert(u"pointBalance", points);
        row.insert(u"moneyBalance", money);
        // The card repeats the balances, so both are kept equal here. A customer without a card
        // does not get one.
        if (row.value(u"cardInformation").isObject()) {
            QJsonObject card = row.value(u"cardInformation").toObject();
            card.insert(u"point", points);
            card.insert(u"amount", money);
            row.insert(u"cardInformation", card);
        }
        rows.replace(i, row);
        changed = row;
        // The newest first, as the history lists them.
        for (const QJsonValue& entry : added)
            entries.prepend(entry);
    }
    // Balances and history are stored together after the loop, so a call leaves either both or
    // neither changed.
    fixture.insert(u"customers", rows);
    history.insert(u"history", entries);
    Answer answer = SampleServer::ok(changed);
    // The shop's server names what changed: a top-up the money, the other actions the points.
    answer.body.insert(u"reason", type == 0 ? QStringLiteral("Nạp tiền thành công")
                                            : QStringLiteral("Cập nhật điểm thành công"));
    return answer;
}

// The rows of one customer and one view, newest first, by "page" from 0 and "size" (10 without one).
Answer customer_calls::cardHistory(SampleServer& server, const Call& call) {
    const qint64 customer = call.query.queryItemValue(QStringLiteral("customerId")).toLongLong();
    const QString typeText = call.query.queryItemValue(QStringLiteral("type"));
    // The query's "type" selects the view, not the entry's own type. An empty or unreadable value
    // gives 0, which lists both views.
    const int view = typeText.isEmpty() ? 0 : typeText.toInt();
    QJsonArray rows;
    for (const QJsonValue& v : server.fixture(kCardHistory).value(u"history").toArray()) {
        const QJsonObject row = v.toObject();
        if (row.value(u"customerId").toInteger() != customer)
            continue;
        if (view != 0 && row.value(u"view").toInt() != view)
            continue;
        rows.append(row);
    }
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    // Unlike the customer list, a missing or non-positive size does not mean all rows.
    int size = call.query.queryItemValue(QStringLiteral("size")).toInt();
    if (size <= 0)
        size = 10;
    QJsonArray out;
    for (qsizetype i = qsizetype(page) * size; i < rows.size() && out.size() < size; ++i)
        out.append(rows.at(i));
    // The count is that of the filtered rows before paging: 23 entries at the default size give 3
    // rows on page 2 and count 23.
    return customerRowsAnswer(out, rows.size());
}

} // namespace sample
