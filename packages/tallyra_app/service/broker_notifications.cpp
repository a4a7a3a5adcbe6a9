/*
 * Turns the broker's order and kitchen events for the current company into local notifications.
 * setupSocket ends an earlier subscription, settles the company and the client identifier, then
 * connects and subscribes; after that each arriving payload is parsed and handed to the notifier.
 * Set-up and close are coroutines that can overlap, so both raise one session number, and a set-up
 * compares it after its waits to learn whether a newer call took over. Failures of the broker
 * calls end here as log lines and do not reach the caller.
 */
#include "tallyra_app/service/broker_notifications.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_shared_dep/utils/formatter/formatter.h"
#include "tallyra_app/service/notification.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QUuid>

Q_LOGGING_CATEGORY(lcBrokerSubscription, "tallyra.broker.subscription")

namespace tallyra {

// Two kinds of bad payload give the same empty result: text that is not a JSON object (`[1]`
// parses, but is an array) and an object whose fields the model reader rejects by throwing
// JsonError.
std::optional<MqttResponse> MqttResponse::fromPayload(const QByteArray& payload) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    try {
        return fromJson(document.object());
    } catch (const kmt::JsonError&) {
        return std::nullopt;
    }
}

BrokerNotifications::BrokerNotifications(BrokerSettings settings, kmt::AppInfor* appInfor,
                                         kmt::AppBox* appBox, LocalNotifier* notifier, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_appInfor(appInfor), m_appBox(appBox),
      m_notifier(notifier) {}

BrokerNotifications::~BrokerNotifications() = default;

// Company 42 gives the MD5 of "42/order" first and of "42/kitchen" second. A publisher must hash
// exactly the same text for its messages to arrive here.
QStringList BrokerNotifications::topicsFor(qint64 companyId) {
    const QString id = QString::number(companyId);
    return {kmt::formatter::converMd5(QStringLiteral("%1/order").arg(id)),
            kmt::formatter::converMd5(QStringLiteral("%1/kitchen").arg(id))};
}

QCoro::Task<QString> BrokerNotifications::clientId() {
    const QString stored = m_appBox->get(QString::fromLatin1(clientIdKey)).toString();
    if (!stored.isEmpty())
        co_return stored;
    // MQTT 3.1 takes identifiers of at most 23 characters: "tallyra-" and 15 random hex digits.
    const QString made = QStringLiteral("tallyra-") + QUuid::createUuid().toString(QUuid::Id128).left(15);
    // The new identifier is handed out only after put has completed; if put throws, the caller
    // gets none.
    co_await m_appBox->put(QString::fromLatin1(clientIdKey), made);
    co_return made;
}

QCoro::Task<> BrokerNotifications::setupSocket() {
    // The object can be deleted while the coroutine is suspended, so members are touched after a
    // wait only once this pointer has been checked.
    QPointer<BrokerNotifications> self(this);
    try {
        // A subscription of an earlier login (or another company) ends first.
        if (!m_topics.isEmpty() || isConnected()) {
            co_await closeSocket();
            if (!self)
                co_return;
        }
        const quint64 session = ++m_session;
        if (m_settings.host.isEmpty()) {
            qCInfo(lcBrokerSubscription) << "no broker configured: notifications are off";
            co_return;
        }
        const std::optional<qint64> companyId = m_appInfor->lastCompany.id;
        if (!companyId) {
            qCWarning(lcBrokerSubscription) << "Error: no current company to subscribe for";
            co_return;
        }
        const QString id = co_await clientId();
        if (!self || session != m_session)
            co_return;
        // The client is reused while the identifier is the same, so its signals are connected once
        // per client. Connecting them at each set-up would show one message several times.
        if (!m_client || m_client->clientId() != id) {
            m_client = std::make_unique<BrokerClient>(m_settings, id);
            connect(m_client.get(), &BrokerClient::messageReceived, this, &BrokerNotifications::onMessage);
            connect(m_client.get(), &BrokerClient::connectionLost, this,
                    &BrokerNotifications::onConnectionLost);
        }
        // Filled before the connection exists: connectAndSubscribe reads it after its wait, and a
        // later set-up sees from it that there is something to close.
        m_topics = topicsFor(*companyId);
        co_await connectAndSubscribe();
    } catch (const std::exception& e) {
        // Logged only and not tried again: the main page works without notifications until the
        // next login sets the subscription up anew.
        qCWarning(lcBrokerSubscription).noquote() << "Error:" << e.what();
    }
}

// Works under the session its caller has just started and does not raise the number itself. The
// session check also covers the raw client pointer, because the client is replaced only in a
// set-up, and that raises the number first.
QCoro::Task<> BrokerNotifications::connectAndSubscribe() {
    QPointer<BrokerNotifications> self(this);
    const quint64 session = m_session;
    BrokerClient* client = m_client.get();
    co_await client->connectBroker();
    if (!self || session != m_session || m_topics.isEmpty())
        co_return;
    co_await client->subscribe(m_topics, subscribeQos);
    if (!self || session != m_session)
        co_return;
    Q_EMIT subscribed();
}

QCoro::Task<> BrokerNotifications::closeSocket() {
    QPointer<BrokerNotifications> self(this);
    ++m_session;
    // Emptied before the first wait, so topics() is empty at once and a second close has nothing
    // left to unsubscribe.
    const QStringList topics = std::exchange(m_topics, {});
    // Without a connection there is nothing to tell the broker, but the number raised above
    // already stops a set-up that is still waiting.
    if (!m_client || !m_client->isConnected())
        co_return;
    BrokerClient* client = m_client.get();
    // Unsubscribing has its own try block, so a failure there is logged and the disconnect below
    // still runs.
    try {
        if (!topics.isEmpty())
            co_await client->unsubscribe(topics);
    } catch (const std::exception& e) {
        qCWarning(lcBrokerSubscription).noquote() << "Error:" << e.what();
    }
    if (!self || !m_client)
        co_return;
    try {
        co_await client->disconnectBroker();
    } catch (const std::exception& e) {
        qCWarning(lcBrokerSubscription).noquote() << "Error:" << e.what();
    }
}

void BrokerNotifications::onMessage(const QString&, const QByteArray& payload) {
    // Order and kitchen events are shown alike.
    const std::optional<MqttResponse> response = MqttResponse::fromPayload(payload);
    if (!response) {
        qCInfo(lcBrokerSubscription) << "a broker message that is no event was dropped";
        return;
    }
    showNoti(*response);
}

// A message without a reason still tells that something happened: it shows with an empty text.
void BrokerNotifications::showNoti(const MqttResponse& response) {
    if (!m_notifier)
        return;
    m_notifier->show(response.reason, QString());
}

// A lost connection stays lost for the rest of the login: the next login connects again.
void BrokerNotifications::onConnectionLost(const QString& cause) {
    // m_topics stays filled here, so the next set-up still goes through closeSocket, which empties
    // it and, with no connection left, returns without calling the broker.
    qCInfo(lcBrokerSubscription).noquote() << "connection to the broker lost:" << cause;
}

} // namespace tallyra

#include "moc_broker_notifications.cpp"
