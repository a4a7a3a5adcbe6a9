#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_account/models/forgot_pass_models.h"
#include "kmt_feat_account/repository/forgot_pass_repository.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kmt {
class Clock;
class Registry;
} // namespace kmt

namespace kmt::account {

class Login;
class LoginCtrl;
class LoginCtrlImp;

// The new-password page's fields. Blanks never reach either password.
class SetPassController : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, newPasswordController, setNewPasswordController)
    KMT_PROPERTY(QString, confirmPasswordController, setConfirmPasswordController)
    // The inputs' messages (finished texts), empty while valid or not yet checked.
    KMT_PROPERTY(QString, newPasswordError, setNewPasswordError)
    KMT_PROPERTY(QString, confirmPasswordError, setConfirmPasswordError)
public:
    using BaseController::BaseController;

    // The rules: the message key, empty when the text passes.
    static QString validateNewPassword(const QString& text);
    static QString validateConfirmPassword(const QString& text, const QString& newPassword);

    Q_INVOKABLE void typeNewPassword(const QString& text);
    Q_INVOKABLE void typeConfirmPassword(const QString& text);
    Q_INVOKABLE bool validateForm();
    Q_INVOKABLE virtual void setNewPassword() {}
};

// Sets the new password with the verified code, then logs in with it. A change whose answer was
// lost is learnt by logging in with the password it sent before anything is sent again: the
// server may hold it, and may not take the code a second time.
class SetPassControllerImp : public SetPassController {
    Q_OBJECT
public:
    // `registry` gives the login page's controller that logs in afterwards (and the link state for
    // one of its own when there is none); it may be null.
    SetPassControllerImp(Login* login, kmt::Registry* registry, const Clock* clock, SetPassArg argument,
                         QObject* parent = nullptr);

    Q_INVOKABLE void setNewPassword() override;
    Action<> changePassword();

    const SetPassArg& setPassArg() const { return m_argument; }
    ForgotPassRepository& repository() { return m_repository; }

private:
    LoginCtrl* loginController();
    // Whether the server lets the account in with the password `sent` carried.
    Action<WriteFate> changeFateOf(SetNewPasswordRequest sent);
    // As the change's answer would have gone on: the key store and the login take `password`.
    Action<> changed(QString password);

    QPointer<Login> m_login;
    kmt::Registry* m_registry;
    const Clock* m_clock;
    SetPassArg m_argument;
    ForgotPassRepository m_repository;
    QPointer<LoginCtrlImp> m_ownLogin;
    UnansweredWrites<SetNewPasswordRequest> m_unanswered;
};

} // namespace kmt::account
