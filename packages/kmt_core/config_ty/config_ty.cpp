#include "kmt_core/config_ty/config_ty.h"

#include "kmt_core/config_ty/link_state.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/feedback.h"

#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QUrl>

Q_LOGGING_CATEGORY(lcConnectivity, "kmt.connectivity")

namespace kmt {

ConnectivitySettings ConnectivitySettings::forServer(const QString& baseUrl) {
    ConnectivitySettings settings;
    const QUrl url(baseUrl);
    settings.host = url.host();
    // A production address given with its own port (a local stand-in server) is probed there.
    settings.port = quint16(url.port(80));
    return settings;
}

ConfigTY::ConfigTY(LinkState* link, Feedback* feedback, Navigator* navigator, ConnectivitySettings settings,
                   QObject* parent)
    : QObject(parent), m_link(link), m_feedback(feedback), m_navigator(navigator),
      m_settings(std::move(settings)) {
    setShowOnline(true);
    m_periodicProbe.setParent(this);
    m_onlineBanner.setParent(this);
    m_periodicProbe.setObjectName(QStringLiteral("periodicProbe"));
    m_periodicProbe.setInterval(m_settings.probeIntervalMs);
    connect(&m_periodicProbe, &QTimer::timeout, this, [this] { probeAndPublish(); });
    m_onlineBanner.setSingleShot(true);
    m_onlineBanner.setInterval(m_settings.onlineBannerMs);
    connect(&m_onlineBanner, &QTimer::timeout, this, [this] { setShowOnline(false); });
}

QCoro::Task<> ConfigTY::connectTallyra() {
    QPointer<ConfigTY> self(this);
    co_await checkConnect(m_link && m_link->hasLink());
    if (!self || m_listening)
        co_return;
    m_listening = true;
    connect(this, &ConfigTY::isOfflineChanged, this, &ConfigTY::onOfflineChanged);
    if (m_link)
        connect(m_link, &LinkState::linkChanged, this, [this] { checkConnect(m_link && m_link->hasLink()); });
}

QCoro::Task<> ConfigTY::checkConnect(bool hasLink) {
    if (!hasLink) {
        setShowOnline(false);
        setIsOffline(true);
        co_return;
    }
    // One periodic probe for the whole run, however often the link changes.
    if (!m_periodicProbe.isActive())
        m_periodicProbe.start();
    co_await probeAndPublish();
}

void ConfigTY::checkNowAfterFailure() {
    // Before the start-up has started the monitor, its first check is still to come.
    if (!m_listening || m_failureCheckRunning)
        return;
    m_failureCheckRunning = true;
    [](QPointer<ConfigTY> self) -> QCoro::Task<> {
        co_await self->checkConnect(self->m_link && self->m_link->hasLink());
        if (self)
            self->m_failureCheckRunning = false;
    }(this);
}

QCoro::Task<bool> ConfigTY::probeServer() {
    QTcpSocket socket;
    const QDeadlineTimer deadline(m_settings.probeTimeoutMs);
    socket.connectToHost(m_settings.host, m_settings.port);
    // Follows the socket's state rather than waiting for `connected` alone: a refused connection or
    // an unknown host ends the probe at once, not when the time-out runs out.
    bool connected = false;
    for (;;) {
        const QAbstractSocket::SocketState state = socket.state();
        if (state == QAbstractSocket::ConnectedState) {
            connected = true;
            break;
        }
        if (state == QAbstractSocket::UnconnectedState || deadline.hasExpired())
            break;
        auto stateChange = qCoro(&socket, &QAbstractSocket::stateChanged,
                                 std::chrono::milliseconds(deadline.remainingTime()));
        const auto changed = co_await stateChange;
        if (!changed)
            break;
    }
    socket.abort();
    co_return connected;
}

QCoro::Task<> ConfigTY::probeAndPublish() {
    QPointer<ConfigTY> self(this);
    const bool reachable = co_await probeServer();
    // Two probes may overlap (a link change during a periodic probe): the last to finish decides.
    if (self)
        publishProbe(reachable);
}

void ConfigTY::publishProbe(bool reachable) {
    qCDebug(lcConnectivity) << "server" << m_settings.host << m_settings.port
                            << (reachable ? "reachable" : "unreachable");
    if (!reachable)
        setShowOnline(false);
    setIsOffline(!reachable);
}

void ConfigTY::onOfflineChanged() {
    if (isOffline()) {
        const QString route = m_navigator ? m_navigator->currentRoute() : QString();
        // These pages show the offline banner themselves.
        if (route == route_names::splash || route == route_names::pageBuilder || route == route_names::login)
            return;
        // A dialog shown for an earlier loss is still up; one is enough.
        if (m_offlineDialogOpen || !m_feedback)
            return;
        m_offlineDialogOpen = true;
        m_feedback->showDialogOfflineMode([self = QPointer<ConfigTY>(this)] {
            if (!self)
                return;
            if (self->m_navigator)
                self->m_navigator->offAllNamed(route_names::pageBuilder);
            self->m_offlineDialogOpen = false;
        });
        return;
    }
    if (m_offlineDialogOpen) {
        m_offlineDialogOpen = false;
        if (m_feedback)
            m_feedback->dismissDialog();
    }
    setShowOnline(true);
    m_onlineBanner.start();
}

QCoro::Task<> ConfigTY::checkConnectivityFunction(std::function<QCoro::Task<>()> action,
                                                  std::function<void()> functionNoInternet) {
    if (m_link && m_link->hasLink()) {
        co_await action();
        co_return;
    }
    if (functionNoInternet)
        functionNoInternet();
}

QCoro::Task<> ConfigTY::checkConnectivity(std::function<QCoro::Task<>()> action, bool isShowNoInternet) {
    if (m_link && m_link->hasLink()) {
        co_await action();
        co_return;
    }
    if (isShowNoInternet && m_feedback)
        m_feedback->showErrorMessage(qtTrId("connectInternet_messageUseNoInternet"));
}

} // namespace kmt

#include "moc_config_ty.cpp"
