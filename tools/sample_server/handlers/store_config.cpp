// The store's configuration and its owner's details, read after signing in; the invoice settings
// are written back.

#include "sample_server/sample_server.h"

#include <QJsonDocument>

namespace sample {

namespace {

// The index of a company's row in `rows` (matched on "comId"), or -1.
qsizetype rowOfCompany(const QJsonArray& rows, const QString& id) {
    bool ok = false;
    const qint64 comId = id.toLongLong(&ok);
    for (qsizetype i = 0; ok && i < rows.size(); ++i)
        if (rows.at(i).toObject().value(u"comId").toInteger() == comId)
            return i;
    return -1;
}

Answer rowOf(SampleServer& server, const QString& file, const QString& list, const QString& id) {
    const QJsonArray rows = server.fixture(file).value(list).toArray();
    const qsizetype row = rowOfCompany(rows, id);
    if (row < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy cửa hàng"));
    return SampleServer::ok(rows.at(row));
}

// The company's display configuration lives once, in display_configs.json: the store
// configuration carries that same list, so both calls always agree.
qsizetype displayRowOf(const QJsonArray& rows, qint64 companyId) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).toObject().value(u"companyId").toInteger() == companyId)
            return i;
    return -1;
}

Answer companyConfigs(SampleServer& server, const Call& call) {
    Answer answer = rowOf(server, QStringLiteral("store_configs.json"), QStringLiteral("configs"), call.tail);
    QJsonObject data = answer.body.value(u"data").toObject();
    if (data.isEmpty())
        return answer;
    const QJsonArray displays =
        server.fixture(QStringLiteral("display_configs.json")).value(u"configs").toArray();
    const qsizetype display = displayRowOf(displays, data.value(u"comId").toInteger());
    if (display >= 0) {
        data.insert(u"displayConfig", displays.at(display).toObject().value(u"value"));
        answer.body.insert(u"data", data);
    }
    return answer;
}

// A display configuration written with the store configuration replaces the company's one.
void writeDisplayConfig(SampleServer& server, qint64 companyId, const QJsonValue& value) {
    if (!value.isString() || !QJsonDocument::fromJson(value.toString().toUtf8()).isArray())
        return;
    QJsonObject& file = server.fixture(QStringLiteral("display_configs.json"));
    QJsonArray rows = file.value(u"configs").toArray();
    const qsizetype row = displayRowOf(rows, companyId);
    if (row < 0)
        return;
    QJsonObject stored = rows.at(row).toObject();
    stored.insert(u"value", value);
    rows.replace(row, stored);
    file.insert(u"configs", rows);
}

Answer ownerInfo(SampleServer& server, const Call& call) {
    return rowOf(server, QStringLiteral("owner_infos.json"), QStringLiteral("owners"), call.tail);
}

Answer updateInvoiceConfig(SampleServer& server, const Call& call) {
    QJsonObject& file = server.fixture(QStringLiteral("store_configs.json"));
    QJsonArray rows = file.value(u"configs").toArray();
    const qsizetype row = rowOfCompany(rows, QString::number(call.body.value(u"comId").toInteger()));
    if (row < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy cửa hàng"));
    // Known keys only, each of its stored kind, so the stored configuration keeps its shape.
    QJsonObject stored = rows.at(row).toObject();
    if (auto refused = SampleServer::writeKnownKeys(stored, call.body, {QStringLiteral("comId")}))
        return *refused;
    rows.replace(row, stored);
    file.insert(u"configs", rows);
    writeDisplayConfig(server, call.body.value(u"comId").toInteger(), call.body.value(u"displayConfig"));
    return SampleServer::ok(QJsonValue::Null);
}

const Feature storeConfig({
    {"GET", QStringLiteral("/api/client/page/config/get-company-configs/"), &companyConfigs, true},
    {"GET", QStringLiteral("/api/client/common/get-owner-info/"), &ownerInfo, true},
    {"PUT", QStringLiteral("/api/client/page/config/update-invoice-config"), &updateInvoiceConfig},
});

} // namespace

} // namespace sample
