#pragma once

// What the broker tests share: a device (its own store, login state, notifier and subscription),
// the broker's event payloads and the topic digests. Included by tst_broker.cpp and
// tst_broker_connection.cpp.

#include "support/app_fixture.h"
#include "support/mosquitto_fixture.h"
#include "tallyra_app/service/broker_notifications.h"
#include "tallyra_app/service/notification.h"

#include <QCryptographicHash>

namespace broker_test {

class RecordingNotifier : public tallyra::LocalNotifier {
public:
    QCoro::Task<> initLocal() override { co_return; }
    bool isReady() const override { return true; }
    void show(const QString& title, const QString& body) override { shown.append({title, body}); }
    QList<QPair<QString, QString>> shown;
    QStringList titles() const {
        QStringList out;
        for (const auto& [title, body] : shown)
            out.append(title);
        return out;
    }
};

inline QString md5(const QByteArray& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

inline QByteArray brokerEvent(const QString& reason, qint64 refId = 7) {
    return QStringLiteral(R"({"action":"CREATE","reason":"%1","data":{"refId":%2}})")
        .arg(reason)
        .arg(refId)
        .toUtf8();
}

// Whether a connection attempt failed, and why.
inline QCoro::Task<QString> connectError(tallyra::BrokerClient& client) {
    try {
        co_await client.connectBroker();
    } catch (const tallyra::BrokerError& e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}

// One device: its own store and login state, its notifier and its subscription.
struct Device {
    explicit Device(const tallyra::BrokerSettings& settings, qint64 companyId = 1638)
        : broker(settings, &app.appInfor, &app.appBox, &notifier) {
        app.appInfor.lastCompany.id = companyId;
    }
    kmt::test::AppFixture app;
    RecordingNotifier notifier;
    tallyra::BrokerNotifications broker;
};

// The settings for the test broker: short time-outs, one attempt.
inline tallyra::BrokerSettings settingsFor(const kmt::test::MosquittoFixture& broker) {
    tallyra::BrokerSettings s;
    s.host = broker.host();
    s.port = broker.wssPort();
    s.caFile = broker.caFile();
    s.connectTimeoutSec = 3;
    s.connectAttempts = 1;
    return s;
}

} // namespace broker_test
