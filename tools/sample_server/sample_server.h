#pragma once

#include "sample_server/connection_guard.h"
#include "sample_server/feature.h"

#include <QAbstractHttpServer>
#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <optional>

namespace sample {

// The sample shop's REST server: answers the paths the client uses with the server's envelopes,
// keeps the shop in memory from the JSON fixtures in data/, and changes it as the client writes.
// A test double: no business logic beyond what the client needs to see its own writes. The
// calls are the features' routes (feature.h); the server holds what they share: fixtures, tokens,
// envelopes, and the guards of the connection (connection_guard.h).
class SampleServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    struct Settings {
        GuardSettings guard;
        // How long an issued token stays good.
        qint64 tokenLifetimeMs = 12 * 60 * 60 * 1000;
        // Milliseconds on a clock that never goes back; tests step it to expire tokens.
        std::function<qint64()> nowMs;
        // The shop's today, which fixture dates written as day offsets count from; invalid: the
        // machine's date (`--today yyyy-MM-dd` sets it).
        QDate today;
        // Whether the offline sync knows the orders' keys ("offlineKey"): stores them, answers a
        // resend by its key and names the key in each result. Off (`--no-order-keys`), it acts as
        // a server that ignores the key: it knows an order by its number alone and names no key.
        bool orderKeys = true;
        // How long the answer to a call (its method and path) waits before it is written, in
        // milliseconds; none when unset or 0. The call itself is handled at once, as a server
        // that took a write and answers late: tests act while the answer is on its way.
        std::function<int(const QString& method, const QString& path)> answerDelayMs;
        // What becomes of the answer to a call once the server has handled it (and kept what it
        // wrote): sent (none, or unset), lost with the connection closed before a byte of it, or
        // replaced by a gateway's error page. Tests lose a write's answer after the server acted.
        // NotTaken closes the connection before the call is handled: the write never reached the
        // server (a proxy on the way dropped it), and the client cannot tell it from a lost answer.
        enum class AnswerLoss { None, Dropped, BadGateway, NotTaken };
        std::function<AnswerLoss(const QString& method, const QString& path)> answerLoss;
    };

    explicit SampleServer(QObject* parent = nullptr);
    explicit SampleServer(Settings settings, QObject* parent = nullptr);

    // Listens on 127.0.0.1 (port 0 picks a free one); returns the port or 0.
    quint16 start(quint16 port = 0);

    // The sample login printed by scripts/run.
    QString sampleUserName() const;
    QString samplePassword() const;

    // Every login of the sample shop, in the fixture's order, with how many companies it works
    // for; and the password an account made by a sign-up gets.
    struct SampleLogin {
        QString userName;
        QString password;
        qsizetype companies = 0;
    };
    QList<SampleLogin> sampleLogins() const;
    QString signUpPassword() const;

    // The shop's today (Settings::today, else the machine's date).
    QDate today() const;
    const Settings& settings() const { return m_settings; }

    // The server's envelopes.
    static Answer ok(const QJsonValue& data);
    static Answer failure(int status, const QString& reason);

    // The id of a bill the server makes now, created or synced: one count for every bill, above
    // the fixtures' own, so that a later bill always has a higher id, as the product's server
    // numbers them.
    qint64 nextBillId();

    // The fixture data/<file>, loaded on first use and changed in place by the handlers.
    QJsonObject& fixture(const QString& file);
    const QJsonObject& fixture(const QString& file) const;

    // A new token for the user `userName`, good for the token lifetime, speaking for the company
    // `companyId` when the login named one (0: the user's first company).
    QString issueToken(const QString& userName, qint64 companyId = 0);
    // The user a live bearer token was issued to, or an empty map. The token's company, when it
    // has one, leads the user's "companyIds", so calls that name no company answer for it.
    QJsonObject userForToken(const QByteArray& authorization) const;

    // Copies into `stored` the written values of the keys it has (others are ignored). A value
    // whose JSON kind differs from the stored one's refuses the whole write, which changes
    // nothing; null is taken for any kind, as the client sends it for an unset field.
    static std::optional<Answer> writeKnownKeys(QJsonObject& stored, const QJsonObject& written,
                                                const QStringList& readOnly = {});

    // The parts of a multipart/form-data body as a map; none when it does not read.
    static std::optional<QJsonObject> readMultipart(const QByteArray& contentType, const QByteArray& body);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Answer dispatch(Call call);
    qint64 now() const;

    struct Issued {
        QString userName;
        qint64 expiresAtMs = 0;
        qint64 companyId = 0;
    };

    Settings m_settings;
    QHash<QString, QJsonObject> m_fixtures;
    QHash<QString, Issued> m_tokens;
};

} // namespace sample
