#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

namespace kmt::test {

// A scripted reply: status, body and an optional delay before it is sent.
struct FakeReply {
    int status = 200;
    QByteArray body;
    int delayMs = 0;
    QByteArray contentType = "application/json";

    static FakeReply json(int status, const QJsonObject& body, int delayMs = 0);
    static FakeReply raw(int status, QByteArray body, QByteArray contentType = "text/html");
};

// What the server received.
struct RecordedRequest {
    QByteArray method;
    QString path;
    QString rawQuery; // as sent, percent-encoded
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    QJsonObject jsonBody() const;
};

// An HTTP server on 127.0.0.1 with a free port. Replies are scripted by method and path; an
// unscripted path gets 404 with a JSON failure envelope. Every request is recorded.
class FakeServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit FakeServer(QObject* parent = nullptr);

    quint16 port() const { return m_port; }
    QString baseUrl() const;

    void on(const QByteArray& method, const QString& path, const FakeReply& reply);
    const QList<RecordedRequest>& requests() const { return m_requests; }
    // Waits on the event loop until `count` requests arrived.
    bool waitForRequests(int count, int timeoutMs = 5000);

Q_SIGNALS:
    void requestReceived();

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    quint16 m_port = 0;
    QHash<QString, FakeReply> m_replies;
    QList<RecordedRequest> m_requests;
};

} // namespace kmt::test
