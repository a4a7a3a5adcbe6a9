/*
 * Feeds the offline banner from two flags, set by hand or copied from a ConfigTY monitor.
 * componentComplete looks the monitor up in the engine's registry and follow subscribes to it.
 * Every flag change emits the one changed signal, which also refreshes the values derived from the
 * flags.
 */
#include "kmt_core/base_ui/offline_banner_state.h"

#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/wiring/qml_setup.h"

#include <QQmlEngine>

namespace kmt {

OfflineBannerState::OfflineBannerState(QObject* parent) : QObject(parent) {}

void OfflineBannerState::setIsOffline(bool offline) {
    if (m_isOffline == offline)
        return;
    m_isOffline = offline;
    Q_EMIT changed();
}

void OfflineBannerState::setShowOnline(bool show) {
    if (m_showOnline == show)
        return;
    m_showOnline = show;
    Q_EMIT changed();
}

void OfflineBannerState::follow(ConfigTY* monitor) {
    // Drops the old monitor's connections, as the lambdas below read m_monitor and not their
    // sender.
    if (m_monitor)
        disconnect(m_monitor, nullptr, this, nullptr);
    m_monitor = monitor;
    if (!monitor)
        return;
    // Both flags are copied directly, then announced by one signal, so listeners never see a
    // half-updated pair.
    m_isOffline = monitor->isOffline();
    m_showOnline = monitor->showOnline();
    connect(monitor, &ConfigTY::isOfflineChanged, this, [this] { setIsOffline(m_monitor->isOffline()); });
    connect(monitor, &ConfigTY::showOnlineChanged, this, [this] { setShowOnline(m_monitor->showOnline()); });
    Q_EMIT changed();
}

void OfflineBannerState::componentComplete() {
    // The flag is read only here, so it has to be set in the declaration.
    if (!m_followMonitor)
        return;
    // Pages built without the program's services (part tests) have no monitor: the banner stays
    // hidden unless the test sets the flags.
    const Registry* registry = registryOf(qmlEngine(this));
    if (registry && registry->isRegistered<ConfigTY>())
        follow(registry->find<ConfigTY>());
}

} // namespace kmt

#include "moc_offline_banner_state.cpp"
