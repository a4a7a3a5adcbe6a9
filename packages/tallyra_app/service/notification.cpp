/*
 * Shows notifications through the desktop's notification service over D-Bus, or writes them to the
 * log when the bus is not connected. initLocal has to run before show, because show drops
 * everything until the ready flag is set. The calls are asynchronous: a watcher receives each
 * answer later and logs an error reply.
 */
#include "tallyra_app/service/notification.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcNotifier, "tallyra.notifier")

namespace tallyra {

DesktopNotifier::DesktopNotifier(QObject* parent) : DesktopNotifier(QDBusConnection::sessionBus(), parent) {}

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus) {}

QCoro::Task<> DesktopNotifier::initLocal() {
    if (!m_bus.isConnected())
        qCInfo(lcNotifier) << "no session bus: notifications are written to the log";
    // Set even without a bus, since show then still has the log to write to.
    m_ready = true;
    co_return;
}

void DesktopNotifier::show(const QString& title, const QString& body) {
    if (!m_ready)
        return;
    if (!m_bus.isConnected()) {
        qCInfo(lcNotifier).noquote() << appName << title << body;
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                       QString::fromLatin1(service), QStringLiteral("Notify"));
    // app_name, replaces_id (0: a new notification), app_icon, summary, body, actions, hints,
    // expire_timeout (-1: the server's default). No actions: clicking it does nothing.
    call << QString::fromLatin1(appName) << uint(0) << QString() << title << body << QStringList()
         << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("tallyra")}} << int(-1);
    // The watcher is a child of the notifier, so an answer still pending when the notifier is
    // destroyed is given up with it. Otherwise the watcher deletes itself once the answer has been
    // handled.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [title](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError())
            qCInfo(lcNotifier).noquote() << "not shown:" << title << reply.error().message();
        w->deleteLater();
    });
}

} // namespace tallyra

#include "moc_notification.cpp"
