#include "sample_server/sample_server.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QUuid>

namespace sample {

namespace {

QJsonObject loadFixture(const QString& name) {
    QFile file(QStringLiteral(":/sample_server/data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("sample server: fixture %s missing", qPrintable(name));
    return QJsonDocument::fromJson(file.readAll()).object();
}

QByteArray methodText(QHttpServerRequest::Method m) {
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    default:
        return "OTHER";
    }
}

} // namespace

SampleServer::SampleServer(QObject* parent)
    : QAbstractHttpServer(parent), m_shop(loadFixture(QStringLiteral("shop.json"))),
      m_configs(loadFixture(QStringLiteral("store_configs.json")).value(u"configs").toArray()),
      m_owners(loadFixture(QStringLiteral("owner_infos.json")).value(u"owners").toArray()) {
    route("POST", QStringLiteral("/api/client/common/authenticate"),
          [this](const Call& c) { return authenticate(c); });
    routePrefix("GET", QStringLiteral("/api/client/page/config/get-company-configs/"),
                [this](const Call& c) { return companyConfigs(c); });
    routePrefix("GET", QStringLiteral("/api/client/common/get-owner-info/"),
                [this](const Call& c) { return ownerInfo(c); });
    route("PUT", QStringLiteral("/api/client/page/config/update-invoice-config"),
          [this](const Call& c) { return updateInvoiceConfig(c); });
}

quint16 SampleServer::start(quint16 port) {
    return listen(QHostAddress::LocalHost, port);
}

QString SampleServer::sampleUserName() const {
    return m_shop.value(u"users").toArray().first().toObject().value(u"userName").toString();
}

QString SampleServer::samplePassword() const {
    return m_shop.value(u"users").toArray().first().toObject().value(u"password").toString();
}

Answer SampleServer::ok(const QJsonValue& data) {
    return {200,
            QJsonObject{
                {"status", true}, {"reason", QJsonValue::Null}, {"message", QJsonArray{}}, {"data", data}}};
}

Answer SampleServer::failure(int status, const QString& reason) {
    return {status, QJsonObject{{"status", false}, {"reason", reason}, {"message", QJsonArray{}}}};
}

void SampleServer::route(const QByteArray& method, const QString& path, Handler handler) {
    m_exact.insert(QString::fromLatin1(method) + u' ' + path, std::move(handler));
}

void SampleServer::routePrefix(const QByteArray& method, const QString& prefix, Handler handler) {
    m_prefixes.append({QString::fromLatin1(method) + u' ' + prefix, std::move(handler)});
}

Answer SampleServer::dispatch(const Call& call) const {
    const QString key = QString::fromLatin1(call.method) + u' ' + call.path;
    if (auto it = m_exact.constFind(key); it != m_exact.constEnd())
        return (*it)(call);
    for (const auto& [prefix, handler] : m_prefixes)
        if (key.startsWith(prefix)) {
            Call withTail = call;
            withTail.tail = key.mid(prefix.size());
            return handler(withTail);
        }
    return failure(404, QStringLiteral("Không tìm thấy đường dẫn: ") + call.path);
}

bool SampleServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    Call call;
    call.method = methodText(request.method());
    call.path = request.url().path();
    call.query = request.query();
    call.body = QJsonDocument::fromJson(request.body()).object();
    call.authorization = request.value("Authorization");
    const Answer answer = dispatch(call);
    makeResponder(request, socket)
        .write(QJsonDocument(answer.body), static_cast<QHttpServerResponder::StatusCode>(answer.status));
    return true;
}

void SampleServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) {}

