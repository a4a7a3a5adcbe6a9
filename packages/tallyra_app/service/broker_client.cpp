/*
 * Turns Paho's callback-driven MQTT client into a QObject with coroutine operations and Qt
 * signals. Connect, subscribe, unsubscribe and disconnect go through call(), which starts the Paho
 * function with a numbered BrokerPending and waits for the callFinished signal carrying the same
 * number. Paho's threads reach the client through BrokerRelay, which queues each event to the
 * client's thread. If the library cannot be loaded or the handle cannot be created, the object
 * still exists, but m_handle stays null and call() throws. connectBroker() has to finish before
 * topics can be subscribed.
 */
#include "tallyra_app/service/broker_client.h"

#include "kmt_core/wiring/module_loader.h"
#include "tallyra_app/service/broker_module_api.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointer>

#include <chrono>
#include <mutex>

Q_LOGGING_CATEGORY(lcBroker, "tallyra.broker")

namespace tallyra {

// Paho calls back on its own threads. The relay is what they see of the client: it posts each
// event to the client's thread, and once the client is being destroyed it drops them.
struct BrokerRelay {
    std::mutex mutex;
    BrokerClient* target = nullptr;

    template <typename F>
    void post(F f) {
        // The lock is held while the event is queued, so detach() cannot return, and the client
        // cannot go away, between the test of target and invokeMethod. Qt discards queued events
        // of a destroyed receiver, which is why f may use target unchecked and hold a bare relay
        // pointer.
        const std::lock_guard lock(mutex);
        if (target)
            QMetaObject::invokeMethod(target, std::move(f), Qt::QueuedConnection);
    }
    void detach() {
        const std::lock_guard lock(mutex);
        target = nullptr;
    }
};

// Callbacks of one asynchronous Paho call, for `start` to put in its options.
struct BrokerCallbacks {
    MQTTAsync_onSuccess* onSuccess;
    MQTTAsync_onFailure* onFailure;
    void* context;
};

// The context of one asynchronous call, freed by whichever of its callbacks runs.
struct BrokerPending {
    std::shared_ptr<BrokerRelay> relay;
    quint64 id = 0;
    // A subscription's success carries the QoS the broker granted, 0x80 for a refusal.
    bool grantsQos = false;
};

namespace {

// The client library's functions; loaded with the first broker client, never null after it.
const BrokerModuleApi* paho = nullptr;

// Code 5 with the message "not authorized" gives "code 5: not authorized"; without a message it
// gives "code 5".
QString failureText(MQTTAsync_failureData* data) {
    if (!data)
        return QStringLiteral("failed");
    const QString message = data->message ? QString::fromUtf8(data->message) : QString();
    return QStringLiteral("code %1%2")
        .arg(data->code)
        .arg(message.isEmpty() ? QString() : QStringLiteral(": ") + message);
}

QString resultText(int rc) {
    const char* text = paho->strerror(rc);
    return text ? QString::fromUtf8(text) : QStringLiteral("code %1").arg(rc);
}

void onCallSuccess(void* context, MQTTAsync_successData* data) {
    // Takes back the context that call() handed to Paho, so it is freed on return.
    std::unique_ptr<BrokerPending> pending(static_cast<BrokerPending*>(context));
    // alt is a union, and its qos member means something for a subscription alone. grantsQos is
    // therefore tested before it is read.
    const bool refused = pending->grantsQos && data && data->alt.qos == 0x80;
    const quint64 id = pending->id;
    pending->relay->post([relay = pending->relay.get(), id, refused] {
        Q_EMIT relay->target->callFinished(id, !refused,
                                           refused ? QStringLiteral("refused by the broker") : QString());
    });
}

void onCallFailure(void* context, MQTTAsync_failureData* data) {
    std::unique_ptr<BrokerPending> pending(static_cast<BrokerPending*>(context));
    const quint64 id = pending->id;
    // The text is copied here because data belongs to Paho and is not valid after the callback,
    // while the lambda below runs later.
    const QString error = failureText(data);
    pending->relay->post(
        [relay = pending->relay.get(), id, error] { Q_EMIT relay->target->callFinished(id, false, error); });
}

} // namespace

BrokerClient::BrokerClient(BrokerSettings settings, QString clientId, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_clientId(std::move(clientId)),
      m_relay(std::make_shared<BrokerRelay>()) {
    m_relay->target = this;
    // The library is shared by all clients. A failed load leaves paho null, so the next client
    // tries again.
    if (!paho)
        paho = kmt::moduleApi<BrokerModuleApi>(brokerModuleName);
    if (!paho) {
        qCWarning(lcBroker)
            << "Error: cannot create the broker client: the MQTT client library is not loaded";
        return;
    }
    MQTTAsync_createOptions options = MQTTAsync_createOptions_initializer;
    options.MQTTVersion = MQTTVERSION_3_1;
    MQTTAsync handle = nullptr;
    // Without persistence, messages in flight are held in memory and do not survive the process.
    const int rc = paho->createWithOptions(&handle, m_settings.uri().toUtf8().constData(),
                                           m_clientId.toUtf8().constData(), MQTTCLIENT_PERSISTENCE_NONE,
                                           nullptr, &options);
    if (rc != MQTTASYNC_SUCCESS) {
        qCWarning(lcBroker) << "Error: cannot create the broker client:" << resultText(rc);
        return;
    }
    // Set after a successful create, so a non-null m_handle also means that paho is loaded; the
    // other methods test just the handle.
    m_handle = handle;
    // These lambdas capture nothing, so that they convert to the plain C function pointers Paho
    // takes; the relay comes in through context.
    const auto arrived = [](void* context, char* topic, int topicLength, MQTTAsync_message* message) -> int {
        auto* relay = static_cast<BrokerRelay*>(context);
        const QString name = QString::fromUtf8(topic, topicLength > 0 ? topicLength : qstrlen(topic));
        const int size = message->payloadlen;
        // An event is a few hundred bytes: a larger message is refused before it is copied.
        if (size > BrokerClient::maxPayloadBytes) {
            paho->freeMessage(&message);
            paho->free(topic);
            qCWarning(lcBroker).noquote() << "a message of" << size << "bytes on" << name
                                          << "was refused: above" << BrokerClient::maxPayloadBytes;
            // 1 tells Paho that the message is dealt with. 0 would make it deliver the message
            // again, so a refused one returns 1 too.
            return 1;
        }
        // The payload is copied before freeMessage releases the buffer it points into.
        const QByteArray payload(static_cast<const char*>(message->payload), size);
        paho->freeMessage(&message);
        paho->free(topic);
        relay->post([relay, name, payload] { Q_EMIT relay->target->messageReceived(name, payload); });
        return 1;
    };
    const auto lost = [](void* context, char* cause) {
        auto* relay = static_cast<BrokerRelay*>(context);
        const QString text = cause ? QString::fromUtf8(cause) : QString();
        relay->post([relay, text] { Q_EMIT relay->target->connectionLost(text); });
    };
    // Paho wants its callbacks set before connecting. The context is the relay and not the client,
    // so a late callback finds an object that can drop the event.
    paho->setCallbacks(m_handle, m_relay.get(), lost, arrived, nullptr);
}

BrokerClient::~BrokerClient() {
    // Comes first: from here on no Paho thread can queue anything to the half-destroyed client.
    m_relay->detach();
    if (!m_handle)
        return;
    MQTTAsync handle = m_handle;
    paho->setCallbacks(handle, nullptr, nullptr, nullptr, nullptr);
    if (paho->isConnected(handle)) {
        MQTTAsync_disconnectOptions options = MQTTAsync_disconnectOptions_initializer;
        // No wait for messages in flight, so the destructor is not held up by them.
        options.timeout = 0;
        paho->disconnect(handle, &options);
    }
    paho->destroy(&handle);
}

bool BrokerClient::isConnected() const {
    return m_handle && paho->isConnected(m_handle);
}

QCoro::Task<> BrokerClient::call(QString what, std::function<int(const BrokerCallbacks&)> start,
                                 int timeoutMs) {
    if (!m_handle)
        throw BrokerError(QStringLiteral("%1: no broker client").arg(what).toStdString());
    QPointer<BrokerClient> self(this);
    // The number tells this call's completion from those of other calls running on the same
    // client.
    const quint64 id = ++m_nextCall;
    auto* pending = new BrokerPending{m_relay, id, what == QLatin1String("subscribe")};
    // start runs before the coroutine first suspends, so callers may pass lambdas that capture
    // their locals by reference.
    const int rc = start({&onCallSuccess, &onCallFailure, pending});
    // On an immediate error no callback will run, so the context is freed here. After a successful
    // start it belongs to the callbacks, even if the wait below times out.
    if (rc != MQTTASYNC_SUCCESS) {
        delete pending;
        throw BrokerError(QStringLiteral("%1: %2").arg(what, resultText(rc)).toStdString());
    }
    // One deadline for the whole loop: completions of other calls wake it but do not extend the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw BrokerError(QStringLiteral("%1: timed out").arg(what).toStdString());
        // The completion is queued to this thread, so even if Paho finishes at once it is not
        // delivered before this wait is in place.
        const auto result = co_await qCoro(this, &BrokerClient::callFinished, left);
        // The client may have been destroyed during the wait, so this is tested before anything
        // else; what is the coroutine's own copy and still usable.
        if (!self)
            throw BrokerError(QStringLiteral("%1: the client is gone").arg(what).toStdString());
        if (!result)
            throw BrokerError(QStringLiteral("%1: timed out").arg(what).toStdString());
        const auto& [doneId, ok, error] = *result;
        // Another call's completion, or the late one of a call that had already timed out.
        if (doneId != id)
            continue;
        if (!ok)
            throw BrokerError(QStringLiteral("%1: %2").arg(what, error).toStdString());
        co_return;
    }
}

QCoro::Task<> BrokerClient::connectBroker() {
    QPointer<BrokerClient> self(this);
    // A setting of 0 or less still makes one attempt, so lastError is filled whenever the final
    // throw is reached.
    const int attempts = std::max(1, m_settings.connectAttempts);
    // Five seconds beyond Paho's own limit, so that its error normally arrives before ours: a
    // connectTimeoutSec of 10 waits 15000 ms.
    const int timeoutMs = (m_settings.connectTimeoutSec + 5) * 1000;
    QString lastError;
    // Kept outside the loop so that the trustStore pointer stays valid during every attempt.
    const QByteArray caFile = m_settings.caFile.toUtf8();
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        try {
            co_await call(
                QStringLiteral("connect"),
                [&](const BrokerCallbacks& cb) {
                    MQTTAsync_SSLOptions ssl = MQTTAsync_SSLOptions_initializer;
                    ssl.enableServerCertAuth = 1;
                    // The certificate must name the host as well as chain to a trusted root.
                    ssl.verify = 1;
                    // Null leaves the choice of trusted roots to the library's defaults.
                    ssl.trustStore = caFile.isEmpty() ? nullptr : caFile.constData();
                    MQTTAsync_willOptions will = MQTTAsync_willOptions_initializer;
                    will.topicName = "willtopic";
                    will.message = "Will message";
                    will.qos = 1;
                    MQTTAsync_connectOptions options = MQTTAsync_connectOptions_initializer_ws;
                    options.MQTTVersion = MQTTVERSION_3_1;
                    options.keepAliveInterval = m_settings.keepAliveSec;
                    // The broker keeps no subscriptions from an earlier session, so topics must be
                    // subscribed again after each connect.
                    options.cleansession = 1;
                    options.connectTimeout = m_settings.connectTimeoutSec;
                    options.will = &will;
                    options.ssl = &ssl;
                    options.onSuccess = cb.onSuccess;
                    options.onFailure = cb.onFailure;
                    options.context = cb.context;
                    return paho->connect(m_handle, &options);
                },
                timeoutMs);
            co_return;
        } catch (const BrokerError& e) {
            // With the client gone, m_settings and m_handle must not be touched by another
            // attempt.
            if (!self)
                throw;
            lastError = QString::fromUtf8(e.what());
            qCInfo(lcBroker).noquote() << "connection attempt" << attempt << "failed:" << lastError;
        }
    }
    throw BrokerError(lastError.toStdString());
}

