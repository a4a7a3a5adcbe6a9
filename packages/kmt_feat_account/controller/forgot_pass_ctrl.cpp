/*
 * Checks the account typed, requests a code for it and moves on to the code page. requestOtp is
 * the entry: it starts sendRequest directly, or asks first when a send for the same text is still
 * unanswered, and then goes through sendRequestAgain. Both ways launch under the key "otp" and
 * share the record in m_unanswered.
 */
#include "kmt_feat_account/controller/forgot_pass_ctrl.h"

#include "kmt_core/utils/translate.h"
#include "kmt_feat_account/controller/code_send_again.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_account/controller/login_ctrl.h"
#include "kmt_feat_account/routes/route_page_account.h"
#include "kmt_shared_dep/utils/validate/validate.h"

namespace kmt::account {

bool ForgotPassCtrl::validateForm() {
    // validateUserName gives a translation key, empty when the input passes; passing also clears
    // an earlier message.
    const QString key = LoginCtrl::validateUserName(userNameController());
    setUserNameError(key.isEmpty() ? QString() : kmt::tr(key));
    return key.isEmpty();
}

ForgotPassCtrlImp::ForgotPassCtrlImp(Login* login, QObject* parent)
    : ForgotPassCtrl(login ? login->services().request : nullptr, parent), m_login(login),
      m_repository(baseRequest(), this) {}

void ForgotPassCtrlImp::requestOtp() {
    if (!validateForm())
        return;
    if (m_unanswered.isPending(userNameController())) {
        confirmCodeSendAgain(
            *this, [this] { launchExclusive(QStringLiteral("otp"), sendRequestAgain(), Loading::Flag); });
        return;
    }
    launchExclusive(QStringLiteral("otp"), sendRequest(), Loading::Flag);
}

Action<> ForgotPassCtrlImp::sendRequestAgain() {
    m_unanswered.forget(userNameController());
    co_await sendRequest();
}

Action<> ForgotPassCtrlImp::sendRequest() {
    GetOtpRequest request;
    request.username = userNameController();
    try {
        (co_await m_unanswered.send(request.username, request, m_repository.requestOtp(request)))
            .throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // A refusal ends the action on this page. Other errors are not caught here and go on to
        // whoever runs the action.
        showRefusalReason(refusal);
        co_return;
    }
    const bool phone = validate::isPhoneValidate(userNameController());
    showSnackBar(phone ? QStringLiteral("account_otpWillSendtoPhone")
                       : QStringLiteral("account_otpWillSendtoEmail"),
                 defaultSnackBarMs, true);
    OtpArgument argument;
    // Only the code page gets the trimmed account; the request and the m_unanswered key use the
    // text as typed.
    argument.userName = userNameController().trimmed();
    if (m_login)
        m_login->replacePage(RoutePageAccount::otp, argument.toArgs());
}

} // namespace kmt::account

#include "moc_forgot_pass_ctrl.cpp"
