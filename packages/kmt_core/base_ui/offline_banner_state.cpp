#include "kmt_core/base_ui/offline_banner_state.h"

#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/wiring/qml_setup.h"

#include <QQmlEngine>

namespace kmt {

OfflineBannerState::OfflineBannerState(QObject* parent) : QObject(parent) {
    m_backTimer.setSingleShot(true);
    m_backTimer.setInterval(3000);
    connect(&m_backTimer, &QTimer::timeout, this, &OfflineBannerState::endBackOnline);
}

void OfflineBannerState::setIsOffline(bool offline) {
    if (m_isOffline == offline)
        return;
    m_isOffline = offline;
    if (offline) {
        m_backTimer.stop();
        m_backOnline = false;
    } else {
        m_backOnline = true;
        m_backTimer.start();
    }
    Q_EMIT changed();
}

void OfflineBannerState::setShowOnline(bool show) {
    if (m_showOnline == show)
        return;
    m_showOnline = show;
    if (!show && m_backOnline) {
        endBackOnline();
        return;
    }
    Q_EMIT changed();
}

void OfflineBannerState::setBackOnlineMs(int ms) {
    if (m_backTimer.interval() == ms)
        return;
    m_backTimer.setInterval(ms);
    Q_EMIT changed();
}

void OfflineBannerState::endBackOnline() {
    m_backTimer.stop();
    if (!m_backOnline)
        return;
    m_backOnline = false;
    Q_EMIT changed();
}

void OfflineBannerState::follow(ConfigTY* monitor) {
    if (m_monitor)
        disconnect(m_monitor, nullptr, this, nullptr);
    m_monitor = monitor;
    if (!monitor)
        return;
    // Taken as they are now: a banner built while online has nothing to announce.
    m_isOffline = monitor->isOffline();
    m_showOnline = monitor->showOnline();
    m_backOnline = false;
    m_backTimer.stop();
    connect(monitor, &ConfigTY::isOfflineChanged, this, [this] { setIsOffline(m_monitor->isOffline()); });
    connect(monitor, &ConfigTY::showOnlineChanged, this, [this] { setShowOnline(m_monitor->showOnline()); });
    Q_EMIT changed();
}

void OfflineBannerState::componentComplete() {
    if (!m_followMonitor)
        return;
    // Pages built without the program's services (part tests) have no monitor: the banner stays
    // hidden unless the test sets the flags.
    const Registry* registry = registryOf(qmlEngine(this));
    if (registry && registry->isRegistered<ConfigTY>())
        follow(registry->find<ConfigTY>());
}

} // namespace kmt
