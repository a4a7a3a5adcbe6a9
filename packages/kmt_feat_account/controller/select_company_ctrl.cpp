/*
 * Lets the user pick one of the offered companies and logs in to it. The first company is
 * preselected, and a tap launches a coroutine that checks the link, asks for a new login and
 * confirms the company in the answer. Data is stored only after all three, so an early return
 * leaves the stored login as it was.
 */
#include "kmt_feat_account/controller/select_company_ctrl.h"

#include "kmt_core/config_ty/link_state.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/wiring/startup_steps.h"
#include "kmt_feat_account/controller/login.h"

namespace kmt::account {

std::optional<qint64> SelectCompanyCtrl::selectedCompanyId() const {
    // With three companies, 0 to 2 give an id, while -1 or 3 gives nothing.
    if (selectedIndex() < 0 || selectedIndex() >= companies().size())
        return std::nullopt;
    return companies().at(selectedIndex()).toMap().value(QStringLiteral("id")).toLongLong();
}

SelectCompanyCtrlImp::SelectCompanyCtrlImp(Login* login, LinkState* link, QObject* parent)
    : SelectCompanyCtrl(login ? login->services().request : nullptr, parent), m_login(login), m_link(link) {
    setSelectedIndex(-1);
}

void SelectCompanyCtrlImp::onInit() {
    // The companies must be set before this runs, as the starting index depends on the list.
    setSelectedIndex(companies().isEmpty() ? -1 : 0);
    SelectCompanyCtrl::onInit();
}

void SelectCompanyCtrlImp::funcSelectCompany() {
    launchExclusive(QStringLiteral("login"), selectCompany(), Loading::Flag);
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
    ReLoginAnswer answer;
    try {
        answer = co_await m_login->reLogin(chosen);
    } catch (const ResponseRefused& refusal) {
        // The page stays; the server's reason says why.
        showRefusalReason(refusal);
        co_return;
    }
    // The server granted a login but not for the company asked for: nothing is stored.
    if (!Login::chooseCompany(answer.data, chosen)) {
        showSnackBar(QStringLiteral("login_companyNotFound"), defaultSnackBarMs, false);
        co_return;
    }
    // The old subscription is closed only here, so a refused login leaves it running.
    if (changeCompanyFromProfilePage() && m_broker)
        co_await m_broker->closeSocket();
    m_login->getPermission(answer.data.permissionList);
    // Awaited to its end, so loginSuccess starts with the data already saved.
    co_await m_login->saveData(answer.data, chosen);
    co_await m_login->loginSuccess(true);
}

} // namespace kmt::account

#include "moc_select_company_ctrl.cpp"