QCoro::Task<> BrokerClient::subscribe(QStringList topics, int qos) {
    // One topic at a time: the first failure throws, leaving earlier topics subscribed and later
    // ones untried.
    for (const QString& topic : std::as_const(topics)) {
        const QByteArray name = topic.toUtf8();
        co_await call(
            QStringLiteral("subscribe"),
            [&](const BrokerCallbacks& cb) {
                MQTTAsync_responseOptions options = MQTTAsync_responseOptions_initializer;
                options.onSuccess = cb.onSuccess;
                options.onFailure = cb.onFailure;
                options.context = cb.context;
                return paho->subscribe(m_handle, name.constData(), qos, &options);
            },
            10000);
    }
}

QCoro::Task<> BrokerClient::unsubscribe(QStringList topics) {
    for (const QString& topic : std::as_const(topics)) {
        const QByteArray name = topic.toUtf8();
        co_await call(
            QStringLiteral("unsubscribe"),
            [&](const BrokerCallbacks& cb) {
                MQTTAsync_responseOptions options = MQTTAsync_responseOptions_initializer;
                options.onSuccess = cb.onSuccess;
                options.onFailure = cb.onFailure;
                options.context = cb.context;
                return paho->unsubscribe(m_handle, name.constData(), &options);
            },
            10000);
    }
}

QCoro::Task<> BrokerClient::disconnectBroker() {
    // Already disconnected, or no handle at all, counts as done rather than as an error.
    if (!isConnected())
        co_return;
    co_await call(
        QStringLiteral("disconnect"),
        [&](const BrokerCallbacks& cb) {
            MQTTAsync_disconnectOptions options = MQTTAsync_disconnectOptions_initializer;
            // Paho gets up to 2000 ms to finish messages in flight; the 5000 ms wait below leaves
            // room for its callback.
            options.timeout = 2000;
            options.onSuccess = cb.onSuccess;
            options.onFailure = cb.onFailure;
            options.context = cb.context;
            return paho->disconnect(m_handle, &options);
        },
        5000);
}

} // namespace tallyra

#include "moc_broker_client.cpp"
