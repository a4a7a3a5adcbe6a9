#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <functional>

namespace kmt::test {

// A scripted reply: status, body and an optional delay before it is sent, or a connection
// closed with nothing sent.
struct FakeReply {
    int status = 200;
    QByteArray body;
    int delayMs = 0;
    QByteArray contentType = "application/json";
    bool dropsConnection = false;

    static FakeReply json(int status, const QJsonObject& body, int delayMs = 0);
    static FakeReply raw(int status, QByteArray body, QByteArray contentType = "text/html");
    // The connection closes once the request has come, without a byte of a reply.
    static FakeReply dropped();
};

// What the server received.
struct RecordedRequest {
    QByteArray method;
    QString path;     // decoded
    QString rawPath;  // as sent, percent-encoded: "%2F" inside a segment stays apart from "/"
    QString rawQuery; // as sent, percent-encoded
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    QJsonObject jsonBody() const;
};

// An HTTP server on 127.0.0.1 with a free port. Every request is recorded.
//
// Replies are scripted by method and path. A route's path may carry query parameters
// ("/names?keyword=an&page=0"): the route then answers only requests that have each of them with
// that value (others may be there too). Of the routes that match, the one naming the most
// parameters answers, and among those the one scripted last. Scripting the same method, path and
// parameters again replaces the route. A request no route answers gets 404 with a JSON failure
// envelope.
class FakeServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Handler = std::function<FakeReply(const RecordedRequest&)>;

    explicit FakeServer(QObject* parent = nullptr);

    quint16 port() const { return m_port; }
    QString baseUrl() const;

    // The same reply to every matching request.
    void on(const QByteArray& method, const QString& path, const FakeReply& reply);
    // A reply made for each request.
    void on(const QByteArray& method, const QString& path, Handler handler);
    // One reply per request, in order; once they are used up the route answers like an
    // unscripted path.
    void queue(const QByteArray& method, const QString& path, QList<FakeReply> replies);

    const QList<RecordedRequest>& requests() const { return m_requests; }
    // The requests that came for `path` (without its query) with `method`.
    QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& path) const;
    // Waits on the event loop until `count` requests arrived.
    bool waitForRequests(int count, int timeoutMs = 5000);

Q_SIGNALS:
    void requestReceived();

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route {
        QByteArray method;
        QString path;
        QList<QPair<QString, QString>> query;
        Handler handler;
        QList<FakeReply> queue;
        bool queued = false;
    };
    void addRoute(Route route);
    Route* match(const RecordedRequest& request);

    quint16 m_port = 0;
    QList<Route> m_routes;
    QList<RecordedRequest> m_requests;
};

} // namespace kmt::test
