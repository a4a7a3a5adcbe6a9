#include "support/fake_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

namespace kmt::test {

FakeReply FakeReply::json(int status, const QJsonObject& body, int delayMs) {
    return {status, QJsonDocument(body).toJson(QJsonDocument::Compact), delayMs, "application/json"};
}

FakeReply FakeReply::raw(int status, QByteArray body, QByteArray contentType) {
    return {status, std::move(body), 0, std::move(contentType)};
}

QByteArray RecordedRequest::header(const QByteArray& name) const {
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
    return QJsonDocument::fromJson(body).object();
}

FakeServer::FakeServer(QObject* parent) : QAbstractHttpServer(parent) {
    m_port = listen(QHostAddress::LocalHost, 0);
}

QString FakeServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void FakeServer::on(const QByteArray& method, const QString& path, const FakeReply& reply) {
    m_replies.insert(QString::fromLatin1(method) + u' ' + path, reply);
}

bool FakeServer::waitForRequests(int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return m_requests.size() >= count; }, timeoutMs);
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
    recorded.rawQuery = request.url().query(QUrl::FullyEncoded);
    recorded.query = request.query();
    recorded.headers = request.headers();
    recorded.body = request.body();
    m_requests.append(recorded);

    const QString key = QString::fromLatin1(recorded.method) + u' ' + recorded.path;
    const FakeReply reply = m_replies.value(
        key, FakeReply::json(
                 404, QJsonObject{{"status", false}, {"reason", QStringLiteral("not scripted: ") + key}}));

    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    auto send = [responder, reply] {
        responder->write(reply.body, {{"Content-Type", reply.contentType}},
                         static_cast<QHttpServerResponder::StatusCode>(reply.status));
    };
    if (reply.delayMs <= 0) {
        send();
    } else {
        QPointer<QTcpSocket> alive(socket);
        QTimer::singleShot(reply.delayMs, this, [alive, send] {
            if (alive && alive->state() == QAbstractSocket::ConnectedState)
                send();
        });
    }
    Q_EMIT requestReceived();
    return true;
}

void FakeServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) {}

} // namespace kmt::test
