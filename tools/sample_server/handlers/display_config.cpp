// The display configuration of the signed-in user's company: read, and replaced as a whole.

#include "sample_server/sample_server.h"

#include <QJsonDocument>

namespace sample {

namespace {

// The company the call is about: "companyId" of the query, else the user's first company.
qint64 displayCompanyOf(const Call& call) {
    // A "companyId" that is present but not a number becomes 0; it does not fall back to the
    // user's first company.
    if (call.query.hasQueryItem(QStringLiteral("companyId")))
        return call.query.queryItemValue(QStringLiteral("companyId")).toLongLong();
    const QJsonArray ids = call.user.value(u"companyIds").toArray();
    // For a user without companies the 0 is refused later, since isOwnCompany has no id to compare
    // it with.
    return ids.isEmpty() ? 0 : ids.first().toInteger();
}

// A user reads and writes the configuration of its own companies only.
bool isOwnCompany(const Call& call, qint64 companyId) {
    for (const QJsonValue& id : call.user.value(u"companyIds").toArray())
        if (id.toInteger() == companyId)
            return true;
    return false;
}

// Gives the position rather than the row, so that updateDisplayConfig can put the changed row back
// in the same place; -1 means the company has no row.
qsizetype configRowOf(const QJsonArray& rows, qint64 companyId) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).toObject().value(u"companyId").toInteger() == companyId)
            return i;
    return -1;
}

// Ownership is checked before the row is looked up, so another company's id gets 403 whether or
// not it has a configuration.
Answer getDisplayConfig(SampleServer& server, const Call& call) {
    const QJsonArray rows =
        server.fixture(QStringLiteral("display_configs.json")).value(u"configs").toArray();
    const qint64 companyId = displayCompanyOf(call);
    if (!isOwnCompany(call, companyId))
        return SampleServer::failure(403, QStringLiteral("Không có quyền với cửa hàng này"));
    const qsizetype row = configRowOf(rows, companyId);
    if (row < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy cấu hình hiển thị"));
    return SampleServer::ok(rows.at(row));
}

// The company comes from the body alone, with no fallback to the query or the user's first
// company. Each check returns before the fixture is written, so a refused update changes nothing.
Answer updateDisplayConfig(SampleServer& server, const Call& call) {
    QJsonObject& file = server.fixture(QStringLiteral("display_configs.json"));
    QJsonArray rows = file.value(u"configs").toArray();
    const qint64 companyId = call.body.value(u"companyId").toInteger();
    if (!isOwnCompany(call, companyId))
        return SampleServer::failure(403, QStringLiteral("Không có quyền với cửa hàng này"));
    const qsizetype row = configRowOf(rows, companyId);
    if (row < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy cấu hình hiển thị"));
    // The entries travel as the text of a JSON list; anything else is refused.
    const QJsonDocument entries = QJsonDocument::fromJson(call.body.value(u"value").toString().toUtf8());
    // Text that does not parse gives a null document, which is no array either, so one test covers
    // both cases: "[]" passes, while "{}" and "[1," are refused.
    if (!entries.isArray())
        return SampleServer::failure(400, QStringLiteral("Dữ liệu không hợp lệ"));
    QJsonObject stored = rows.at(row).toObject();
    // The keys are written to a copy of the row, so a refusal here leaves the stored configuration
    // as it was.
    if (auto refused = SampleServer::writeKnownKeys(stored, call.body,
                                                    {QStringLiteral("id"), QStringLiteral("companyId")}))
        return *refused;
    // Two steps are needed because the array is a copy too: the row goes back into the array, then
    // the array into the fixture.
    rows.replace(row, stored);
    file.insert(u"configs", rows);
    QJsonObject body{{"status", true},
                     {"reason", QStringLiteral("Cập nhật thành công")},
                     {"message", QJsonArray{QJsonObject{{"code", QStringLiteral("SUCCESS")},
                                                        {"message", QStringLiteral("Cập nhật thành công")}}}},
                     {"data", QJsonValue::Null}};
    return {200, body};
}

const Feature displayConfig({
    {"GET", QStringLiteral("/api/client/page/config/get-display_config"), &getDisplayConfig},
    {"PUT", QStringLiteral("/api/client/page/config/update-display_config"), &updateDisplayConfig},
});

} // namespace

} // namespace sample
