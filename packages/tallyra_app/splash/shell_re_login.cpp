#include "tallyra_app/splash/shell_re_login.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/config_ty/link_state.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/repo/login_repository.h"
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
    bool accepted = false;
    try {
        co_await m_s.appInfor->getUsenamePassword();
        if (!self)
            co_return;
        kmt::LoginModel model;
        model.username = m_s.appInfor->storedUserName();
        model.password = m_s.appInfor->storedPassword();
        const std::optional<qint64> companyId = m_s.appBox->comId();
        kmt::LoginRepository repository(m_s.request, m_s.owner);
        const kmt::BaseResponsePos<kmt::LoginResponse> answer =
            co_await repository.getAuthenticate(model, companyId);
        if (!self)
            co_return;
        if (answer.data && answer.data->id != 0)
            co_await m_s.appBox->put(QString::fromLatin1(kmt::app_info::keyToken), answer.data->idToken);
        if (!self)
            co_return;
        if (answer.status) {
            m_s.permission->grantFromLogin(answer.data ? answer.data->permissionList : QStringList());
            accepted = true;
        }
    } catch (const std::exception& e) {
        // The detail holds no secret: the request service never puts the body in its errors.
        qCWarning(lcReLogin) << "the silent re-login failed:" << e.what();
    }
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
