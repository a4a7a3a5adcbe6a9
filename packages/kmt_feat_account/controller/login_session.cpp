/*
 * Forwards the session calls of kmt::LoginSession to the shared Login, which it holds by a guarded
 * pointer and does not own.
 */
#include "kmt_feat_account/controller/login_session.h"

#include "kmt_feat_account/controller/login.h"

namespace kmt::account {

AccountLoginSession::AccountLoginSession(Login* login, QObject* parent) : QObject(parent), m_login(login) {}

QCoro::Task<bool> AccountLoginSession::saveSession(LoginResponse reply, std::optional<qint64> companyId) {
    if (!m_login)
        co_return false;
    co_return co_await m_login->saveData(std::move(reply), companyId);
}

void AccountLoginSession::grantPermissions(const QStringList& permissionList) {
    if (m_login)
        m_login->getPermission(permissionList);
}

QCoro::Task<ReLoginAnswer> AccountLoginSession::reLogin(std::optional<qint64> companyId,
                                                        ReLoginOptions options) {
    // A missing Login is reported as a refusal with an empty text. Thrown inside a coroutine, it
    // reaches the caller when the task is awaited.
    if (!m_login)
        throw ResponseRefused(QString());
    co_return co_await m_login->reLogin(companyId, std::move(options));
}

} // namespace kmt::account

#include "moc_login_session.cpp"
