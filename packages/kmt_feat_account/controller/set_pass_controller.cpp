#include "kmt_feat_account/controller/set_pass_controller.h"

#include "kmt_core/config_ty/link_state.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_account/controller/account_hash.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_account/controller/login_ctrl.h"

namespace kmt::account {

namespace {

// The password inputs refuse blanks as they are typed; a pasted blank goes the same way.
QString withoutBlanks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            out.append(c);
    return out;
}

} // namespace

QString SetPassController::validateNewPassword(const QString& text) {
    // An empty password is no password: it is refused like a short one.
    if (text.isEmpty())
        return QStringLiteral("login_errorPassword");
    return LoginCtrl::validatePassword(text);
}

QString SetPassController::validateConfirmPassword(const QString& text, const QString& newPassword) {
    const QString length = validateNewPassword(text);
    if (!length.isEmpty())
        return length;
    return text == newPassword ? QString() : QStringLiteral("account_reasonNotDuplicate");
}

void SetPassController::typeNewPassword(const QString& text) {
    setNewPasswordController(withoutBlanks(text));
    if (!newPasswordError().isEmpty())
        setNewPasswordError(kmt::tr(validateNewPassword(newPasswordController())));
}

void SetPassController::typeConfirmPassword(const QString& text) {
    setConfirmPasswordController(withoutBlanks(text));
    if (!confirmPasswordError().isEmpty())
        setConfirmPasswordError(
            kmt::tr(validateConfirmPassword(confirmPasswordController(), newPasswordController())));
}

bool SetPassController::validateForm() {
    const QString newKey = validateNewPassword(newPasswordController());
    const QString confirmKey = validateConfirmPassword(confirmPasswordController(), newPasswordController());
    setNewPasswordError(newKey.isEmpty() ? QString() : kmt::tr(newKey));
    setConfirmPasswordError(confirmKey.isEmpty() ? QString() : kmt::tr(confirmKey));
    return newKey.isEmpty() && confirmKey.isEmpty();
}

SetPassControllerImp::SetPassControllerImp(Login* login, kmt::Registry* registry, const Clock* clock,
                                           SetPassArg argument, QObject* parent)
    : SetPassController(login ? login->services().request : nullptr, parent), m_login(login),
      m_registry(registry), m_clock(clock ? clock : &Clock::system()), m_argument(std::move(argument)),
      m_repository(baseRequest(), this) {}

void SetPassControllerImp::setNewPassword() {
    if (!validateForm())
        return;
    launchExclusive(QStringLiteral("save"), changePassword(), Loading::Flag);
}

LoginCtrl* SetPassControllerImp::loginController() {
    if (m_registry)
        if (auto* page = m_registry->find<LoginCtrl>())
            return page;
    if (!m_ownLogin) {
        m_ownLogin = new LoginCtrlImp(m_login, m_registry ? m_registry->find<LinkState>() : nullptr, this);
        m_ownLogin->setFeedback(feedback());
    }
    return m_ownLogin;
}

Action<> SetPassControllerImp::changePassword() {
    // The hash signs exactly the password that is sent.
    const QString password = newPasswordController().trimmed();
    const QString key = QStringLiteral("change");
    if (const std::optional<SetNewPasswordRequest> kept = m_unanswered.pending(key)) {
        const WriteFate fate = co_await m_unanswered.settle(key, changeFateOf(*kept));
        if (fate == WriteFate::Unknown) {
            showSnackBar(QStringLiteral("account_passwordStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        // Taken while the form now holds another password: that one is what the user wants sent.
        if (fate == WriteFate::Taken && kept->newPassword == password) {
            showSnackBar(QStringLiteral("account_passwordFoundOnServer"), defaultSnackBarMs, true);
            co_await changed(password);
            co_return;
        }
    }
    SetNewPasswordRequest request;
    request.username = m_argument.userName;
    request.newPassword = password;
    request.confirmPassword = confirmPasswordController().trimmed();
    request.otp = m_argument.otp;
    request.hash = passwordChangeHash(m_argument.userName, password, m_clock->now().toMSecsSinceEpoch(),
                                      m_login ? m_login->services().otpHashPeriodMs : 0,
                                      m_login ? m_login->services().signingKey : QString());
    const ForgotPassRepository::Reply reply =
        co_await m_unanswered.send(key, request, m_repository.changePassword(request));
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // The page keeps its inputs; the same code goes again with the next try.
        showRefusalReason(refusal);
        co_return;
    }
    if (!reply.reason.isEmpty())
        showSnackBar(reply.reason, defaultSnackBarMs, true);
    co_await changed(password);
}

Action<> SetPassControllerImp::changed(QString password) {
    if (!m_login)
        co_return;
    SecureStorage* secure = m_login->services().secureStorage;
    if (secure) {
        co_await secure->saveData(QString::fromLatin1(SecureStorage::keyLoginUserName), m_argument.userName);
        co_await secure->saveData(QString::fromLatin1(SecureStorage::keyLoginPassword), password);
    }
    LoginModel model;
    model.username = m_argument.userName;
    model.password = password;
    loginController()->funcLoginPos(model);
}

Action<WriteFate> SetPassControllerImp::changeFateOf(SetNewPasswordRequest sent) {
    if (!m_login)
        co_return WriteFate::Unknown;
    // Nothing is stored by this login: it only asks. A server that asks for a company, or that
    // lets the account in without a session, has taken the password all the same; a refusal
    // says it holds another. No answer goes on to the keeper (not known).
    ReLoginOptions options;
    LoginModel credentials;
    credentials.username = sent.username;
    credentials.password = sent.newPassword;
    options.credentials = credentials;
    options.companyQuestionIsAnswer = true;
    try {
        co_await m_login->reLogin(std::nullopt, options);
    } catch (const ReLoginWithoutSession&) {
        co_return WriteFate::Taken;
    } catch (const ResponseRefused&) {
        co_return WriteFate::NotTaken;
    }
    co_return WriteFate::Taken;
}

} // namespace kmt::account

#include "moc_set_pass_controller.cpp"
