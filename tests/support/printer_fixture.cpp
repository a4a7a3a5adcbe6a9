#include "support/printer_fixture.h"

#include "support/test_time.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPainter>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>

#ifdef Q_OS_WIN
#include <winsock2.h>
using NativeSocket = SOCKET;
#else
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
using NativeSocket = int;
#endif

namespace kmt::test {

namespace {

// Hands the accepted descriptors of the raw modes to the fixture before Qt wraps them.
class FixtureServer final : public QTcpServer {
public:
    std::function<bool(qintptr)> takeRaw;

protected:
    void incomingConnection(qintptr descriptor) override {
        if (takeRaw && takeRaw(descriptor))
            return;
        QTcpServer::incomingConnection(descriptor);
    }
};

void closeNative(qintptr descriptor, bool reset) {
    if (reset) {
        // A zero linger time makes the close a reset, whatever is left unread.
        const linger abortive{1, 0};
        ::setsockopt(NativeSocket(descriptor), SOL_SOCKET, SO_LINGER,
                     reinterpret_cast<const char*>(&abortive), sizeof abortive);
    }
#ifdef Q_OS_WIN
    ::closesocket(NativeSocket(descriptor));
#else
    ::close(int(descriptor));
#endif
}

} // namespace

PrintedJob PrintedJob::decode(const QByteArray& bytes) {
    PrintedJob job;
    job.bytes = bytes;
    QList<QImage> bands;
    const auto byteAt = [&](qsizetype i) { return uchar(bytes.at(i)); };
    qsizetype i = 0;
    while (i < bytes.size()) {
        const uchar b = byteAt(i);
        if (b == 0x1B && i + 2 < bytes.size() && byteAt(i + 1) == 'a') {
            job.justification = byteAt(i + 2) - '0';
            i += 3;
        } else if (b == 0x1C && i + 1 < bytes.size() && byteAt(i + 1) == '.') {
            job.pictureMode = true;
            i += 2;
        } else if (b == 0x1D && i + 2 < bytes.size() && byteAt(i + 1) == 'v' && byteAt(i + 2) == '0') {
            if (i + 7 >= bytes.size()) {
                job.error = QStringLiteral("GS v 0 header cut short at %1").arg(i);
                break;
            }
            const int m = byteAt(i + 3);
            const int rowBytes = byteAt(i + 4) | (byteAt(i + 5) << 8);
            const int rows = byteAt(i + 6) | (byteAt(i + 7) << 8);
            i += 8;
            if (i + qsizetype(rowBytes) * rows > bytes.size()) {
                job.error = QStringLiteral("band of %1 x %2 bytes cut short").arg(rowBytes).arg(rows);
                break;
            }
            QImage band(rowBytes * 8, rows, QImage::Format_RGB32);
            band.fill(Qt::white);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < rowBytes * 8; ++x)
                    if (byteAt(i + qsizetype(y) * rowBytes + x / 8) & (0x80 >> (x % 8)))
                        band.setPixel(x, y, qRgb(0, 0, 0));
            i += qsizetype(rowBytes) * rows;
            job.densities.append(m);
            job.bandRows.append(rows);
            bands.append(band);
        } else if (b == 0x0A) {
            ++job.lineFeeds;
            ++i;
        } else if (b == 0x1D && i + 2 < bytes.size() && byteAt(i + 1) == 'V' && byteAt(i + 2) == '0') {
            job.cut = true;
            i += 3;
        } else {
            job.error = QStringLiteral("unexpected byte 0x%1 at %2").arg(b, 2, 16, QLatin1Char('0')).arg(i);
            break;
        }
    }
    if (!bands.isEmpty()) {
        int height = 0;
        for (const QImage& band : bands)
            height += band.height();
        job.image = QImage(bands.first().width(), height, QImage::Format_RGB32);
        job.image.fill(Qt::white);
        QPainter painter(&job.image);
        int top = 0;
        for (const QImage& band : bands) {
            painter.drawImage(0, top, band);
            top += band.height();
        }
    }
    return job;
}

