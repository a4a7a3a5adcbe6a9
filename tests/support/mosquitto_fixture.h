#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <sys/types.h>

namespace kmt::test {

// A real mosquitto on loopback for one test: a secure WebSocket listener (the program's transport)
// whose certificate is signed by a certificate authority made at start with openssl, and a plain
// MQTT listener for mosquitto_pub. Started by the constructor (check `isRunning()`) as a child of
// the thread that starts it, with which it ends; stopped in the destructor.
//
// mosquitto cannot be told to take a free port and say which: its ports are chosen free first,
// and another process may take one before mosquitto binds it. A start that mosquitto could not
// bind is tried again on fresh ports (a few times), so a busy machine does not fail the test.
class MosquittoFixture {
public:
    // How a free port is found; tests of the fixture give one that answers a taken port first.
    using PortChooser = std::function<quint16()>;
    // The ports mosquitto is started on at most, when it cannot bind the ones chosen.
    static constexpr int kStartAttempts = 5;

    explicit MosquittoFixture(PortChooser choosePort = {});
    ~MosquittoFixture();
    MosquittoFixture(const MosquittoFixture&) = delete;
    MosquittoFixture& operator=(const MosquittoFixture&) = delete;

    bool isRunning() const { return m_pid > 0; }
    // The broker's process, for a test that looks after it.
    qint64 processId() const { return m_pid; }
    // What went wrong while starting, for the test's failure message.
    QString error() const { return m_error; }

    QString host() const { return QStringLiteral("localhost"); }
    quint16 wssPort() const { return m_wssPort; }
    quint16 plainPort() const { return m_plainPort; }
    // The certificate authority that signed the broker's certificate (PEM file).
    QString caFile() const;
    // Another certificate authority, which signed nothing the broker shows.
    QString otherCaFile() const;

    // Publishes one message with mosquitto_pub (QoS 1); true when it was delivered to the broker.
    bool publish(const QString& topic, const QByteArray& payload) const;
    // Publishes each line as one message, back to back over one connection (mosquitto_pub -l).
    bool publishLines(const QString& topic, const QList<QByteArray>& lines) const;
    // Stops the broker (SIGTERM, waited for) and starts it again on the same ports.
    bool stop();
    bool start();
    // How many starts it took to find ports mosquitto could bind (1 when the first ones did).
    int startAttempts() const { return m_startAttempts; }

private:
    bool makeCertificates();
    bool choosePorts();
    bool writeConfig();
    // Starts mosquitto on the configured ports; false when it did not come up listening on both
    // (it could not bind one of them, or it ended).
    bool launch();
    bool waitForPort(quint16 port, int timeoutMs) const;
    QString log() const;
    // What mosquitto wrote on its standard output and error (before its log file opened).
    QString output() const;

    QTemporaryDir m_dir;
    quint16 m_wssPort = 0;
    quint16 m_plainPort = 0;
    std::unique_ptr<QProcess> m_process;
    pid_t m_pid = 0;
    QString m_error;
    PortChooser m_choosePort;
    int m_startAttempts = 0;
};

} // namespace kmt::test
