#pragma once

#include "kmt_core/wiring/startup_steps.h"

#include <QObject>
#include <QPointer>

namespace kmt {
class AppBox;
class AppInfor;
class LinkState;
class Navigator;
class Registry;
} // namespace kmt

namespace tallyra {

// The silent re-login the shell falls back to when no package registers one: renews a stored
// login through the registered kmt::LoginSession (the one re-login) and ends on the main page or
// on the login page; without a session it goes to the login page. It loads no store
// configuration and never opens the change-password page; the account package's own re-login,
// once registered as kmt::SilentReLogin, takes its place.
class ShellReLogin final : public QObject, public kmt::SilentReLogin {
    Q_OBJECT
public:
    struct Services {
        kmt::LinkState* link;
        kmt::AppBox* appBox;
        kmt::AppInfor* appInfor;
        // Where the login session is found when the re-login runs (packages register it later).
        kmt::Registry* registry;
        kmt::Navigator* navigator;
    };
    explicit ShellReLogin(Services services, QObject* parent = nullptr);

    QCoro::Task<> funcQuickLoginPos() override;

private:
    // Loads the stored company and user and opens the main page.
    void finish();
    void toLogin();

    Services m_s;
};

} // namespace tallyra
