#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

namespace kmt::test {

// A real mosquitto on loopback for one test: a secure WebSocket listener (the program's transport)
// whose certificate is signed by a certificate authority made at start with openssl, and a plain
// MQTT listener for mosquitto_pub. Started by the constructor (check `isRunning()`), stopped by
// its process id in the destructor.
class MosquittoFixture {
public:
    MosquittoFixture();
    ~MosquittoFixture();
    MosquittoFixture(const MosquittoFixture&) = delete;
    MosquittoFixture& operator=(const MosquittoFixture&) = delete;

    bool isRunning() const { return m_pid > 0; }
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

private:
    bool makeCertificates();
    bool writeConfig();
    bool waitForPort(quint16 port, int timeoutMs) const;

    QTemporaryDir m_dir;
    quint16 m_wssPort = 0;
    quint16 m_plainPort = 0;
    pid_t m_pid = 0;
    QString m_error;
};

} // namespace kmt::test
