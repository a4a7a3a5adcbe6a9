/*
 * Renews the stored login and then replaces every open route with the main page or the login page.
 * Without a link it asks nothing and goes in with what is stored; with a link, the registered
 * session must accept the login first. A missing session and a failed request end alike, on the
 * login page. The wait can outlast this object, so a guarded pointer is checked before members are
 * used again.
 */
#include "tallyra_app/splash/shell_re_login.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/config_ty/link_state.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReLogin, "tallyra.relogin")

namespace tallyra {

ShellReLogin::ShellReLogin(Services services, QObject* parent) : QObject(parent), m_s(services) {}

QCoro::Task<> ShellReLogin::funcQuickLoginPos() {
    QPointer<ShellReLogin> self(this);
    if (!m_s.link->hasLink()) {
        finish();
        co_return;
    }
    // The accounts package's one re-login; without it no stored login can be renewed.
    kmt::LoginSession* session = m_s.registry->find<kmt::LoginSession>();
    // Stays false both when no session is registered and when the request throws, so the single
    // test at the end covers both cases.
    bool accepted = false;
    if (session) {
        try {
            kmt::ReLoginOptions options;
            options.storeAnyToken = true;
            const kmt::ReLoginAnswer answer = co_await session->reLogin(m_s.appBox->comId(), options);
            if (!self)
                co_return;
            session->grantPermissions(answer.data.permissionList);
            accepted = true;
        } catch (const std::exception& e) {
            // The detail holds no secret: the request service never puts the body in its errors.
            qCWarning(lcReLogin) << "the silent re-login failed:" << e.what();
        }
    }
    // Needed besides the check inside the try: when the request throws after this object is gone,
    // control skips that one and arrives here.
    if (!self)
        co_return;
    if (accepted)
        finish();
    else
        toLogin();
}

void ShellReLogin::finish() {
    m_s.appInfor->initData();
    m_s.navigator->offAllNamed(kmt::route_names::pageBuilder);
}

void ShellReLogin::toLogin() {
    m_s.navigator->offAllNamed(kmt::route_names::login);
}

} // namespace tallyra

#include "moc_shell_re_login.cpp"
