// The print templates of the signed-in user's companies: every row of a company, and the rows
// the template editor writes back.

#include "sample_server/sample_server.h"

namespace sample {

namespace {

const QString kPrintTemplatesFile = QStringLiteral("print_templates.json");

bool ownsPrintCompany(const Call& call, qint64 companyId) {
    for (const QJsonValue& id : call.user.value(u"companyIds").toArray())
        if (id.toInteger() == companyId)
            return true;
    return false;
}

// "/api/client/page/config/get-print-config/<companyId>?type=<type>": the company's rows of
// that type, all of them for -1 (or no type).
Answer getPrintConfig(SampleServer& server, const Call& call) {
    bool isNumber = false;
    const qint64 companyId = call.tail.toLongLong(&isNumber);
    if (!isNumber)
        return SampleServer::failure(400, QStringLiteral("Mã cửa hàng không hợp lệ"));
    if (!ownsPrintCompany(call, companyId))
        return SampleServer::failure(403, QStringLiteral("Không có quyền với cửa hàng này"));
    const int type = call.query.hasQueryItem(QStringLiteral("type"))
                         ? call.query.queryItemValue(QStringLiteral("type")).toInt()
                         : -1;
    QJsonArray rows;
    for (const QJsonValue& row : server.fixture(kPrintTemplatesFile).value(u"templates").toArray()) {
        const QJsonObject o = row.toObject();
        if (o.value(u"comId").toInteger() == companyId && (type == -1 || o.value(u"type").toInt() == type))
            rows.append(o);
    }
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", rows},
                             {"count", qint64(rows.size())}}};
}

// A row as the editor sends it: whole-number "id" and "comId", a "value" map with a text "code".
bool isRow(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    return value.isObject() && o.value(u"id").isDouble() && o.value(u"comId").isDouble() &&
           o.value(u"value").isObject() && o.value(u"value").toObject().value(u"code").isString();
}

// Replaces each row it names (by "id", within the row's company); a row the server does not hold
// is added under a new id. Nothing changes unless every row is sound and of the user's companies.
Answer updateListPrintConfig(SampleServer& server, const Call& call) {
    if (!call.bodyIsList)
        return SampleServer::failure(400, QStringLiteral("Dữ liệu không hợp lệ"));
    for (const QJsonValue& row : call.bodyList) {
        if (!isRow(row))
            return SampleServer::failure(400, QStringLiteral("Dữ liệu không hợp lệ"));
        if (!ownsPrintCompany(call, row.toObject().value(u"comId").toInteger()))
            return SampleServer::failure(403, QStringLiteral("Không có quyền với cửa hàng này"));
    }
    QJsonObject& file = server.fixture(kPrintTemplatesFile);
    QJsonArray rows = file.value(u"templates").toArray();
    qint64 nextId = file.value(u"nextId").toInteger();
    for (const QJsonValue& written : call.bodyList) {
        QJsonObject row = written.toObject();
        qsizetype at = -1;
        for (qsizetype i = 0; i < rows.size() && at < 0; ++i) {
            const QJsonObject stored = rows.at(i).toObject();
            if (stored.value(u"id").toInteger() == row.value(u"id").toInteger() &&
                stored.value(u"comId").toInteger() == row.value(u"comId").toInteger())
                at = i;
        }
        if (at >= 0) {
            rows.replace(at, row);
        } else {
            row.insert(u"id", nextId++);
            rows.append(row);
        }
    }
    file.insert(u"templates", rows);
    file.insert(u"nextId", nextId);
    return {200, QJsonObject{
                     {"status", true},
                     {"reason", QStringLiteral("Cập nhật thành công")},
                     {"message", QJsonArray{QJsonObject{{"code", QStringLiteral("SUCCESS")},
                                                        {"message", QStringLiteral("Cập nhật thành công")}}}},
                     {"data", QJsonValue::Null}}};
}

const Feature printConfig({
    {"GET", QStringLiteral("/api/client/page/config/get-print-config/"), &getPrintConfig, true},
    {"PUT", QStringLiteral("/api/client/page/config/update-list-print-config"), &updateListPrintConfig, false,
     true, true},
});

} // namespace

} // namespace sample
