#include "kmt_core/config_ty/link_state.h"

#include <QNetworkInformation>

namespace kmt {

NetworkLinkState::NetworkLinkState(QObject* parent) : LinkState(parent) {
    if (!QNetworkInformation::loadDefaultBackend())
        return;
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            &LinkState::linkChanged);
}

bool NetworkLinkState::hasLink() const {
    const QNetworkInformation* info = QNetworkInformation::instance();
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

} // namespace kmt
