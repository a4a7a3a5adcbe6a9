/*
 * Drives the code page for password recovery and sign-up: it filters the typed code, has the
 * server check it, and then opens the new-password page or creates the account. One periodic timer
 * serves both the validity window and the resend countdown; each keeps its own start time, and
 * updateTimers works out their state from the clock. The argument's isRegister picks the request
 * used at each step. Refusals leave the user on the page with the reason shown.
 */
#include "kmt_feat_account/controller/otp_controller.h"

#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_account/component/hide_info.h"
#include "kmt_feat_account/controller/account_hash.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_account/routes/route_page_account.h"
#include "kmt_shared_dep/utils/validate/validate.h"

namespace kmt::account {

OtpController::OtpController(kmt::BaseRequest* request, QObject* parent) : BaseController(request, parent) {
    setIsCounting(true);
    setCountdownText(hide_info::countdownFormatted(resendCountdownSeconds));
    // tooManyTimes is computed from these three properties and has no setter, so its signal is
    // raised whenever one of them changes; otherwise page bindings would keep an old value.
    for (auto changed : {&OtpController::canResendChanged, &OtpController::resendCountChanged,
                         &OtpController::isCountingChanged})
        connect(this, changed, this, &OtpController::tooManyTimesChanged);
}

QString OtpController::maskedUserName() const {
    return hide_info::hideInfor(userName());
}

bool OtpController::isPhone() const {
    return validate::isPhoneValidate(userName());
}

// At exactly the limit: the count is never reset while the page lives, so once a resend after the
// window has raised it past the limit, later resends are not limited.
bool OtpController::tooManyTimes() const {
    // After the fourth resend canResend is false until the countdown ends, so the limit takes
    // effect at the moment the button would otherwise return.
    return canResend() && resendCount() == resendLimit && isCounting();
}

// Takes the whole text of the input, so pasting works too: "12a34567" keeps "123456" and starts
// the check. Other scripts' digits are dropped, since the comparison is with 0 to 9.
void OtpController::typePin(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9' && digits.size() < codeLength)
            digits.append(c);
    setPinController(digits);
    setPinError(QString());
    if (digits.size() == codeLength)
        verifyOtp();
}

// A null clock falls back to the system one, so m_clock is never null. The timer is only set up
// here; onInit starts it.
OtpControllerImp::OtpControllerImp(Login* login, const Clock* clock, OtpArgument argument, QObject* parent,
                                   int tickIntervalMs)
    : OtpController(login ? login->services().request : nullptr, parent), m_login(login),
      m_clock(clock ? clock : &Clock::system()), m_argument(std::move(argument)),
      m_repository(baseRequest(), this) {
    m_timer.setInterval(tickIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &OtpControllerImp::updateTimers);
}

// Null is ignored, so m_signUps always points to an object and registerAccount can use it
// unchecked.
void OtpControllerImp::setSignUps(std::shared_ptr<SignUpWrites> signUps) {
    if (signUps)
        m_signUps = std::move(signUps);
}

void OtpControllerImp::onInit() {
    startTimer();
    restartCountdown();
    setIsRegister(m_argument.isRegister);
    setUserName(m_argument.isRegister ? m_argument.phoneNumber : m_argument.userName);
    OtpController::onInit();
}

void OtpControllerImp::onClose() {
    // Neither clock outlives its page.
    m_timer.stop();
    OtpController::onClose();
}

// Only the start time is kept; ticks are derived from it, not counted per timeout.
void OtpControllerImp::startTimer() {
    m_windowStartMs = m_clock->monotonicMs();
    setTick(0);
    setIsCounting(true);
    keepTimerRunning();
}

// Stopping first gives the new window a full first interval, as keepTimerRunning leaves an active
// timer alone.
void OtpControllerImp::restartTimer() {
    m_timer.stop();
    startTimer();
}

void OtpControllerImp::restartCountdown() {
    m_countdownStartMs = m_clock->monotonicMs();
    setCanResend(false);
    setCountdownText(hide_info::countdownFormatted(resendCountdownSeconds));
    keepTimerRunning();
}

void OtpControllerImp::keepTimerRunning() {
    if (isClosed())
        return;
    // Covers the case where one clock has ended and the other starts again, such as a resend after
    // the window ran out.
    if (!m_timer.isActive() && (isCounting() || !canResend()))
        m_timer.start();
}

void OtpControllerImp::updateTimers() {
    if (isClosed()) {
        m_timer.stop();
        return;
    }
    const qint64 now = m_clock->monotonicMs();
    if (isCounting()) {
        // Division to whole seconds: a wake-up 5400 ms after the start gives tick 5 even if
        // earlier ones were missed.
        const qint64 ticks = (now - m_windowStartMs) / 1000;
        setTick(int(qMin<qint64>(ticks, windowTicks)));
        if (ticks >= windowTicks)
            setIsCounting(false);
    }
    if (!canResend()) {
        // At 60 999 ms this is still 60, so the text is 00:00 and resending stays off; at 61 000
        // ms it is 61 and canResend turns true.
        const qint64 elapsedSeconds = (now - m_countdownStartMs) / 1000;
        setCountdownText(hide_info::countdownFormatted(int(resendCountdownSeconds - elapsedSeconds)));
        // The countdown shows 00:00 for a whole second; the button comes on the tick after it.
        if (elapsedSeconds > resendCountdownSeconds)
            setCanResend(true);
    }
    if (!isCounting() && canResend())
        m_timer.stop();
}

void OtpControllerImp::reSend() {
    if (isClosed() || !canResend() || tooManyTimes())
        return;
    // Turns canResend off before the request is launched, so a second press returns at the check
    // above.
    restartCountdown();
    if (!isCounting())
        restartTimer();
    launch(reSendOtp(), m_argument.isRegister ? Loading::Flag : Loading::None);
    // Counted when the request is launched, not when it is answered, so a refused resend counts as
    // well.
    setResendCount(resendCount() + 1);
}

Action<> OtpControllerImp::reSendOtp() {
    setPinController(QString());
    ForgotPassRepository::Reply reply;
    if (m_argument.isRegister) {
        reply = co_await m_repository.requestRegisterOtp(m_argument.mapToGetOtpRequest());
    } else {
        GetOtpRequest request;
        request.username = userName();
        reply = co_await m_repository.requestOtp(request);
    }
    // Only the reply's refusal is handled here; an exception from the request itself passes on to
    // the task's caller.
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        showRefusalReason(refusal);
        co_return;
    }
    if (!reply.reason.isEmpty())
        showSnackBar(reply.reason, defaultSnackBarMs, true);
}

