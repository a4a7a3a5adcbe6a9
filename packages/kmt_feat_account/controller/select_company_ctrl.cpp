#include "kmt_feat_account/controller/select_company_ctrl.h"

#include "kmt_core/config_ty/link_state.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/wiring/startup_steps.h"
#include "kmt_feat_account/controller/login.h"

namespace kmt::account {

std::optional<qint64> SelectCompanyCtrl::selectedCompanyId() const {
    if (selectedIndex() < 0 || selectedIndex() >= companies().size())
        return std::nullopt;
    return companies().at(selectedIndex()).toMap().value(QStringLiteral("id")).toLongLong();
}

SelectCompanyCtrlImp::SelectCompanyCtrlImp(Login* login, LinkState* link, QObject* parent)
    : SelectCompanyCtrl(login ? login->services().request : nullptr, parent), m_login(login), m_link(link) {
    setSelectedIndex(-1);
}

void SelectCompanyCtrlImp::onInit() {
    setSelectedIndex(companies().isEmpty() ? -1 : 0);
    SelectCompanyCtrl::onInit();
}

void SelectCompanyCtrlImp::funcSelectCompany() {
    launchExclusive(QStringLiteral("login"), selectCompany());
}

Action<> SelectCompanyCtrlImp::selectCompany() {
    if (!m_link || !m_link->hasLink()) {
        if (feedback())
            feedback()->showErrorMessage(qtTrId("connectInternet_messageUseNoInternet"));
        co_return;
    }
    const std::optional<qint64> chosen = selectedCompanyId();
    if (!chosen)
        co_return;
    showLoading();
    SecureStorage* secure = m_login->services().secureStorage;
    LoginModel model;
    model.username =
        (co_await secure->readData(QString::fromLatin1(SecureStorage::keyLoginUserName))).value_or(QString());
    model.password =
        (co_await secure->readData(QString::fromLatin1(SecureStorage::keyLoginPassword))).value_or(QString());
    const BaseResponsePos<LoginResponse> reply =
        co_await m_login->loginRepository().getAuthenticate(model, chosen);
    if (!reply.status || !reply.data) {
        hideLoading();
        showSnackBar(failureTextOf(reply.reason), defaultSnackBarMs, reply.status);
        co_return;
    }
    // The server granted a login but not for the company asked for: nothing is stored.
    if (!Login::chooseCompany(*reply.data, chosen)) {
        hideLoading();
        showSnackBar(QStringLiteral("login_companyNotFound"), defaultSnackBarMs, false);
        co_return;
    }
    if (changeCompanyFromProfilePage()) {
        // Still under the old company's id: the clean-up takes that company's data.
        if (m_broker)
            co_await m_broker->closeSocket();
        if (m_cleanup)
            co_await m_cleanup->deleteDataBox();
    }
    m_login->getPermission(reply.data->permissionList);
    co_await m_login->saveData(*reply.data, chosen);
    co_await m_login->loginSuccess(true);
    hideLoading();
}

} // namespace kmt::account
