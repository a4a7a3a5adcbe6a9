/*
 * Puts one key-value interface over two places: the box file for ordinary values and the key store
 * for the token and the invoice password. Opening loads both secrets into memory, then moves out
 * those still in the file. Reads are synchronous and fill the secrets into the loaded records from
 * memory. Writes are coroutines that wait on the key store, and those of the company record also
 * queue for a turn. Before a successful open, reads answer empty and writes throw.
 */
#include "kmt_core/app_info/app_box.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/token/data/secure_storage.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointer>

Q_LOGGING_CATEGORY(lcAppBox, "kmt.appbox")

namespace kmt {

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

// Both pointers are kept but not owned, so the store and the key store must outlive this object.
AppBox::AppBox(BoxStore* store, SecureStorage* secureStorage, QObject* parent)
    : QObject(parent), m_store(store), m_secure(secureStorage) {}

QCoro::Task<> AppBox::open(QString name) {
    m_box = m_store->openBox(name);
    try {
        setToken((co_await m_secure->readData(key(SecureStorage::keyToken))).value_or(QString()));
        m_invoicePassword = co_await m_secure->readData(key(SecureStorage::keyInvoicePassword));
    } catch (const SecureStorageError& e) {
        // Without the key store the user logs in again; the box itself is usable.
        qCWarning(lcAppBox) << "secrets not loaded:" << e.what();
    }
    // Runs after the secrets are loaded, because the migration compares the file's copies with
    // what is already in memory.
    co_await migrateSecretsOutOfFile();
}

QCoro::Task<> AppBox::migrateSecretsOutOfFile() {
    bool rewritten = false;
    try {
        const QString tokenKey = key(app_info::keyToken);
        if (m_box->containsKey(tokenKey)) {
            const QString fileToken = m_box->get(tokenKey).toString();
            // A token already in the key store was written later than the file's.
            if (m_token.isEmpty() && !fileToken.isEmpty()) {
                co_await m_secure->saveData(key(SecureStorage::keyToken), fileToken);
                setToken(fileToken);
            }
            m_box->remove(tokenKey);
            rewritten = true;
        }

        const QString companyKey = key(app_info::keyLastCompany);
        if (auto company = m_box->getAs<LastCompany>(companyKey); company && company->bilvantoInvoicePass) {
            // A password already loaded from the key store wins; the file's copy is then simply
            // dropped by the rewrite below.
            if (!m_invoicePassword) {
                co_await m_secure->saveData(key(SecureStorage::keyInvoicePassword),
                                            *company->bilvantoInvoicePass);
                m_invoicePassword = company->bilvantoInvoicePass;
            }
            m_box->put(companyKey, QVariant::fromValue(*company)); // written without the password
            rewritten = true;
        }

        const QString userKey = key(app_info::keyLastUser);
        if (auto user = m_box->getAs<LastUser>(userKey); user && user->jwt) {
            // The separate token key was handled first, so the user record's copy is used only
            // when neither the key store nor that key gave a token.
            if (m_token.isEmpty() && !user->jwt->isEmpty()) {
                co_await m_secure->saveData(key(SecureStorage::keyToken), *user->jwt);
                setToken(*user->jwt);
            }
            m_box->put(userKey, QVariant::fromValue(*user)); // written without the token
            rewritten = true;
        }
    } catch (const SecureStorageError& e) {
        // The secret stays in the file until the key store takes it; losing it would log the user out.
        qCWarning(lcAppBox) << "secrets not moved to the key store:" << e.what();
    }
    // Placed after the catch, so a record rewritten before a later step failed is still flushed.
    if (rewritten)
        m_store->checkpoint(); // no copy of the old pages stays in the write-ahead log
}

void AppBox::setToken(const QString& token) {
    if (m_token == token)
        return;
    // Stored before the signal, so a slot that calls token() already sees the new value.
    m_token = token;
    Q_EMIT tokenChanged();
}

QVariant AppBox::get(const QString& k) const {
    if (!m_box)
        return {};
    // Answered from memory without asking the box; an empty token counts as absent, as it does in
    // containsKey().
    if (k == key(app_info::keyToken))
        return m_token.isEmpty() ? QVariant() : QVariant(m_token);
    if (k == key(app_info::keyLastCompany)) {
        const auto company = lastCompany();
        return company ? QVariant::fromValue(*company) : QVariant();
    }
    if (k == key(app_info::keyLastUser)) {
        const auto user = lastUser();
        return user ? QVariant::fromValue(*user) : QVariant();
    }
    return m_box->get(k);
}

bool AppBox::containsKey(const QString& k) const {
    if (!m_box)
        return false;
    if (k == key(app_info::keyToken))
        return !m_token.isEmpty();
    return m_box->containsKey(k);
}

QCoro::Task<> AppBox::put(QString k, QVariant value) {
    requireOpen();
    if (k == key(app_info::keyToken)) {
        const QString token = value.toString();
        // Memory changes before the key store is awaited, so token() gives the new value while the
        // save is still running.
        setToken(token);
        if (token.isEmpty())
            co_await m_secure->deleteData(k);
        else
            co_await m_secure->saveData(k, token);
        co_return;
    }
    // Only a value holding exactly a LastCompany takes the queued path; another type under this
    // key goes straight to the box.
    if (k == key(app_info::keyLastCompany) && value.metaType() == QMetaType::fromType<LastCompany>()) {
        co_await putLastCompany(value.value<LastCompany>());
        co_return;
    }
    m_box->put(k, value);
}

QCoro::Task<> AppBox::waitLastCompanyTurn() {
    // Tickets count from 0. With two writes, the first draws 0 and starts at once, the second
    // draws 1 and waits until the serving number reaches 1. The signal wakes all waiters, so each
    // checks its number again.
    const quint64 ticket = m_lastCompanyNext++;
    while (m_lastCompanyServing != ticket)
        co_await qCoro(this, &AppBox::lastCompanyTurnEnded);
}

// Queued, so the next write starts from the event loop, not from inside this one's unwinding.
void AppBox::endLastCompanyTurn() {
    ++m_lastCompanyServing;
    QMetaObject::invokeMethod(this, &AppBox::lastCompanyTurnEnded, Qt::QueuedConnection);
}

// Hands the turn on however the write ends; a box gone meanwhile is not touched.
struct AppBox::LastCompanyTurn {
    // Becomes null when the AppBox is destroyed, which makes the destructor safe to run late.
    QPointer<AppBox> box;
    ~LastCompanyTurn() {
        if (box)
            box->endLastCompanyTurn();
    }
};

QCoro::Task<> AppBox::putLastCompany(LastCompany company) {
    co_await waitLastCompanyTurn();
    // Created only after the wait, so the turn is passed on by the write that holds it, also when
    // the key store throws.
    const LastCompanyTurn turn{this};
    const QString passwordKey = key(SecureStorage::keyInvoicePassword);
    // An unchanged password costs no key store access. Memory and the record follow only after the
    // key store has accepted the change, so a throw leaves both as they were.
    if (company.bilvantoInvoicePass != m_invoicePassword) {
        if (company.bilvantoInvoicePass)
            co_await m_secure->saveData(passwordKey, *company.bilvantoInvoicePass);
        else
            co_await m_secure->deleteData(passwordKey);
        m_invoicePassword = company.bilvantoInvoicePass;
    }
    m_box->put(key(app_info::keyLastCompany), QVariant::fromValue(company));
}

QCoro::Task<> AppBox::remove(QString k) {
    requireOpen();
    if (k == key(app_info::keyToken)) {
        setToken({});
        co_await m_secure->deleteData(k);
        co_return;
    }
    if (k == key(app_info::keyLastCompany)) {
        // Takes a turn like a save does, so a save asked earlier cannot finish later and bring the
        // record back.
        co_await waitLastCompanyTurn();
        const LastCompanyTurn turn{this};
        m_invoicePassword.reset();
        co_await m_secure->deleteData(key(SecureStorage::keyInvoicePassword));
        m_box->remove(k);
        co_return;
    }
    m_box->remove(k);
}

void AppBox::requireOpen() const {
    // The callers are coroutines, so the error reaches whoever awaits their task.
    if (!m_box)
        throw BoxError(QStringLiteral("the application box is not open"));
}

std::optional<qint64> AppBox::comId() const {
    if (!m_box)
        return std::nullopt;
    const QVariant v = m_box->get(key(app_info::keyComId));
    bool ok = false;
    // A number kept as text converts too: "42" gives 42, while "abc" clears ok and gives no id.
    const qint64 id = v.toLongLong(&ok);
    return v.isValid() && ok ? std::optional<qint64>(id) : std::nullopt;
}

std::optional<LastCompany> AppBox::lastCompany() const {
    if (!m_box)
        return std::nullopt;
    auto company = m_box->getAs<LastCompany>(key(app_info::keyLastCompany));
    // A record that carries its own password, as one not yet migrated does, keeps it.
    if (company && !company->bilvantoInvoicePass)
        company->bilvantoInvoicePass = m_invoicePassword;
    return company;
}

std::optional<LastUser> AppBox::lastUser() const {
    if (!m_box)
        return std::nullopt;
    auto user = m_box->getAs<LastUser>(key(app_info::keyLastUser));
    // Replaces whatever the record held, so its token cannot differ from token().
    if (user)
        user->jwt = m_token.isEmpty() ? std::nullopt : std::optional<QString>(m_token);
    return user;
}

} // namespace kmt

#include "moc_app_box.cpp"
