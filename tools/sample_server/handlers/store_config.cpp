// The store's configuration and its owner's details, read after signing in; the invoice settings
// are written back.

#include "sample_server/sample_server.h"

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

Answer companyConfigs(SampleServer& server, const Call& call) {
    return rowOf(server, QStringLiteral("store_configs.json"), QStringLiteral("configs"), call.tail);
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
    return SampleServer::ok(QJsonValue::Null);
}

const Feature storeConfig({
    {"GET", QStringLiteral("/api/client/page/config/get-company-configs/"), &companyConfigs, true},
    {"GET", QStringLiteral("/api/client/common/get-owner-info/"), &ownerInfo, true},
    {"PUT", QStringLiteral("/api/client/page/config/update-invoice-config"), &updateInvoiceConfig},
});

} // namespace

} // namespace sample
