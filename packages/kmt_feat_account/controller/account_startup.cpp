#include "kmt_feat_account/controller/account_startup.h"

#include "kmt_core/config_ty/link_state.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_account/controller/login_ctrl.h"

#include <memory>

namespace kmt::account {

AccountStartup::AccountStartup(Login* login, LinkState* link, QObject* parent)
    : QObject(parent), m_login(login), m_link(link) {}

QCoro::Task<> AccountStartup::funcQuickLoginPos() {
    // Its own controller: a start-up that is left early does not cut the re-login short.
    auto controller = std::make_unique<LoginCtrlImp>(m_login.data(), m_link.data());
    co_await controller->funcQuickLoginPos();
}

} // namespace kmt::account

#include "moc_account_startup.cpp"
