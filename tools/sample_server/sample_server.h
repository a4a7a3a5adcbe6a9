#pragma once

#include <QAbstractHttpServer>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <functional>
#include <optional>

namespace sample {

// One request as a handler sees it.
struct Call {
    QByteArray method;
    QString path;
    QString tail; // what follows a prefix route, e.g. the id of ".../get-company-configs/<id>"
    QUrlQuery query;
    QJsonObject body;
    QByteArray authorization;
};

struct Answer {
    int status = 200;
    QJsonObject body;
};

// The sample shop's REST server: answers the paths the client uses with the server's envelopes,
// keeps the shop in memory from the JSON fixtures, and changes it as the client writes. A test
// double: no business logic beyond what the client needs to see its own writes.
class SampleServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Handler = std::function<Answer(const Call&)>;

    explicit SampleServer(QObject* parent = nullptr);

    // Listens on 127.0.0.1 (port 0 picks a free one); returns the port or 0.
    quint16 start(quint16 port = 0);

    // The sample login printed by scripts/run.
    QString sampleUserName() const;
    QString samplePassword() const;

    static Answer ok(const QJsonValue& data);
    static Answer failure(int status, const QString& reason);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void route(const QByteArray& method, const QString& path, Handler handler);
    // Matches every path that starts with `prefix`; the rest is the call's tail.
    void routePrefix(const QByteArray& method, const QString& prefix, Handler handler);
    Answer dispatch(const Call& call) const;

    Answer authenticate(const Call& call);
    Answer companyConfigs(const Call& call) const;
    Answer ownerInfo(const Call& call) const;
    Answer updateInvoiceConfig(const Call& call);
    // The 401 answer for a call without a token this server issued, or none when it has one.
    std::optional<Answer> refuseWithoutToken(const Call& call) const;
    // The index of a company's row in `rows` (matched on "comId"), or -1.
    static qsizetype rowOfCompany(const QJsonArray& rows, const QString& id);
    // The user a bearer token was issued to, or an empty map.
    QJsonObject userForToken(const QByteArray& authorization) const;

    QJsonObject m_shop;               // data/shop.json
    QJsonArray m_configs;             // data/store_configs.json, changed by update-invoice-config
    QJsonArray m_owners;              // data/owner_infos.json
    QHash<QString, QString> m_tokens; // token -> user name
    QHash<QString, Handler> m_exact;  // "METHOD path"
    QList<QPair<QString, Handler>> m_prefixes;
};

} // namespace sample
