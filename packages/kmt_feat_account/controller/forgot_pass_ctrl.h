#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_account/repository/forgot_pass_repository.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kmt::account {

class Login;

// The forgotten-password page's fields: the account (e-mail or phone number) the code goes to.
class ForgotPassCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, userNameController, setUserNameController)
    // The input's message (a finished text), empty while valid or not yet checked.
    KMT_PROPERTY(QString, userNameError, setUserNameError)
public:
    using BaseController::BaseController;

    // Checks the input and shows its message; true when it passes.
    Q_INVOKABLE bool validateForm();
    Q_INVOKABLE virtual void requestOtp() {}
};

// Asks the server to send a code to the account and opens the code page. A send whose answer was
// lost may have sent the code: the next tap for the same account asks before a second one goes.
class ForgotPassCtrlImp : public ForgotPassCtrl {
    Q_OBJECT
public:
    explicit ForgotPassCtrlImp(Login* login, QObject* parent = nullptr);

    Q_INVOKABLE void requestOtp() override;
    Action<> sendRequest();
    // Asked and confirmed: the send goes as a first one.
    Action<> sendRequestAgain();

    ForgotPassRepository& repository() { return m_repository; }

private:
    QPointer<Login> m_login;
    ForgotPassRepository m_repository;
    // Under the account as typed.
    UnansweredWrites<GetOtpRequest> m_unanswered;
};

} // namespace kmt::account
