/*
 * Reports the device's link through QNetworkInformation: hasLink() and connectNotify() both go
 * through loadBackend(), which tries the backend once and forwards its reachability signal as
 * linkChanged.
 */
#include "kmt_core/config_ty/link_state.h"

#include <QMetaMethod>
#include <QNetworkInformation>

namespace kmt {

NetworkLinkState::NetworkLinkState(QObject* parent) : LinkState(parent) {}

void NetworkLinkState::loadBackend() const {
    if (m_backendTried)
        return;
    // Set before the attempt, so a failed load is not tried again.
    m_backendTried = true;
    if (!QNetworkInformation::loadDefaultBackend())
        return;
    // Emitting is not a change of this object's state; the signal is only forwarded.
    auto* self = const_cast<NetworkLinkState*>(this);
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, self,
            &LinkState::linkChanged);
}

void NetworkLinkState::connectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&LinkState::linkChanged))
        loadBackend();
}

bool NetworkLinkState::hasLink() const {
    loadBackend();
    const QNetworkInformation* info = QNetworkInformation::instance();
    // Only Disconnected counts as no link; Unknown, or no instance at all, gives true.
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

} // namespace kmt

#include "moc_link_state.cpp"
