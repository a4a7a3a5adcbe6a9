#pragma once

#include <QCoroTask>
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
// desktops ask for. Until a desktop notification service is wired in, it writes what it would
// show to the log.
class DesktopNotifier final : public QObject, public LocalNotifier {
    Q_OBJECT
public:
    static constexpr auto appName = "Tallyra";
    static constexpr auto shortcutPolicy = "requireCreate";

    using QObject::QObject;
    QCoro::Task<> initLocal() override;
    bool isReady() const override { return m_ready; }
    void show(const QString& title, const QString& body) override;

private:
    bool m_ready = false;
};

} // namespace tallyra
