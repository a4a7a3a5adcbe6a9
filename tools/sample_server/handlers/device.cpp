// The company's devices by name: the look-up of a name's device code and the registration of a
// new name, numbered per company.

#include "sample_server/sample_server.h"

namespace sample {

namespace {

// Answers two calls over one list of rows, each tying a company's tax code and a device name to a
// device code. Both handlers check the company first and the name second, then search for the
// exact pair. The look-up only reads, while the registration appends a row to the fixture object
// the look-up searches. The Feature at the end ties each handler to its HTTP method and path.
const QString kDevicesFile = QStringLiteral("devices.json");

bool companyKnown(SampleServer& server, const QString& taxCode) {
    const QJsonArray companies = server.fixture(QStringLiteral("shop.json")).value(u"companies").toArray();
    for (const QJsonValue& company : companies)
        if (company.toObject().value(u"taxCode").toString() == taxCode)
            return true;
    return false;
}

// The registration of `name` for the company of `taxCode`, or an empty object.
QJsonObject deviceOf(SampleServer& server, const QString& taxCode, const QString& name) {
    for (const QJsonValue& row : server.fixture(kDevicesFile).value(u"devices").toArray()) {
        const QJsonObject device = row.toObject();
        // Both texts must match exactly, case and outer spaces included; the handlers trim a name
        // only to test whether it is blank.
        if (device.value(u"taxCode").toString() == taxCode && device.value(u"name").toString() == name)
            return device;
    }
    return {};
}

Answer deviceCodeByName(SampleServer& server, const Call& call) {
    const QString taxCode = call.query.queryItemValue(QStringLiteral("taxCode"), QUrl::FullyDecoded);
    const QString name = call.query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
    if (!companyKnown(server, taxCode))
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy cửa hàng"));
    if (name.trimmed().isEmpty())
        return SampleServer::failure(400, QStringLiteral("Tên thiết bị không được để trống"));
    const QJsonObject device = deviceOf(server, taxCode, name);
    // A match holds at least its non-blank name, so an empty object can only mean that no row was
    // found.
    if (!device.isEmpty())
        return SampleServer::ok(device);
    // A free name: its registration has no code yet.
    return SampleServer::ok(QJsonObject{{"taxCode", taxCode}, {"name", name}, {"deviceCode", ""}});
}

Answer registerOwnerDevice(SampleServer& server, const Call& call) {
    const QString taxCode = call.body.value(u"taxCode").toString();
    const QString name = call.body.value(u"name").toString();
    if (!companyKnown(server, taxCode))
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy cửa hàng"));
    if (name.trimmed().isEmpty())
        return SampleServer::failure(400, QStringLiteral("Tên thiết bị không được để trống"));
    if (!deviceOf(server, taxCode, name).isEmpty())
        return SampleServer::failure(400, QStringLiteral("Tên thiết bị đã được đăng ký"));
    // A reference into the fixture, while the array read from it is a copy: without the insert
    // below, the new row would be lost.
    QJsonObject& file = server.fixture(kDevicesFile);
    QJsonArray devices = file.value(u"devices").toArray();
    // Numbering runs per company: codes "3" and "7" give "8", and a company without devices starts
    // at "1". Text that is not a number counts as 0.
    qint64 highest = 0;
    for (const QJsonValue& row : devices)
        if (row.toObject().value(u"taxCode").toString() == taxCode)
            highest = qMax(highest, row.toObject().value(u"deviceCode").toString().toLongLong());
    const QJsonObject device{
        {"taxCode", taxCode}, {"name", name}, {"deviceCode", QString::number(highest + 1)}};
    devices.append(device);
    file.insert(u"devices", devices);
    return SampleServer::ok(device);
}

const Feature device({
    {"GET", QStringLiteral("/api/client/common/get-device-code/by-name"), &deviceCodeByName},
    {"POST", QStringLiteral("/api/client/common/register-owner-device"), &registerOwnerDevice},
});

} // namespace

} // namespace sample
