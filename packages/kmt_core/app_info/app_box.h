#pragma once

#include "kmt_core/token/models/last_company.h"
#include "kmt_core/token/models/last_user.h"

#include <QCoroTask>
#include <QObject>
#include <QVariant>

namespace kmt {

class Box;
class BoxStore;
class SecureStorage;

// The application box (`app_info.BOX_APP`): the login state's untyped key-value box, with the
// secrets kept out of its file.
//
//  - "key_token" lives in the secure key store; the box keeps a copy in memory for the run, read
//    when it opens, so get("key_token") and token() answer at once. Writing or removing the key
//    writes or removes it in the key store.
//  - The e-invoice password of "key_last_company" (field 20) lives in the key store the same way;
//    a loaded record gets it back. `LastUser.jwt` is never stored; a loaded record takes the token.
//  - A file an earlier version wrote with those secrets inside is cleaned when the box opens: the
//    secrets move to the key store and the old bytes are overwritten.
class AppBox : public QObject {
    Q_OBJECT
public:
    AppBox(BoxStore* store, SecureStorage* secureStorage, QObject* parent = nullptr);

    // Opens the box in the (open) store and loads the secrets. Throws BoxError when the box
    // cannot be opened; a key store that cannot be read leaves the secrets empty (logged).
    QCoro::Task<> open(QString name);
    bool isOpen() const { return m_box != nullptr; }

    // The value under `key` (see the class comment for the secrets); invalid when absent.
    QVariant get(const QString& key) const;
    bool containsKey(const QString& key) const;
    // Throws BoxError or SecureStorageError.
    QCoro::Task<> put(QString key, QVariant value);
    QCoro::Task<> remove(QString key);

    // The bearer token of the session, empty when none is stored. Synchronous.
    QString token() const { return m_token; }
    std::optional<qint64> comId() const;
    std::optional<LastCompany> lastCompany() const;
    std::optional<LastUser> lastUser() const;

Q_SIGNALS:
    void tokenChanged();
    // A write of "key_last_company" ended; the next one in line may start.
    void lastCompanyTurnEnded();

private:
    // Writes of "key_last_company" (a save waits on the key store for its password) run one at a
    // time in the order they were asked, so the record written last is the one asked last.
    QCoro::Task<> waitLastCompanyTurn();
    void endLastCompanyTurn();
    struct LastCompanyTurn;
    QCoro::Task<> migrateSecretsOutOfFile();
    QCoro::Task<> putLastCompany(LastCompany company);
    void setToken(const QString& token);
    void requireOpen() const;

    BoxStore* m_store;
    SecureStorage* m_secure;
    Box* m_box = nullptr;
    QString m_token;
    std::optional<QString> m_invoicePassword;
    quint64 m_lastCompanyNext = 0;
    quint64 m_lastCompanyServing = 0;
};

} // namespace kmt
