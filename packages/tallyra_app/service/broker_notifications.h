#pragma once

#include "kmt_core/wiring/startup_steps.h"
#include "tallyra_app/service/broker_client.h"
#include "tallyra_app/service/mqtt_response.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace kmt {
class AppBox;
class AppInfor;
} // namespace kmt

namespace tallyra {

class LocalNotifier;

// The broker subscription of the logged-in company: its order and kitchen events become local
// notifications. The main page subscribes at each of its creations (once per login); logout and a
// change of company unsubscribe and disconnect, so a device never shows another company's events.
// While subscribed, a lost connection is re-established with a growing pause and the topics are
// subscribed again.
//
// The client identifier is made once per installation and kept in the application box: the
// broker drops a connection when another one arrives with the same identifier, so a shared one
// would let two devices knock each other off.
class BrokerNotifications : public QObject, public kmt::BrokerSubscription {
    Q_OBJECT
public:
    static constexpr auto clientIdKey = "key_broker_client_id";
    static constexpr int subscribeQos = 2;

    BrokerNotifications(BrokerSettings settings, kmt::AppInfor* appInfor, kmt::AppBox* appBox,
                        LocalNotifier* notifier, QObject* parent = nullptr);
    ~BrokerNotifications() override;

    // Subscribes to the topics of the company of `AppInfor::lastCompany`; a failure is logged.
    QCoro::Task<> setupSocket() override;
    // Unsubscribes and disconnects; a failure is logged.
    QCoro::Task<> closeSocket() override;

    // The order and kitchen topics of a company: MD5 of "<id>/order" and "<id>/kitchen".
    static QStringList topicsFor(qint64 companyId);
    // Shows one message: a desktop notification titled with its whole reason (the desktop wraps or
    // cuts it as it draws it). A message without a reason shows with an empty title.
    void showNoti(const MqttResponse& response);

    // The installation's client identifier (made and stored at the first call).
    QCoro::Task<QString> clientId();
    // The topics subscribed while logged in; empty after closeSocket.
    QStringList topics() const { return m_topics; }
    bool isConnected() const { return m_client && m_client->isConnected(); }

Q_SIGNALS:
    // The topics are in place (after setupSocket).
    void subscribed();

private:
    void onMessage(const QString& topic, const QByteArray& payload);
    void onConnectionLost(const QString& cause);
    // Connects and subscribes to m_topics; throws BrokerError.
    QCoro::Task<> connectAndSubscribe();

    BrokerSettings m_settings;
    kmt::AppInfor* m_appInfor;
    kmt::AppBox* m_appBox;
    LocalNotifier* m_notifier;
    std::unique_ptr<BrokerClient> m_client;
    QStringList m_topics;
    // Each setupSocket/closeSocket starts a new session; a set-up of an older one stops.
    quint64 m_session = 0;
};

} // namespace tallyra
