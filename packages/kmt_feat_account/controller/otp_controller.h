#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_account/controller/register_ctrl.h"
#include "kmt_feat_account/models/forgot_pass_models.h"
#include "kmt_feat_account/repository/forgot_pass_repository.h"

#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace kmt {
class Clock;
}

namespace kmt::account {

class Login;

// The code page's fields, shared by password recovery and sign-up (`isRegister`).
//
// Two clocks run while the page lives: the validity window (1800 one-second ticks) and the resend
// countdown (60 seconds, the button comes back on the tick after 00:00). Within one window four
// resends may be asked for; then the limit text replaces the button until the window runs out. A
// resend after that starts a new window with a new count.
class OtpController : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(bool, canResend, setCanResend)
    KMT_PROPERTY(int, resendCount, setResendCount)
    KMT_PROPERTY(int, tick, setTick)
    KMT_PROPERTY(bool, isCounting, setIsCounting)
    // The code as typed (digits only, at most six).
    KMT_PROPERTY(QString, pinController, setPinController)
    // The code input's message (a finished text), shown after a submit of a code not six long.
    KMT_PROPERTY(QString, pinError, setPinError)
    // The account the code belongs to: the phone number at sign-up, else the typed account.
    KMT_PROPERTY(QString, userName, setUserName)
    KMT_PROPERTY(bool, isRegister, setIsRegister)
    // The resend countdown as shown, "01:00" down to "00:00".
    KMT_PROPERTY(QString, countdownText, setCountdownText)
    Q_PROPERTY(QString maskedUserName READ maskedUserName NOTIFY userNameChanged)
    Q_PROPERTY(bool isPhone READ isPhone NOTIFY userNameChanged)
    // The limit text shows instead of the resend button.
    Q_PROPERTY(bool tooManyTimes READ tooManyTimes NOTIFY tooManyTimesChanged)
public:
    static constexpr int codeLength = 6;
    static constexpr int windowTicks = 1800;
    static constexpr int resendCountdownSeconds = 60;
    static constexpr int resendLimit = 4;

    OtpController(kmt::BaseRequest* request = nullptr, QObject* parent = nullptr);

    QString maskedUserName() const;
    bool isPhone() const;
    bool tooManyTimes() const;

    // The user typed into the code input: only digits are kept, at most six; the sixth digit
    // starts the check.
    Q_INVOKABLE void typePin(const QString& text);
    Q_INVOKABLE virtual void verifyOtp() {}
    // The resend button.
    Q_INVOKABLE virtual void reSend() {}

Q_SIGNALS:
    void tooManyTimesChanged();
};

class OtpControllerImp : public OtpController {
    Q_OBJECT
public:
    // `tickIntervalMs`: how often the clocks are looked at; the ticks themselves are read from
    // `clock`, so a late wake-up loses none.
    OtpControllerImp(Login* login, const Clock* clock, OtpArgument argument, QObject* parent = nullptr,
                     int tickIntervalMs = 1000);

    void onInit() override;
    void onClose() override;

    Q_INVOKABLE void verifyOtp() override;
    Q_INVOKABLE void reSend() override;

    // The window's clock from now on, ticks from 1 again.
    void startTimer();
    void restartTimer();
    // Brings the window and the countdown up to the clock; the timer calls it every interval.
    void updateTimers();
    // The periodic timer runs while a clock still needs it; it stops with the page.
    bool isTimerActive() const { return m_timer.isActive(); }

    Action<> checkOtp();
    Action<> reSendOtp();
    Action<> registerAccount();
    void goToChangePassword(const QString& code);

    const OtpArgument& otpArgument() const { return m_argument; }
    ForgotPassRepository& repository() { return m_repository; }
    // Where a sign-up's creation whose answer was lost is kept: the sign-up page's, so it is
    // known there too when the user goes back; the page's own when it has none.
    void setSignUps(std::shared_ptr<SignUpWrites> signUps);

private:
    void restartCountdown();
    void keepTimerRunning();

    QPointer<Login> m_login;
    const Clock* m_clock;
    OtpArgument m_argument;
    ForgotPassRepository m_repository;
    std::shared_ptr<SignUpWrites> m_signUps = std::make_shared<SignUpWrites>();
    QTimer m_timer;
    qint64 m_windowStartMs = 0;
    qint64 m_countdownStartMs = 0;
};

} // namespace kmt::account
