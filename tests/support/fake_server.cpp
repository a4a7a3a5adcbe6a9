/*
 * Answers HTTP requests on the loopback address from scripted routes and keeps a record of what
 * came in. on() and queue() both end in addRoute(), which splits the path from its query;
 * handleRequest() records a request, asks match() for the route, and sends, delays or drops the
 * reply. The routes and the record are plain lists without a lock, so scripting, serving and
 * reading belong on one thread with a running event loop.
 */
#include "support/fake_server.h"

#include "support/test_time.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace kmt::test {

FakeReply FakeReply::json(int status, const QJsonObject& body, int delayMs) {
    return {status, QJsonDocument(body).toJson(QJsonDocument::Compact), delayMs, "application/json"};
}

FakeReply FakeReply::raw(int status, QByteArray body, QByteArray contentType) {
    return {status, std::move(body), 0, std::move(contentType)};
}

FakeReply FakeReply::dropped() {
    FakeReply reply;
    reply.dropsConnection = true;
    return reply;
}

QByteArray RecordedRequest::header(const QByteArray& name) const {
    // Gives the first header of that name, and an empty value both for a missing header and for an
    // empty one; hasHeader() tells the two apart.
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QJsonObject RecordedRequest::jsonBody() const {
    // A body that is not JSON, or whose top level is an array, gives an empty object and no error.
    return QJsonDocument::fromJson(body).object();
}

FakeServer::FakeServer(QObject* parent) : QAbstractHttpServer(parent) {
    // Port 0 lets the system pick a free port, and listen() gives back the one it picked, so
    // servers in tests that run side by side do not collide.
    m_port = listen(QHostAddress::LocalHost, 0);
}

QString FakeServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void FakeServer::on(const QByteArray& method, const QString& path, const FakeReply& reply) {
    on(method, path, [reply](const RecordedRequest&) { return reply; });
}

void FakeServer::on(const QByteArray& method, const QString& path, Handler handler) {
    Route route;
    route.method = method;
    route.path = path;
    route.handler = std::move(handler);
    addRoute(std::move(route));
}

void FakeServer::queue(const QByteArray& method, const QString& path, QList<FakeReply> replies) {
    Route route;
    route.method = method;
    route.path = path;
    route.queue = std::move(replies);
    // Marks the route as a queue even after its last reply is taken, when an empty list alone
    // would not tell it from a handler route.
    route.queued = true;
    addRoute(std::move(route));
}

void FakeServer::addRoute(Route route) {
    // "/names?page=0&keyword=an" becomes the path "/names" with the pairs (keyword, an) and (page,
    // 0). The pairs are sorted, so the same parameters written in another order replace the
    // earlier route instead of standing beside it.
    const qsizetype mark = route.path.indexOf(u'?');
    if (mark >= 0) {
        route.query = QUrlQuery(route.path.mid(mark + 1)).queryItems(QUrl::FullyDecoded);
        route.path.truncate(mark);
    }
    std::sort(route.query.begin(), route.query.end());
    m_routes.removeIf([&](const Route& r) {
        return r.method == route.method && r.path == route.path && r.query == route.query;
    });
    m_routes.append(std::move(route));
}

FakeServer::Route* FakeServer::match(const RecordedRequest& request) {
    Route* best = nullptr;
    for (Route& route : m_routes) {
        if (route.method != request.method || route.path != request.path)
            continue;
        // A parameter sent several times matches if one of its values fits: "?id=1&id=2" satisfies
        // a route that names id=2. A route without parameters passes with an empty list, so it
        // serves as the fallback for its path.
        const bool allThere = std::all_of(route.query.begin(), route.query.end(), [&](const auto& item) {
            return request.query.hasQueryItem(item.first) &&
                   request.query.allQueryItemValues(item.first, QUrl::FullyDecoded).contains(item.second);
        });
        // Later routes win ties, so a route scripted again replaces an earlier, broader one.
        if (allThere && (!best || route.query.size() >= best->query.size()))
            best = &route;
    }
    return best;
}

QList<RecordedRequest> FakeServer::requestsTo(const QByteArray& method, const QString& path) const {
    QList<RecordedRequest> out;
    for (const RecordedRequest& r : m_requests)
        if (r.method == method && r.path == path)
            out.append(r);
    return out;
}

bool FakeServer::waitForRequests(int count, int timeoutMs) {
    // Counts all requests since the server was built, not since this call, so it returns at once
    // if enough have come already.
    return QTest::qWaitFor([&] { return m_requests.size() >= count; }, widenedMs(timeoutMs));
}

namespace {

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
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    default:
        return "OTHER";
    }
}

} // namespace

bool FakeServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    RecordedRequest recorded;
    recorded.method = methodText(request.method());
    recorded.path = request.url().path();
    recorded.rawPath = request.url().path(QUrl::FullyEncoded);
    recorded.rawQuery = request.url().query(QUrl::FullyEncoded);
    recorded.query = request.query();
    recorded.headers = request.headers();
    recorded.body = request.body();
    // Recorded before a reply is chosen, so a handler that looks at requests() finds its own
    // request there, and unscripted or dropped requests are counted too.
    m_requests.append(recorded);

    const auto unscripted = [&recorded] {
        return FakeReply::json(
            404, QJsonObject{{"status", false},
                             {"reason", QStringLiteral("not scripted: %1 %2")
                                            .arg(QString::fromLatin1(recorded.method), recorded.path)}});
    };
    FakeReply reply;
    if (Route* route = match(recorded)) {
        if (!route->queued)
            reply = Handler(route->handler)(recorded); // a copy: the handler may script new routes
        else if (!route->queue.isEmpty())
            reply = route->queue.takeFirst();
        else
            reply = unscripted();
    } else {
        reply = unscripted();
    }

    if (reply.dropsConnection) {
        // Closed after this request's handling, not inside it: the server still reads from it.
        QPointer<QTcpSocket> alive(socket);
        // The zero delay runs the lambda on the next turn of the event loop. The guarded pointer
        // turns null if the socket is deleted before then.
        QTimer::singleShot(0, this, [alive] {
            if (alive)
                alive->abort();
        });
        Q_EMIT requestReceived();
        return true;
    }
    // A responder can be moved but not copied; sharing it lets the send lambda be copied into the
    // timer and keeps the responder alive until the reply goes out.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    auto send = [responder, reply] {
        responder->write(reply.body, {{"Content-Type", reply.contentType}},
                         static_cast<QHttpServerResponder::StatusCode>(reply.status));
    };
    if (reply.delayMs <= 0) {
        send();
    } else {
        QPointer<QTcpSocket> alive(socket);
        // The client may give up during the delay, so the reply is written only if the socket
        // still exists and is connected.
        QTimer::singleShot(reply.delayMs, this, [alive, send] {
            if (alive && alive->state() == QAbstractSocket::ConnectedState)
                send();
        });
    }
    // Sent once the request is handled, which for a delayed reply is before the client has its
    // answer.
    Q_EMIT requestReceived();
    return true;
}

// Required by the base class; handleRequest() returns true on each path, so no request is passed
// on to here.
void FakeServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) {}

} // namespace kmt::test
