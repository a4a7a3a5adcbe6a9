#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/token/models/login_model.h"
#include "kmt_core/token/models/login_response.h"
#include "kmt_core/utils/property.h"
#include "kmt_core/wiring/screen_orientation.h"
#include "kmt_core/wiring/startup_steps.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kmt {
class LinkState;
}

namespace kmt::account {

class Login;

// The login page's fields. The page binds its inputs to them and calls the actions.
class LoginCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, userNameController, setUserNameController)
    KMT_PROPERTY(QString, passwordController, setPasswordController)
    // Stored credentials with a user name exist: the page shows that name instead of the input.
    KMT_PROPERTY(bool, hasStoredUser, setHasStoredUser)
    KMT_PROPERTY(QString, storedUserName, setStoredUserName)
    // The password field holds the stored password, not one the user typed: it is never shown.
    KMT_PROPERTY(bool, passwordFromStore, setPasswordFromStore)
    // The inputs' messages (translation keys), empty while valid or not yet checked.
    KMT_PROPERTY(QString, userNameError, setUserNameError)
    KMT_PROPERTY(QString, passwordError, setPasswordError)
public:
    using BaseController::BaseController;

    static constexpr int minPasswordLength = 6;
    static constexpr int maxPasswordLength = 50;

    // The inputs' rules: the message key, empty when valid.
    static QString validateUserName(const QString& text);
    static QString validatePassword(const QString& text);

    // The user typed into the password field. A stored password is never edited in place: the
    // first key starts the password over.
    Q_INVOKABLE void typePassword(const QString& text);
    // Checks both inputs and shows their messages; true when both pass.
    Q_INVOKABLE bool validateForm();

    Q_INVOKABLE virtual void funcLoginPos() {}
    // Logs in with `model`'s user name and password instead of the form's (the new-password flow).
    virtual void funcLoginPos(const LoginModel& model) { Q_UNUSED(model) }
    Q_INVOKABLE virtual void changeUser() {}
    // The login page's links: password recovery and sign-up.
    Q_INVOKABLE virtual void openForgotPassword() {}
    Q_INVOKABLE virtual void openRegister() {}
};

// The company id to name list of a reply asking for a company, in the reply's order; a repeated
// id keeps its first place and takes the later name. Each entry is {"id", "name"}.
QVariantList companyChoices(const QList<Company>& companies);

// The login: interactive from the login page, silent at start-up, and the change of stored user.
class LoginCtrlImp : public LoginCtrl, public kmt::SilentReLogin {
    Q_OBJECT
public:
    LoginCtrlImp(Login* login, LinkState* link, QObject* parent = nullptr);

    // Where the page stands: on a tablet its start keeps the screen upright (`orientation`:
    // the platform's, none in logic tests).
    void setScreenOrientation(ScreenOrientation* orientation, bool tablet);

    void onInit() override;

    Q_INVOKABLE void funcLoginPos() override;
    void funcLoginPos(const LoginModel& model) override;
    Q_INVOKABLE void changeUser() override;
    Q_INVOKABLE void openForgotPassword() override;
    Q_INVOKABLE void openRegister() override;

    // The silent re-login at start-up: ends on the main page or on the login page, never throws.
    QCoro::Task<> funcQuickLoginPos() override;

    // Fills the inputs from the stored credentials.
    Action<> getDataUser();
    // The request and the handling of its reply behind funcLoginPos.
    Action<> _getCompanyUser(std::optional<LoginModel> model);

    // The text shown for a refused login's first message code.
    static QString messageForCode(const QString& code);

private:
    Action<> deleteStoredUser();
    void showFailureText(const QString& text);

    QPointer<Login> m_login;
    QPointer<LinkState> m_link;
    ScreenOrientation* m_orientation = nullptr;
    bool m_tablet = false;
};

} // namespace kmt::account
