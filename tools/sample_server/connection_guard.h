#pragma once

#include <QTcpServer>

class QTcpSocket;

namespace sample {

struct GuardSettings {
    // A request announcing a longer body is refused with 413 before its body is read.
    qint64 maxBodyBytes = 4 * 1024 * 1024;
    // A header block longer than this is refused with 431.
    int maxHeaderBytes = 64 * 1024;
    // A request's header block must be complete this long after its first byte (or after the
    // connection opened), else the connection is answered 408 and closed.
    int headerTimeoutMs = 10000;
};

// The listening socket in front of the sample server. It watches each connection's bytes before
// the HTTP server reads them, so a client can neither make the server hold an oversized body in
// memory nor keep a connection open by trickling its headers. Refusals carry the JSON failure
// envelope and close the connection. Bodies are taken with a Content-Length only (the client
// never streams one), so a chunked request is refused with 411.
class ConnectionGuard : public QTcpServer {
    Q_OBJECT
public:
    explicit ConnectionGuard(GuardSettings settings, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr handle) override;

private:
    class Watch;
    void inspect(QTcpSocket* socket, Watch* watch) const;
    static void refuse(QTcpSocket* socket, Watch* watch, int status, const QByteArray& statusText,
                       const QString& reason);

    GuardSettings m_settings;
};

} // namespace sample