struct PrinterFixture::Connection {
    QTcpSocket* socket = nullptr;
    qintptr raw = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    QByteArray bytes;
    bool finished = false;
};

PrinterFixture::PrinterFixture(QObject* parent) : QObject(parent) {
    auto server = std::make_unique<FixtureServer>();
    server->takeRaw = [this](qintptr descriptor) { return takeRaw(descriptor); };
    m_server = std::move(server);
    connect(m_server.get(), &QTcpServer::newConnection, this, &PrinterFixture::onNewConnection);
}

PrinterFixture::~PrinterFixture() {
    for (QTcpSocket* filler : m_fillers)
        delete filler;
    for (const auto& c : m_connections) {
        delete c->socket;
        c->notifier.reset();
        if (c->raw != -1)
            closeNative(c->raw, false);
    }
}

bool PrinterFixture::takeRaw(qintptr descriptor) {
    if (m_mode != Mode::holdOpen && m_mode != Mode::resetAfterAll)
        return false;
#ifdef Q_OS_WIN
    u_long nonBlocking = 1;
    ::ioctlsocket(NativeSocket(descriptor), FIONBIO, &nonBlocking);
#else
    ::fcntl(int(descriptor), F_SETFL, ::fcntl(int(descriptor), F_GETFL) | O_NONBLOCK);
#endif
    auto connection = std::make_shared<Connection>();
    connection->raw = descriptor;
    connection->notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    m_connections.append(connection);
    Connection* rawConnection = connection.get();
    connect(connection->notifier.get(), &QSocketNotifier::activated, this,
            [this, rawConnection] { onRawRead(rawConnection); });
    return true;
}

void PrinterFixture::onRawRead(Connection* connection) {
    char buffer[16384];
    for (;;) {
#ifdef Q_OS_WIN
        const int n = ::recv(NativeSocket(connection->raw), buffer, int(sizeof buffer), 0);
        const bool later = n < 0 && WSAGetLastError() == WSAEWOULDBLOCK;
#else
        const auto n = ::recv(int(connection->raw), buffer, sizeof buffer, 0);
        const bool later = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
#endif
        if (n > 0) {
            connection->bytes.append(buffer, qsizetype(n));
            continue;
        }
        if (later)
            return;
        // The sender's end of stream (or its reset): the job is whole.
        connection->notifier->setEnabled(false);
        finish(connection);
        if (m_mode == Mode::resetAfterAll) {
#ifdef Q_OS_LINUX
            // A printer that acknowledges what it read before it resets: the system may still
            // hold the acknowledgement of the job's end back (a delayed ACK), and the reset would
            // then leave the sender counting bytes the printer never confirmed. Asking for quick
            // acknowledgements sends the held one now. One that resets at once leaves it held.
            if (m_acknowledgesBeforeReset) {
                const int quick = 1;
                ::setsockopt(int(connection->raw), IPPROTO_TCP, TCP_QUICKACK, &quick, sizeof quick);
            }
#endif
            closeNative(connection->raw, true);
            connection->raw = -1;
        }
        return;
    }
}

bool PrinterFixture::start(quint16 port) {
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return false;
    m_port = m_server->serverPort();
    return true;
}

void PrinterFixture::setMode(Mode mode, qint64 afterBytes, Window window) {
    m_mode = mode;
    m_closeAfter = afterBytes;
    if (mode == Mode::closeAfter || mode == Mode::resetAfter || mode == Mode::stopReading) {
        // A receipt printer's window is a few kilobytes: what it never reads stays with the
        // sender, not acknowledged, as with a real printer. (A loopback listener would take
        // megabytes into its buffers and acknowledge them.) A printer with a roomy buffer takes a
        // whole ticket: a quarter of a megabyte, whatever an earlier mode set. Accepted
        // connections take the size from the listener.
        const int bytes = window == Window::small ? 4096 : 256 * 1024;
        ::setsockopt(NativeSocket(m_server->socketDescriptor()), SOL_SOCKET, SO_RCVBUF,
                     reinterpret_cast<const char*>(&bytes), sizeof bytes);
    }
    if (mode == Mode::refuse) {
        // Nothing listens on the port any more: a connect is refused at once.
        m_server->close();
    } else if (mode == Mode::neverAnswer) {
        // A full accept queue makes the kernel drop further SYNs, so a connect hangs until the
        // sender gives up, as with a printer that is switched off.
        m_server->close();
        m_server->setListenBacklogSize(0);
        m_server->listen(QHostAddress::LocalHost, m_port);
        m_server->pauseAccepting();
        for (int i = 0; i < 4; ++i) {
            auto* filler = new QTcpSocket;
            filler->connectToHost(QHostAddress::LocalHost, m_port);
            m_fillers.append(filler);
        }
        QTest::qWait(100);
    }
}

