/*
 * Holds the current server address and translates it to and from an environment name, with every
 * later change signalled through setBaseUrl.
 */
#include "kmt_core/base_repository/env_switcher.h"

#include "kmt_core/utils/access_code.h"

namespace kmt {

// m_addresses must stay declared before m_baseUrl, which is initialised from it.
EnvSwitcher::EnvSwitcher(Addresses addresses, QObject* parent)
    : QObject(parent), m_addresses(std::move(addresses)), m_baseUrl(m_addresses.production) {}

void EnvSwitcher::setBaseUrl(const QString& url) {
    if (url.isEmpty() || url == m_baseUrl)
        return;
    m_baseUrl = url;
    Q_EMIT baseUrlChanged();
}

QString EnvSwitcher::currentEnv() const {
    // Test is checked first; an address matching neither test nor staging, such as a custom one,
    // reads as Production.
    if (m_baseUrl == m_addresses.test)
        return QStringLiteral("Test");
    if (m_baseUrl == m_addresses.staging)
        return QStringLiteral("Staging");
    return QStringLiteral("Production");
}

void EnvSwitcher::selectEnv(const QString& env) {
    if (env == QLatin1String("Test"))
        setBaseUrl(m_addresses.test);
    else if (env == QLatin1String("Staging"))
        setBaseUrl(m_addresses.staging);
    else if (env == QLatin1String("Production"))
        setBaseUrl(m_addresses.production);
}

bool EnvSwitcher::isClipboardDataValid() const {
    return access_code::clipboardHolds(access_code::envSwitcher());
}

} // namespace kmt

#include "moc_env_switcher.cpp"
