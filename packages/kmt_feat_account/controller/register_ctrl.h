#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_account/models/forgot_pass_models.h"
#include "kmt_feat_account/repository/forgot_pass_repository.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace kmt::account {

class Login;

// Account creations whose answer was lost, under the phone number they were sent for. The sign-up
// page keeps them, so they outlive the code page that sent them: the user may go back and ask for
// a code again.
using SignUpWrites = UnansweredWrites<RegisterAccountRequest>;

// The sign-up form: the owner, the store and where the code and the login go.
class RegisterCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, fullNameController, setFullNameController)
    KMT_PROPERTY(QString, storeNameController, setStoreNameController)
    KMT_PROPERTY(QString, taxCodeController, setTaxCodeController)
    KMT_PROPERTY(QString, emailController, setEmailController)
    KMT_PROPERTY(QString, phoneController, setPhoneController)
    // The inputs' messages (finished texts), empty while valid or not yet checked.
    KMT_PROPERTY(QString, fullNameError, setFullNameError)
    KMT_PROPERTY(QString, storeNameError, setStoreNameError)
    KMT_PROPERTY(QString, taxCodeError, setTaxCodeError)
    KMT_PROPERTY(QString, emailError, setEmailError)
    KMT_PROPERTY(QString, phoneError, setPhoneError)
public:
    // Each input's rule runs again on every change of its text, as the inputs validate on the
    // user's interaction: a message goes as soon as the input is filled as it should be.
    explicit RegisterCtrl(BaseRequest* baseRequest = nullptr, QObject* parent = nullptr);

    // A required input's message: its label's text and " không được để trống!"; empty when given.
    static QString requiredError(const QString& text, const QString& labelKey);
    // The optional inputs: checked only when given.
    static QString taxCodeRule(const QString& text);
    static QString emailRule(const QString& text);

    // Checks every input and shows the messages; true when all pass.
    Q_INVOKABLE bool validateForm();
    // The code page's argument from the inputs, each exactly as typed.
    OtpArgument otpArgument() const;
    // The creations the code page sent for this form whose answer was lost.
    const std::shared_ptr<SignUpWrites>& signUps() const { return m_signUps; }

    Q_INVOKABLE virtual void requestOtp() {}

protected:
    std::shared_ptr<SignUpWrites> m_signUps = std::make_shared<SignUpWrites>();
};

// Asks the server to send the sign-up code to the phone and opens the code page over the form.
// A code send whose answer was lost may have sent the code: the next tap for the same phone asks
// before a second one goes. After an account creation whose answer was lost, the server refusing a
// code for the phone as registered is its answer to that creation: the account is made.
class RegisterCtrlImp : public RegisterCtrl {
    Q_OBJECT
public:
    explicit RegisterCtrlImp(Login* login, QObject* parent = nullptr);

    Q_INVOKABLE void requestOtp() override;
    Action<> sendRequest();
    // Asked and confirmed: the send goes as a first one.
    Action<> sendRequestAgain();

    ForgotPassRepository& repository() { return m_repository; }

private:
    QPointer<Login> m_login;
    ForgotPassRepository m_repository;
    // Under the phone number as typed.
    UnansweredWrites<GetOtpRequest> m_unansweredCodes;
};

// The success page: back to the login page, every other page gone.
class RegisterSuccessCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    explicit RegisterSuccessCtrl(Login* login = nullptr, QObject* parent = nullptr);
    Q_INVOKABLE virtual void goToLogin();

private:
    QPointer<Login> m_login;
};

} // namespace kmt::account
