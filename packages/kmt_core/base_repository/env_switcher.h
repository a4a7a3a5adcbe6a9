#pragma once

#include <QObject>
#include <QString>

namespace kmt {

// The three server addresses, configuration of the build.
struct ServerAddresses {
    QString production = QStringLiteral(TALLYRA_SERVER_PRODUCTION);
    QString staging = QStringLiteral(TALLYRA_SERVER_STAGING);
    QString test = QStringLiteral(TALLYRA_SERVER_TEST);
};

// Holds the base address every relative request path is appended to. In memory only: each start
// begins with the production address (or the one given with --server).
class EnvSwitcher : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString baseUrl READ baseUrl WRITE setBaseUrl NOTIFY baseUrlChanged)
    Q_PROPERTY(QString currentEnv READ currentEnv NOTIFY baseUrlChanged)
public:
    using Addresses = ServerAddresses;

    explicit EnvSwitcher(Addresses addresses = Addresses(), QObject* parent = nullptr);

    const QString& baseUrl() const { return m_baseUrl; }
    // An empty address is ignored: the request service relies on a complete base address.
    void setBaseUrl(const QString& url);
    const Addresses& addresses() const { return m_addresses; }

    // "Test", "Staging" or "Production".
    QString currentEnv() const;
    Q_INVOKABLE void selectEnv(const QString& env);

    // True when the clipboard holds the switcher's access code exactly; the hidden gestures ask
    // this before they show the switcher.
    Q_INVOKABLE bool isClipboardDataValid() const;

Q_SIGNALS:
    void baseUrlChanged();

private:
    Addresses m_addresses;
    QString m_baseUrl;
};

} // namespace kmt
