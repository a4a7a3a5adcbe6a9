#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace tallyra {

// Local notifications: the phone's notification service or the desktop notifier. The broker's
// messages are shown through it.
class LocalNotifier {
public:
    virtual ~LocalNotifier() = default;
    // Prepares the service; completes when it is ready.
    virtual QCoro::Task<> initLocal() = 0;
    virtual bool isReady() const = 0;
    virtual void show(const QString& title, const QString& body) = 0;
};

// The desktop notifier, set up with the application's name and the shortcut policy the
// desktops ask for. On Linux it asks the desktop's notification service
// (org.freedesktop.Notifications on the session bus) to show each notification; it never waits
// for the answer, and a desktop without that service only logs what it could not show.
class DesktopNotifier final : public QObject, public LocalNotifier {
    Q_OBJECT
public:
    static constexpr auto appName = "Tallyra";
    static constexpr auto shortcutPolicy = "requireCreate";
    static constexpr auto service = "org.freedesktop.Notifications";
    static constexpr auto path = "/org/freedesktop/Notifications";

    explicit DesktopNotifier(QObject* parent = nullptr);
    // Talks to the service on `bus` instead of the session bus.
    explicit DesktopNotifier(const QDBusConnection& bus, QObject* parent = nullptr);
    QCoro::Task<> initLocal() override;
    bool isReady() const override { return m_ready; }
    void show(const QString& title, const QString& body) override;

private:
    QDBusConnection m_bus;
    bool m_ready = false;
};

} // namespace tallyra
