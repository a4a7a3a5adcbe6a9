/*
 * Accepts TCP connections and follows the HTTP framing of their bytes by peeking, so the bytes
 * stay in the socket for whoever reads it next. Each connection has a Watch that carries the parse
 * state from one readyRead to the next: first a header block is gathered, then its announced body
 * is counted down, then the next header block begins. A broken limit or an expired header timer
 * leads to refuse, which answers on the socket itself and turns the Watch to discarding later
 * input.
 */
#include "sample_server/connection_guard.h"

#include "sample_server/feature.h"

#include <QJsonDocument>
#include <QTcpSocket>
#include <QTimer>

namespace sample {

// What the guard knows of one connection, kept as the socket's child.
class ConnectionGuard::Watch : public QObject {
public:
    using QObject::QObject;
    QByteArray head;     // the current request's header bytes so far
    qint64 bodyLeft = 0; // body bytes of the current request still to come
    bool refused = false;
    QTimer headerTimer;
};

namespace {

// The value of a header in a raw header block, empty when absent.
QByteArray headerValue(const QByteArray& head, const QByteArray& name) {
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

} // namespace

ConnectionGuard::ConnectionGuard(GuardSettings settings, QObject* parent)
    : QTcpServer(parent), m_settings(settings) {}

void ConnectionGuard::incomingConnection(qintptr handle) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    // As a child of the socket, the Watch is deleted with it, so the lambdas below, bound to the
    // socket, can hold plain pointers to both.
    auto* watch = new Watch(socket);
    watch->headerTimer.setSingleShot(true);
    connect(&watch->headerTimer, &QTimer::timeout, socket, [socket, watch] {
        refuse(socket, watch, 408, "Request Timeout", QStringLiteral("Yêu cầu gửi quá chậm"));
    });
    watch->headerTimer.start(m_settings.headerTimeoutMs);
    // Connected before the HTTP server takes the socket, so this sees every byte first.
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, watch] { inspect(socket, watch); });
    addPendingConnection(socket);
}

void ConnectionGuard::inspect(QTcpSocket* socket, Watch* watch) const {
    if (watch->refused) {
        socket->readAll(); // kept from the HTTP server
        return;
    }
    const QByteArray fresh = socket->peek(socket->bytesAvailable());
    qsizetype at = 0;
    while (at < fresh.size()) {
        if (watch->bodyLeft > 0) {
            const qint64 taken = std::min<qint64>(watch->bodyLeft, fresh.size() - at);
            watch->bodyLeft -= taken;
            at += taken;
            continue;
        }
        // The first block is already timed from the moment of connection. This restarts the timer
        // for a later request on the same connection, at its first byte, so an idle gap between
        // requests is not counted.
        if (watch->head.isEmpty() && !watch->headerTimer.isActive())
            watch->headerTimer.start(m_settings.headerTimeoutMs);
        const qsizetype before = watch->head.size();
        watch->head += fresh.mid(at);
        const qsizetype end = watch->head.indexOf("\r\n\r\n");
        // While the end is not found, everything gathered so far counts, so an endless header is
        // refused as soon as it passes the limit.
        if ((end < 0 ? watch->head.size() : end) > m_settings.maxHeaderBytes)
            return refuse(socket, watch, 431, "Request Header Fields Too Large",
                          QStringLiteral("Phần đầu yêu cầu quá lớn"));
        if (end < 0)
            return;
        // Only the part of the block that came in this read is skipped. If 103 bytes were held,
        // ending in "\r\n\r", and the final "\n" arrives now, end is 100 and at moves by 100 + 4 -
        // 103 = 1.
        at += end + 4 - before;
        const QByteArray head = watch->head.left(end);
        watch->head.clear();
        watch->headerTimer.stop();
        if (!headerValue(head, "Transfer-Encoding").isEmpty())
            return refuse(socket, watch, 411, "Length Required",
                          QStringLiteral("Yêu cầu thiếu độ dài nội dung"));
        bool ok = true;
        const QByteArray length = headerValue(head, "Content-Length");
        const qint64 bodyBytes = length.isEmpty() ? 0 : length.toLongLong(&ok);
        if (!ok || bodyBytes < 0)
            return refuse(socket, watch, 400, "Bad Request", QStringLiteral("Độ dài nội dung không hợp lệ"));
        if (bodyBytes > m_settings.maxBodyBytes)
            return refuse(socket, watch, 413, "Payload Too Large",
                          QStringLiteral("Nội dung yêu cầu quá lớn"));
        watch->bodyLeft = bodyBytes;
    }
}

void ConnectionGuard::refuse(QTcpSocket* socket, Watch* watch, int status, const QByteArray& statusText,
                             const QString& reason) {
    // Set first, so that bytes arriving while the socket closes are drained by inspect.
    watch->refused = true;
    watch->headerTimer.stop();
    socket->readAll();
    const QByteArray body = QJsonDocument(failureEnvelope(reason)).toJson(QJsonDocument::Compact);
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + statusText +
                  "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body);
    // Pending writes are still sent before the socket closes, so the answer is not cut off.
    socket->disconnectFromHost();
}

} // namespace sample
