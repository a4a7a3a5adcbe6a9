#pragma once

#include "kmt_core/wiring/startup_steps.h"

#include <QObject>
#include <QPointer>

namespace kmt::account {

class Login;

// The login procedure's way of storing a session, for the stand-alone start of a feature package.
class AccountLoginSession : public QObject, public kmt::LoginSession {
    Q_OBJECT
public:
    explicit AccountLoginSession(Login* login, QObject* parent = nullptr);

    QCoro::Task<bool> saveSession(LoginResponse reply, std::optional<qint64> companyId) override;
    void grantPermissions(const QStringList& permissionList) override;
    QCoro::Task<ReLoginAnswer> reLogin(std::optional<qint64> companyId, ReLoginOptions options) override;

private:
    QPointer<Login> m_login;
};

} // namespace kmt::account
