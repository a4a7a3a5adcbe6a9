#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace tallyra {

// Where and how the notification broker is reached.
struct BrokerSettings {
    // The broker's host; a setting of the deployment (TALLYRA_BROKER_HOST).
    QString host;
    int port = 8883;
    // PEM file of the certificate authorities trusted for the broker; empty: the system's roots.
    QString caFile;
    // Each connection attempt waits this long for the broker's acknowledgement.
    int connectTimeoutSec = 5;
    int connectAttempts = 3;
    int keepAliveSec = 20;

    QString uri() const { return QStringLiteral("wss://%1:%2").arg(host).arg(port); }
};

struct BrokerRelay;
struct BrokerCallbacks;

class BrokerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One MQTT connection to the notification broker over a secure WebSocket, the broker's certificate
// checked (chain and host name). Paho runs the socket on its own threads; every result and
// message is handed to the thread of this object (the GUI thread) with a queued call, so the
// coroutines and signals below are used from that thread only.
class BrokerClient : public QObject {
    Q_OBJECT
public:
    // The largest message taken; a larger one is dropped with one log line and never reaches
    // messageReceived.
    static constexpr int maxPayloadBytes = 64 * 1024;

    BrokerClient(BrokerSettings settings, QString clientId, QObject* parent = nullptr);
    ~BrokerClient() override;

    const BrokerSettings& settings() const { return m_settings; }
    QString clientId() const { return m_clientId; }
    bool isConnected() const;

    // Connects with a clean session, up to `connectAttempts` times; throws BrokerError when every
    // attempt failed.
    QCoro::Task<> connectBroker();
    // Subscribes to each topic with the QoS; throws BrokerError when refused or not connected.
    QCoro::Task<> subscribe(QStringList topics, int qos);
    QCoro::Task<> unsubscribe(QStringList topics);
    // Ends the session; a client that is not connected completes at once.
    QCoro::Task<> disconnectBroker();

Q_SIGNALS:
    // Every message that arrives (up to maxPayloadBytes), one signal each.
    void messageReceived(const QString& topic, const QByteArray& payload);
    // The connection broke without disconnectBroker().
    void connectionLost(const QString& cause);
    // Internal: the result of the asynchronous call `id` reached this thread.
    void callFinished(quint64 id, bool ok, const QString& error);

private:
    // Starts one asynchronous call (putting the callbacks in its options) and waits for its
    // result, at most `timeoutMs`; throws BrokerError naming `what` when it fails.
    QCoro::Task<> call(QString what, std::function<int(const BrokerCallbacks&)> start, int timeoutMs);

    BrokerSettings m_settings;
    QString m_clientId;
    void* m_handle = nullptr;
    std::shared_ptr<BrokerRelay> m_relay;
    quint64 m_nextCall = 0;
};

} // namespace tallyra
