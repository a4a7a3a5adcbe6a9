#pragma once

#include "kmt_core/wiring/startup_steps.h"

#include <QObject>
#include <QPointer>

namespace kmt {
class LinkState;
}

namespace kmt::account {

class Login;

// The start-up's silent re-login of a stored login, found in the registry as kmt::SilentReLogin:
// a login controller made for the one call, as the login page would make it.
class AccountStartup : public QObject, public kmt::SilentReLogin {
    Q_OBJECT
public:
    AccountStartup(Login* login, LinkState* link, QObject* parent = nullptr);

    QCoro::Task<> funcQuickLoginPos() override;

private:
    QPointer<Login> m_login;
    QPointer<LinkState> m_link;
};

} // namespace kmt::account
