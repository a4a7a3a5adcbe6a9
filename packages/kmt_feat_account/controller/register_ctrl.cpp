/*
 * Checks the sign-up inputs, asks the server for a one-time code and opens the code page; a last
 * controller leads from the success page back to login. The same input rules run on a single input
 * when its text changes and on the whole form before a send. A tap enters at requestOtp, which
 * validates, asks first if an earlier send for this phone is still unanswered, and launches the
 * send. The server's answer then decides between the code page, the success page and a shown
 * reason.
 */
#include "kmt_feat_account/controller/register_ctrl.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_account/controller/code_send_again.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_account/routes/route_page_account.h"
#include "kmt_shared_dep/utils/validate/validate.h"

namespace kmt::account {

RegisterCtrl::RegisterCtrl(BaseRequest* baseRequest, QObject* parent) : BaseController(baseRequest, parent) {
    // These handlers write only the error properties, never the text they listen to, so a change
    // cannot set itself off again.
    connect(this, &RegisterCtrl::fullNameControllerChanged, this, [this] {
        setFullNameError(requiredError(fullNameController(), QStringLiteral("login_userName")));
    });
    connect(this, &RegisterCtrl::storeNameControllerChanged, this, [this] {
        setStoreNameError(requiredError(storeNameController(), QStringLiteral("login_storeName")));
    });
    connect(this, &RegisterCtrl::taxCodeControllerChanged, this,
            [this] { setTaxCodeError(taxCodeRule(taxCodeController())); });
    connect(this, &RegisterCtrl::emailControllerChanged, this,
            [this] { setEmailError(emailRule(emailController())); });
    connect(this, &RegisterCtrl::phoneControllerChanged, this,
            [this] { setPhoneError(requiredError(phoneController(), QStringLiteral("login_phone"))); });
}

QString RegisterCtrl::requiredError(const QString& text, const QString& labelKey) {
    // Trimming serves the test alone: three spaces count as empty, while " An " passes and keeps
    // its blanks in what is sent.
    if (!text.trimmed().isEmpty())
        return {};
    return kmt::tr(labelKey) + kmt::tr(QStringLiteral("bills_errorEmpty"));
}

QString RegisterCtrl::taxCodeRule(const QString& text) {
    // Only the length counts, with no upper limit: an empty text passes, 9 characters give the
    // message, 10 or more pass.
    if (text.isEmpty() || text.size() >= 10)
        return {};
    return kmt::tr(QStringLiteral("bills_errorTaxCodeCount"));
}

QString RegisterCtrl::emailRule(const QString& text) {
    if (text.isEmpty() || validate::isEmail(text))
        return {};
    return kmt::tr(QStringLiteral("bills_errorEmail"));
}

bool RegisterCtrl::validateForm() {
    // The phone number's form is the server's to judge: required inputs are only checked as given.
    setFullNameError(requiredError(fullNameController(), QStringLiteral("login_userName")));
    // Every error is set before the results are combined, so one tap marks all faulty inputs
    // instead of stopping at the first.
    setStoreNameError(requiredError(storeNameController(), QStringLiteral("login_storeName")));
    setTaxCodeError(taxCodeRule(taxCodeController()));
    setEmailError(emailRule(emailController()));
    setPhoneError(requiredError(phoneController(), QStringLiteral("login_phone")));
    return fullNameError().isEmpty() && storeNameError().isEmpty() && taxCodeError().isEmpty() &&
           emailError().isEmpty() && phoneError().isEmpty();
}

OtpArgument RegisterCtrl::otpArgument() const {
    OtpArgument argument;
    argument.name = fullNameController();
    argument.storeName = storeNameController();
    argument.companyTaxCode = taxCodeController();
    argument.email = emailController();
    argument.phoneNumber = phoneController();
    argument.isRegister = true;
    return argument;
}

RegisterCtrlImp::RegisterCtrlImp(Login* login, QObject* parent)
    : RegisterCtrl(login ? login->services().request : nullptr, parent), m_login(login),
      m_repository(baseRequest(), this) {}

void RegisterCtrlImp::requestOtp() {
    if (!validateForm())
        return;
    if (m_unansweredCodes.isPending(phoneController())) {
        confirmCodeSendAgain(
            *this, [this] { launchExclusive(QStringLiteral("otp"), sendRequestAgain(), Loading::Flag); });
        return;
    }
    launchExclusive(QStringLiteral("otp"), sendRequest(), Loading::Flag);
}

Action<> RegisterCtrlImp::sendRequestAgain() {
    // Dropped before the send, so the new one does not start with the lost one still standing
    // under the same phone.
    m_unansweredCodes.forget(phoneController());
    co_await sendRequest();
}

Action<> RegisterCtrlImp::sendRequest() {
    // A copy taken before the wait: typing in the form meanwhile cannot change the phone that is
    // forgotten or handed to the next page.
    const OtpArgument argument = otpArgument();
    const GetOtpRequest request = argument.mapToGetOtpRequest();
    // Read before the send, so a refusal is judged by what was unanswered when the code was asked
    // for.
    const bool createLost = m_signUps->isPending(argument.phoneNumber);
    try {
        (co_await m_unansweredCodes.send(argument.phoneNumber, request,
                                         m_repository.requestRegisterOtp(request)))
            .throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // Both halves are needed: without a lost creation, a phone already held belongs to an
        // existing account, and the user must see the reason.
        if (createLost && refusedAsHeld(refusal)) {
            // The phone is registered: by the creation whose answer was lost.
            m_signUps->forget(argument.phoneNumber);
            if (m_login)
                m_login->pushPage(RoutePageAccount::success);
            co_return;
        }
        showRefusalReason(refusal);
        co_return;
    }
    // Reached only when the server did not refuse; an exception other than a refusal leaves the
    // coroutine and opens no page.
    if (m_login)
        m_login->pushPage(RoutePageAccount::otp, argument.toArgs());
}

RegisterSuccessCtrl::RegisterSuccessCtrl(Login* login, QObject* parent)
    : BaseController(login ? login->services().request : nullptr, parent), m_login(login) {}

void RegisterSuccessCtrl::goToLogin() {
    if (!m_login)
        return;
    // From the event loop: replacing every page removes the one whose button is calling.
    QMetaObject::invokeMethod(
        m_login, [login = m_login] { login->openPage(route_names::login); }, Qt::QueuedConnection);
}

} // namespace kmt::account

#include "moc_register_ctrl.cpp"
