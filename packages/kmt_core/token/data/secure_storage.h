#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>
#include <stdexcept>

namespace kmt {

// The platform's key store failed (no key store service, access refused, ...).
class SecureStorageError : public std::runtime_error {
public:
    explicit SecureStorageError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// The secure key store: credentials, the bearer token and the e-invoice password, kept by the
// platform (Secret Service on Linux, Keychain on Apple platforms, Credential Manager on Windows),
// never in the box store. Requests are served one at a time in the order they were made, so a
// read that follows a write sees that write.
class SecureStorage : public QObject {
    Q_OBJECT
public:
    // The keys of the login.
    static constexpr auto keyLoginUserName = "key_login_user_name";
    static constexpr auto keyLoginPassword = "key_login_password";
    static constexpr auto keyToken = "key_token";
    // The e-invoice account password of the current company.
    static constexpr auto keyInvoicePassword = "key_bilvanto_invoice_pass";

    // `service` names this program's items in the key store.
    explicit SecureStorage(QString service, QObject* parent = nullptr);

    const QString& service() const { return m_service; }

    // The stored text, or none when the key holds nothing. Throws SecureStorageError.
    QCoro::Task<std::optional<QString>> readData(QString key);
    // Throws SecureStorageError.
    QCoro::Task<> saveData(QString key, QString value);
    // Removing an absent key succeeds. Throws SecureStorageError.
    QCoro::Task<> deleteData(QString key);

Q_SIGNALS:
    void turnEnded();

private:
    enum class Op { Read, Write, Delete };
    QCoro::Task<std::optional<QString>> run(Op op, QString key, QString value);

    QString m_service;
    quint64 m_nextTicket = 0;
    quint64 m_serving = 0;
};

} // namespace kmt
