/*
 * Changes the account's password on the server, then logs in again with the new one. confirm()
 * checks the form, settles an earlier change whose answer was lost, sends the new request and
 * hands an accepted password to changed(), which stores it and calls reLogin(). That order
 * matters: the server must accept before the key store is written, and the key store must be
 * written before the login. The form is cleared only when the whole path succeeds, so each earlier
 * exit leaves the typed text in place.
 */
#include "kmt_feat_setting/feature/change_password/change_password_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_feat_account/controller/login.h"

namespace kmt::setting {

namespace {
constexpr auto kChangePassword = "/api/client/user/change-password";
}

// Builds the JSON body by hand from the request. The request is taken by value, so the coroutine
// owns its copy while it waits for the answer.
QCoro::Task<BaseResponsePos<LoginResponse>>
ChangePasswordRepository::changePassword(ChangePasswordRequest body) {
    RequestMap map;
    map.insert(QStringLiteral("oldPassword"), body.oldPassword);
    map.insert(QStringLiteral("newPassword"), body.newPassword);
    map.insert(QStringLiteral("confirmPassword"), body.confirmPassword);
    map.insert(QStringLiteral("isLogoutAll"), body.isLogoutAll);
    SendArgs args;
    args.jsonMap = std::move(map);
    co_return co_await sendPos<LoginResponse>(QString::fromLatin1(kChangePassword), RequestMethod::POST,
                                              std::move(args));
}

// Gives an error key, or an empty string when the text passes. The length counts outer spaces,
// since only the blank test trims: six spaces fail as blank, while " abcd " passes with its 6
// characters. The limits 6 and 50 are both allowed.
QString ChangePasswordCtr::passwordRule(const QString& text) {
    const qsizetype n = text.size();
    return text.trimmed().isEmpty() || n < 6 || n > 50 ? QStringLiteral("login_errorPassword") : QString();
}

QString ChangePasswordCtr::reasonText(const QString& reason) {
    if (reason == u"changePassword_PASSWORD_DUPLICATE_CODE")
        return QStringLiteral("changePassword_reasonDuplicate");
    if (reason == u"changePassword_EXCEPTION_ERROR")
        return QStringLiteral("changePassword_reasonException");
    if (reason == u"changePassword_SUCCESS")
        return QStringLiteral("changePassword_success");
    // An unlisted reason goes through unchanged, so text that is already readable still reaches
    // the user.
    return reason;
}

// Empties the texts and their errors together, so no old error stands beside an empty field. The
// isLogoutAll choice is kept.
void ChangePasswordCtr::clearForm() {
    setCurrentPasswordController(QString());
    setNewPasswordController(QString());
    setConfirmPasswordController(QString());
    setCurrentPasswordError(QString());
    setNewPasswordError(QString());
    setConfirmPasswordError(QString());
}

bool ChangePasswordCtr::validateCurrent() {
    setCurrentPasswordError(passwordRule(currentPasswordController()));
    return currentPasswordError().isEmpty();
}

bool ChangePasswordCtr::validateNew() {
    setNewPasswordError(passwordRule(newPasswordController()));
    return newPasswordError().isEmpty();
}

// The comparison with the new password runs only once the length rule passes, so a short
// confirmation shows the length error, not the mismatch. The result depends on the new password
// too: editing that field afterwards leaves this error as it was until this runs again.
bool ChangePasswordCtr::validateConfirm() {
    QString error = passwordRule(confirmPasswordController());
    if (error.isEmpty() && confirmPasswordController() != newPasswordController())
        error = QStringLiteral("changePassword_errorPasswordConfirmIsNotCorrect");
    setConfirmPasswordError(error);
    return error.isEmpty();
}

ChangePasswordCtrImp::ChangePasswordCtrImp(BaseRequest* request, account::Login* login, QObject* parent)
    : ChangePasswordCtr(request, parent), m_login(login), m_repository(request, this) {}

// The name comes from the login's stored data; without a login or its appInfor it stays unset.
void ChangePasswordCtrImp::onInit() {
    if (m_login && m_login->services().appInfor)
        setAccountName(m_login->services().appInfor->storedUserName());
    ChangePasswordCtr::onInit();
}

void ChangePasswordCtrImp::confirm() {
    launchExclusive(QStringLiteral("save"), confirmAction(), Loading::Overlay);
}

void ChangePasswordCtrImp::cancelChange() {
    // The pointer goes in as an argument, not a capture: a coroutine copies its parameters into
    // its own frame, while captures live in the lambda object, which is gone once this statement
    // ends.
    if (m_login)
        launch(
            [](QPointer<account::Login> login) -> Action<> { co_await login->loginSuccess(false); }(m_login));
}

Action<> ChangePasswordCtrImp::confirmAction() {
    // A single & runs all three checks whatever the first gives, so every wrong field shows its
    // error at once; && would stop at the first.
    const bool ok = validateCurrent() & validateNew() & validateConfirm();
    if (!ok)
        co_return;
    // Copied from the form before the first wait, so typing during the request changes neither
    // what is sent nor what is stored later.
    ChangePasswordRequest body;
    body.oldPassword = currentPasswordController();
    body.newPassword = newPasswordController();
    body.confirmPassword = confirmPasswordController();
    body.isLogoutAll = isLogoutAll();
    // One fixed key, so a kept change is found again whatever passwords are typed now.
    const QString key = QStringLiteral("change");
    // The last change got no answer: the server may hold the new password while the key store
    // holds the old one. Learnt first; taken, it is done as if its answer had come.
    if (const std::optional<ChangePasswordRequest> kept = m_unanswered.pending(key)) {
        // changeFateOf() is asked about the kept request, not the one just typed. NotTaken is the
        // one fate that goes on to send the new body; the other two end the action here.
        const WriteFate fate = co_await m_unanswered.settle(key, changeFateOf(*kept));
        if (fate == WriteFate::Unknown) {
            showSnackBar(QStringLiteral("changePassword_stateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            showSnackBar(QStringLiteral("changePassword_foundOnServer"), defaultSnackBarMs, true);
            co_await changed(kept->newPassword);
            co_return;
        }
    }
    // The body is handed over beside the call itself, so that a lost answer can later be settled
    // with the passwords that were sent.
    const BaseResponsePos<LoginResponse> reply =
        co_await m_unanswered.send(key, body, m_repository.changePassword(body));
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // The server's reason codes have texts of their own; the form keeps what was typed.
        showSnackBar(failureTextOf(reasonText(refusal.reason())), defaultSnackBarMs, false);
        co_return;
    }
    // Shown before the re-login, which replaces this page when it succeeds.
    showSnackBar(reasonText(reply.reason), defaultSnackBarMs, true);
    // The password of the copied body, which is the one the server accepted, not the field's
    // present text.
    co_await changed(body.newPassword);
}

// The store is written first because reLogin() passes no credentials of its own. Without a login
// controller nothing is stored and no login follows.
Action<> ChangePasswordCtrImp::changed(QString newPassword) {
    if (!m_login)
        co_return;
    co_await m_login->services().secureStorage->saveData(QString::fromLatin1(SecureStorage::keyLoginPassword),
                                                         newPassword);
    co_await reLogin();
}

// Tries the new password, then the old one. New let in gives Taken; new refused and old let in
// gives NotTaken; both refused gives Unknown, as does a missing login controller, since nothing
// can be asked then.
Action<WriteFate> ChangePasswordCtrImp::changeFateOf(ChangePasswordRequest sent) {
    if (!m_login)
        co_return WriteFate::Unknown;
    AppInfor& infor = *m_login->services().appInfor;
    co_await infor.getUsenamePassword();
    // Read once, so both attempts ask about the same company.
    const std::optional<qint64> comId = m_login->services().appBox->comId();
    // Whether the server lets `password` in; a login answered without its session still took
    // the password. No answer goes on to the keeper (not known).
    const auto letsIn = [this, &infor, comId](QString password) -> Action<bool> {
        // Credentials are set explicitly so that the attempt tests the given password rather than
        // whatever the key store holds.
        ReLoginOptions options;
        LoginModel credentials;
        credentials.username = infor.storedUserName();
        credentials.password = std::move(password);
        options.credentials = credentials;
        try {
            co_await m_login->reLogin(comId, options);
        } catch (const account::ReLoginWithoutSession&) {
            co_return true;
        } catch (const ResponseRefused&) {
            co_return false;
        }
        co_return true;
    };
    const bool newOne = co_await letsIn(sent.newPassword);
    if (newOne)
        co_return WriteFate::Taken;
    // Reached only when the new password was refused. A refusal alone does not prove the change
    // failed, so the old password has to be let in before NotTaken is given.
    const bool oldOne = co_await letsIn(sent.oldPassword);
    co_return oldOne ? WriteFate::NotTaken : WriteFate::Unknown;
}

// Needs m_login to be set; changed() tests it before it starts. The login counts as done only
// after three steps in order: the server lets the user in, the answer is saved, and loginSuccess()
// takes over.
Action<> ChangePasswordCtrImp::reLogin() {
    const std::optional<qint64> comId = m_login->services().appBox->comId();
    // The new password is stored already; a re-login that does not log in shows the reply's
    // reason, green when the server accepted it without the session, red when it refused, and the
    // user stays here. No answer ends here, shown by the runner.
    ReLoginAnswer answer;
    try {
        answer = co_await m_login->reLogin(comId);
    } catch (const account::ReLoginWithoutSession& accepted) {
        // An acceptance without a reason shows nothing, rather than an empty message.
        if (!accepted.reason().isEmpty())
            showSnackBar(accepted.reason(), defaultSnackBarMs, true);
        co_return;
    } catch (const ResponseRefused& refusal) {
        showRefusalReason(refusal);
        co_return;
    }
    // The answer is saved under the company id read before the login. When saving gives false the
    // user stays on the page, and loginSuccess() is not reached.
    const bool stored = co_await m_login->saveData(answer.data, comId);
    if (!stored) {
        showSnackBar(QStringLiteral("login_companyNotFound"), defaultSnackBarMs, false);
        co_return;
    }
    // Cleared before loginSuccess(), so the passwords do not stay in the form while the next step
    // runs.
    clearForm();
    co_await m_login->loginSuccess(false);
}

} // namespace kmt::setting

#include "moc_change_password_ctrl.cpp"