void OtpControllerImp::verifyOtp() {
    if (pinController().size() != codeLength) {
        setPinError(kmt::tr(QStringLiteral("account_wrongOtp")));
        return;
    }
    // A page opened without an account has nothing to check the code against.
    if (userName().isEmpty())
        return;
    launchExclusive(QStringLiteral("verify"), checkOtp(), Loading::Flag);
}

Action<> OtpControllerImp::checkOtp() {
    // Copied before the wait, because the field can change while the request runs; the next page
    // must receive the code the server accepted.
    const QString code = pinController().trimmed();
    VerifyOtpRequest request;
    request.username = userName();
    request.otp = code;
    ForgotPassRepository::Reply reply;
    if (m_argument.isRegister)
        reply = co_await m_repository.verifyRegisterOtp(request);
    else
        reply = co_await m_repository.verifyOtp(request);
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // A wrong code is typed again from scratch.
        setPinController(QString());
        showRefusalReason(refusal);
        co_return;
    }
    if (m_argument.isRegister)
        co_await registerAccount();
    else
        goToChangePassword(code);
}

// The accepted code travels on with the account name, for the password change to use. The code
// page is replaced, not covered.
void OtpControllerImp::goToChangePassword(const QString& code) {
    SetPassArg argument;
    argument.userName = userName();
    argument.otp = code;
    if (m_login)
        m_login->replacePage(RoutePageAccount::changePassword, argument.toArgs());
}

Action<> OtpControllerImp::registerAccount() {
    RegisterAccountRequest request;
    request.companyName = m_argument.storeName;
    request.companyTaxCode = m_argument.companyTaxCode;
    request.fullName = m_argument.name;
    request.username = userName();
    request.email = m_argument.email;
    request.phoneNumber = m_argument.phoneNumber;
    request.hashCode = registerHashCode(m_argument.companyTaxCode, m_argument.phoneNumber,
                                        m_login ? m_login->services().signingKey : QString());
    // A creation whose answer was lost is sent again with the next accepted code: the server
    // refusing the phone as registered then is its answer to the first, the account is made.
    const std::shared_ptr<SignUpWrites> signUps = m_signUps;
    // Read before sending, so it speaks of an earlier attempt and not of this one. The local
    // shared pointer keeps the record alive during the wait.
    const bool afterLoss = signUps->isPending(request.phoneNumber);
    // A refusal leads on to the success page only if an earlier creation was pending and the
    // refusal says the phone is held. The same refusal on a first attempt shows its reason.
    try {
        (co_await signUps->send(request.phoneNumber, request, m_repository.createAccount(request)))
            .throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        if (!(afterLoss && refusedAsHeld(refusal))) {
            // The code page stays and the code may be sent again; the user is told why.
            showRefusalReason(refusal);
            co_return;
        }
    }
    if (m_login)
        m_login->replacePage(RoutePageAccount::success);
}

} // namespace kmt::account

#include "moc_otp_controller.cpp"