void PrinterFixture::onNewConnection() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        m_connections.append(connection);
        if (m_mode == Mode::stopReading) {
            // Take the first bytes into the socket's own buffer and no more: the sender's other
            // bytes pile up in the socket buffers.
            socket->setReadBufferSize(qMax<qint64>(1, m_closeAfter));
            continue;
        }
        if (m_mode == Mode::closeAfter || m_mode == Mode::resetAfter)
            socket->setReadBufferSize(qMax<qint64>(1, m_closeAfter));
        Connection* raw = connection.get();
        connect(socket, &QTcpSocket::readyRead, this, [this, raw] { onReadyRead(raw); });
        connect(socket, &QTcpSocket::disconnected, this, [this, raw] { finish(raw); });
        onReadyRead(raw);
    }
}

void PrinterFixture::onReadyRead(Connection* connection) {
    if (connection->finished)
        return;
    if (m_mode == Mode::closeAfter || m_mode == Mode::resetAfter) {
#ifdef TCP_QUICKACK
        // A receipt printer acknowledges what reached it at once, so a reset right after the
        // last bytes comes after their acknowledgement, as on a real printer; the system's
        // delayed acknowledgement would otherwise lose to the reset now and then. One that
        // resets at once lets it lose.
        const int quick = m_acknowledgesBeforeReset ? 1 : 0;
        ::setsockopt(int(connection->socket->socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &quick,
                     sizeof quick);
#endif
        connection->bytes += connection->socket->read(m_closeAfter - connection->bytes.size());
        if (connection->bytes.size() >= m_closeAfter) {
            if (m_mode == Mode::resetAfter) {
                // A zero linger time makes the close a reset, whatever is left unread.
                const linger reset{1, 0};
                ::setsockopt(NativeSocket(connection->socket->socketDescriptor()), SOL_SOCKET, SO_LINGER,
                             reinterpret_cast<const char*>(&reset), sizeof reset);
                connection->socket->abort();
            } else {
                connection->socket->close();
            }
            finish(connection);
        }
        return;
    }
    connection->bytes += connection->socket->readAll();
}

void PrinterFixture::finish(Connection* connection) {
    if (connection->finished)
        return;
    if (connection->socket && m_mode != Mode::closeAfter && m_mode != Mode::resetAfter &&
        connection->socket->bytesAvailable() > 0)
        connection->bytes += connection->socket->readAll();
    connection->finished = true;
    m_jobs.append(PrintedJob::decode(connection->bytes));
    const int index = int(m_jobs.size()) - 1;
    if (!m_saveDir.isEmpty() && !m_jobs.last().image.isNull()) {
        QDir().mkpath(m_saveDir);
        m_jobs.last().image.save(QDir(m_saveDir).filePath(QStringLiteral("job-%1.png").arg(index + 1)));
    }
    Q_EMIT jobFinished(index);
}

qint64 PrinterFixture::pendingBytes() const {
    qint64 total = 0;
    for (const auto& c : m_connections)
        if (!c->finished)
            total += c->bytes.size();
    return total;
}

bool PrinterFixture::waitForJobs(int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return m_jobs.size() >= count; }, widenedMs(timeoutMs));
}

} // namespace kmt::test