Answer SampleServer::authenticate(const Call& call) {
    const QString userName = call.body.value(u"username").toString();
    const QString password = call.body.value(u"password").toString();
    for (const QJsonValue& value : m_shop.value(u"users").toArray()) {
        QJsonObject user = value.toObject();
        if (user.value(u"userName").toString() != userName || user.value(u"password").toString() != password)
            continue;
        const QJsonArray companies = m_shop.value(u"companies").toArray();
        // The client sends the company id as a number, or as text when it names a company.
        const QJsonValue chosen = call.body.value(u"companyId");
        const qint64 chosenId = chosen.isString() ? chosen.toString().toLongLong() : chosen.toInteger();
        QJsonObject company = companies.first().toObject();
        for (const QJsonValue& c : companies)
            if (!chosen.isNull() && c.toObject().value(u"id").toInteger() == chosenId)
                company = c.toObject();

        const QString token = QString::fromLatin1(
            QCryptographicHash::hash(QUuid::createUuid().toByteArray(), QCryptographicHash::Sha256).toHex());
        m_tokens.insert(token, userName);

        QJsonObject data = user;
        data.remove(u"password");
        data.insert(u"id_token", token);
        data.insert(u"companyId", company.value(u"id"));
        data.insert(u"companyName", company.value(u"name"));
        data.insert(u"taxCode", company.value(u"taxCode"));
        data.insert(u"companies", companies);
        return ok(data);
    }
    // The real server answers bad credentials with 500 and this message.
    return {500, QJsonObject{{"status", false},
                             {"message", QStringLiteral("BAD_CREDENTIALS")},
                             {"reason", QStringLiteral("Tài khoản hoặc mật khẩu không đúng")}}};
}

std::optional<Answer> SampleServer::refuseWithoutToken(const Call& call) const {
    if (!userForToken(call.authorization).isEmpty())
        return std::nullopt;
    return failure(401, QStringLiteral("Phiên đăng nhập đã hết hạn"));
}

qsizetype SampleServer::rowOfCompany(const QJsonArray& rows, const QString& id) {
    bool ok = false;
    const qint64 comId = id.toLongLong(&ok);
    for (qsizetype i = 0; ok && i < rows.size(); ++i)
        if (rows.at(i).toObject().value(u"comId").toInteger() == comId)
            return i;
    return -1;
}

Answer SampleServer::companyConfigs(const Call& call) const {
    if (auto refused = refuseWithoutToken(call))
        return *refused;
    const qsizetype row = rowOfCompany(m_configs, call.tail);
    if (row < 0)
        return failure(400, QStringLiteral("Không tìm thấy cửa hàng"));
    return ok(m_configs.at(row));
}

Answer SampleServer::ownerInfo(const Call& call) const {
    if (auto refused = refuseWithoutToken(call))
        return *refused;
    const qsizetype row = rowOfCompany(m_owners, call.tail);
    if (row < 0)
        return failure(400, QStringLiteral("Không tìm thấy cửa hàng"));
    return ok(m_owners.at(row));
}

Answer SampleServer::updateInvoiceConfig(const Call& call) {
    if (auto refused = refuseWithoutToken(call))
        return *refused;
    const qsizetype row = rowOfCompany(m_configs, QString::number(call.body.value(u"comId").toInteger()));
    if (row < 0)
        return failure(400, QStringLiteral("Không tìm thấy cửa hàng"));
    // Keep the known keys only, so the stored configuration keeps its shape.
    QJsonObject stored = m_configs.at(row).toObject();
    for (auto it = call.body.begin(); it != call.body.end(); ++it)
        if (stored.contains(it.key()) && it.key() != u"comId")
            stored.insert(it.key(), it.value());
    m_configs.replace(row, stored);
    return ok(QJsonValue::Null);
}

QJsonObject SampleServer::userForToken(const QByteArray& authorization) const {
    if (!authorization.startsWith("Bearer "))
        return {};
    const QString name = m_tokens.value(QString::fromLatin1(authorization.mid(7)));
    for (const QJsonValue& value : m_shop.value(u"users").toArray())
        if (!name.isEmpty() && value.toObject().value(u"userName").toString() == name)
            return value.toObject();
    return {};
}

} // namespace sample
