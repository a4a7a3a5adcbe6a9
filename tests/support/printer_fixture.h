#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace kmt::test {

// What a receipt printer made of one connection's bytes, read by the byte format alone (ESC a,
// FS ., GS v 0 bands, line feeds, GS V): the picture as the paper would show it, black on white.
struct PrintedJob {
    QByteArray bytes;
    QImage image;             // the bands one under the other; null when none came
    QList<int> densities;     // the m byte of each band
    QList<int> bandRows;      // the rows of each band
    int justification = -1;   // ESC a's argument, -1 when not sent
    bool pictureMode = false; // FS . came
    int lineFeeds = 0;        // after the picture
    bool cut = false;         // GS V 0 came
    QString error;            // bytes the format does not allow, or a truncated band

    // Decodes a whole job; a job cut short keeps what was complete and says so in `error`.
    static PrintedJob decode(const QByteArray& bytes);
};

// A network receipt printer on 127.0.0.1: it takes connections, decodes each one's bytes when the
// sender closes, and keeps the jobs. It can also misbehave the ways real printers do (with a
// printer's small receive window, so that what it never reads is never acknowledged): refuse the
// connection, never answer it, close it after some bytes (the kernel then ends the connection with
// a FIN, or with a reset when bytes are left unread), reset it after some bytes, or stop reading
// (after some bytes). Those last three can also take the job whole into a roomy network buffer
// first (`Window::holdsTheJob`), as printers with a large buffer do: every byte is then
// acknowledged before the printer reads one, and what it never reads is lost all the same.
// Two more print the whole job and then do not close as they should: `holdOpen` reads to the
// sender's end of stream and keeps the connection open (until its own idle time-out, here the
// fixture's end), `resetAfterAll` reads to the end of stream and resets the connection. A reset
// comes after the printer's acknowledgement of what it read, or before it
// (setAcknowledgesBeforeReset).
class PrinterFixture : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        print,
        refuse,
        neverAnswer,
        closeAfter,
        resetAfter,
        stopReading,
        holdOpen,
        resetAfterAll
    };
    // The receive window of closeAfter, resetAfter and stopReading: a receipt printer's few
    // kilobytes, or a buffer that takes a whole ticket (and acknowledges it) at once.
    enum class Window { small, holdsTheJob };

    explicit PrinterFixture(QObject* parent = nullptr);
    ~PrinterFixture() override;

    // Listens on `port` (0: a free one). False when the port is taken.
    bool start(quint16 port = 0);
    quint16 port() const { return m_port; }

    // `afterBytes`: how many bytes closeAfter and resetAfter take before they end the connection,
    // and stopReading before it stops (at least one).
    void setMode(Mode mode, qint64 afterBytes = 0, Window window = Window::small);
    // Whether a printer that resets (resetAfter, resetAfterAll; closeAfter, whose close with bytes
    // unread is a reset) acknowledges what it read first, as most do (the default), or resets at
    // once: its system may then still hold the acknowledgement back, and the sender is left
    // counting bytes as not taken that the printer did read.
    void setAcknowledgesBeforeReset(bool acknowledges) { m_acknowledgesBeforeReset = acknowledges; }
    // Each finished job is also written there as job-<n>.png.
    void setSaveDir(const QString& dir) { m_saveDir = dir; }

    const QList<PrintedJob>& jobs() const { return m_jobs; }
    // Bytes taken on connections that have not closed yet.
    qint64 pendingBytes() const;
    // Waits (running the event loop) until `count` jobs are done.
    bool waitForJobs(int count, int timeoutMs = 5000);

Q_SIGNALS:
    void jobFinished(int index);

private:
    struct Connection;
    void onNewConnection();
    // holdOpen and resetAfterAll read the system socket themselves: a Qt socket closes its side
    // as soon as it reads the end of stream.
    bool takeRaw(qintptr descriptor);
    void onRawRead(Connection* connection);
    void onReadyRead(Connection* connection);
    void finish(Connection* connection);

    std::unique_ptr<QTcpServer> m_server;
    QList<std::shared_ptr<Connection>> m_connections;
    // neverAnswer: connections of the fixture's own that fill the accept queue.
    QList<QTcpSocket*> m_fillers;
    QList<PrintedJob> m_jobs;
    Mode m_mode = Mode::print;
    qint64 m_closeAfter = 0;
    bool m_acknowledgesBeforeReset = true;
    quint16 m_port = 0;
    QString m_saveDir;
};

} // namespace kmt::test
