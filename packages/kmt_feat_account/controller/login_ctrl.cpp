/*
 * Runs the login page's form, the silent re-login at start-up and the change of stored user. A
 * login from the page checks the inputs, sends them through the shared Login object, stores the
 * credentials and permissions, then stores the session and opens the next page, or hands the
 * company list to the choice page. A refusal ends as a snack bar text on the page, while the
 * silent path ends on the login page. The fields are filled from the stored credentials when the
 * page starts, and passwordFromStore remembers where the password came from, so the first edit
 * discards it.
 */
#include "kmt_feat_account/controller/login_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/config_ty/link_state.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_account/routes/route_page_account.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLoginCtrl, "kmt.account.loginctrl")

namespace kmt::account {

namespace {

QString keyUser() {
    return QString::fromLatin1(SecureStorage::keyLoginUserName);
}
QString keyPassword() {
    return QString::fromLatin1(SecureStorage::keyLoginPassword);
}

} // namespace

QString LoginCtrl::validateUserName(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("login_errorUserName") : QString();
}

// Empty text gives no message here. Otherwise the length decides, both bounds included: 6 and 50
// characters pass, 5 and 51 give the error key.
QString LoginCtrl::validatePassword(const QString& text) {
    if (!text.isEmpty() && (text.size() < minPasswordLength || text.size() > maxPasswordLength))
        return QStringLiteral("login_errorPassword");
    return {};
}

void LoginCtrl::typePassword(const QString& text) {
    if (passwordFromStore()) {
        // The stored password stays unknown to whoever holds the device: editing it starts over.
        setPasswordFromStore(false);
        setPasswordController(QString());
        return;
    }
    // The message is recomputed only while one is showing, so a user typing a first password is
    // not told it is too short after one character, and a shown message goes away as soon as the
    // length fits.
    setPasswordController(text);
    if (!passwordError().isEmpty())
        setPasswordError(validatePassword(text));
}

bool LoginCtrl::validateForm() {
    // A stored user is shown instead of the input and needs no check.
    setUserNameError(hasStoredUser() ? QString() : validateUserName(userNameController()));
    // Both checks run before the result is formed, so a form with two bad inputs shows both
    // messages at once.
    setPasswordError(validatePassword(passwordController()));
    return userNameError().isEmpty() && passwordError().isEmpty();
}

// placeOf maps an id to its index in the list, which lets a repeat overwrite its entry in place.
// Companies (7, "A"), (9, "B"), (7, "C") give 7 "C" followed by 9 "B".
QVariantList companyChoices(const QList<Company>& companies) {
    QVariantList list;
    QHash<qint64, qsizetype> placeOf;
    for (const Company& company : companies) {
        const auto it = placeOf.constFind(company.id);
        const QVariantMap entry{{QStringLiteral("id"), company.id}, {QStringLiteral("name"), company.name}};
        if (it != placeOf.constEnd()) {
            list[*it] = entry;
            continue;
        }
        placeOf.insert(company.id, list.size());
        list.append(entry);
    }
    return list;
}

LoginCtrlImp::LoginCtrlImp(Login* login, LinkState* link, QObject* parent)
    : LoginCtrl(login ? login->services().request : nullptr, parent), m_login(login), m_link(link) {}

// Call it before onInit, which reads both values once; the orientation object is not owned here
// and must still exist then.
void LoginCtrlImp::setScreenOrientation(ScreenOrientation* orientation, bool tablet) {
    m_orientation = orientation;
    m_tablet = tablet;
}

void LoginCtrlImp::onInit() {
    if (m_tablet && m_orientation)
        m_orientation->setPreferredOrientations({ScreenOrientationKind::PortraitUp});
    launch(getDataUser());
    LoginCtrl::onInit();
}

// The values are read from AppInfor after its load has been awaited; read earlier, they would be
// those of a previous load. The password goes into the field together with passwordFromStore,
// which makes typePassword clear it on the first edit.
Action<> LoginCtrlImp::getDataUser() {
    AppInfor* infor = m_login->services().appInfor;
    co_await infor->getUsenamePassword();
    setUserNameController(infor->storedUserName());
    setStoredUserName(infor->storedUserName());
    setPasswordController(infor->storedPassword());
    setPasswordFromStore(!infor->storedPassword().isEmpty());
    setHasStoredUser(!infor->storedUserName().isEmpty());
}

void LoginCtrlImp::funcLoginPos() {
    if (!validateForm())
        return;
    launchExclusive(QStringLiteral("login"), _getCompanyUser(std::nullopt), Loading::Flag);
}

// Skips validateForm, because the credentials come from the model and not from the page's inputs.
// It uses the same "login" key as the form's login.
void LoginCtrlImp::funcLoginPos(const LoginModel& model) {
    launchExclusive(QStringLiteral("login"), _getCompanyUser(model), Loading::Flag);
}

QString LoginCtrlImp::messageForCode(const QString& code) {
    // The codes are settings of the translation table, compared in this order.
    const std::pair<const char*, const char*> known[] = {
        {"login_PASSWORD_INVALID", "login_loginPasswordNotCorrect"},
        {"login_ACCOUNT_NOT_ACTIVE", "login_userNotActive"},
        {"login_USER_NOT_FOUND", "login_userNotFound"},
        {"login_COMPANY_NOT_FOUND", "login_companyNotFound"},
    };
    // The reply's code is compared with the translated value of each codeKey, not with the key
    // itself, so changing those table entries changes which codes are recognised. A code matching
    // none gets the same text as an inactive account.
    for (const auto& [codeKey, textKey] : known)
        if (code == kmt::tr(QString::fromLatin1(codeKey)))
            return QString::fromLatin1(textKey);
    return QStringLiteral("login_userNotActive");
}

void LoginCtrlImp::showFailureText(const QString& text) {
    showSnackBar(failureTextOf(text), defaultSnackBarMs, false);
}

// Each way out is an early return with a message, apart from the accepted login without a company,
// which is just logged. Exceptions other than refusals are not caught here and pass on to whoever
// runs the task.
Action<> LoginCtrlImp::_getCompanyUser(std::optional<LoginModel> model) {
    if (!m_link || !m_link->hasLink()) {
        if (feedback())
            feedback()->showErrorMessage(qtTrId("connectInternet_messageUseNoInternet"));
        co_return;
    }
    // Trimmed once, so the credentials stored further down are exactly the ones sent.
    LoginModel sent;
    sent.username = (model ? model->username : userNameController()).trimmed();
    sent.password = (model ? model->password : passwordController()).trimmed();
    ReLoginOptions options;
    options.credentials = sent;
    // Makes a reply that asks for a company come back as an answer with accepted false, which the
    // last branches below handle.
    options.companyQuestionIsAnswer = true;
    ReLoginAnswer answer;
    // LoginRefused derives from ResponseRefused, so its handler has to stand first; in the other
    // order the base handler would take it and hasMessage would never be consulted.
    try {
        answer = co_await m_login->reLogin(std::nullopt, options);
    } catch (const LoginRefused& refusal) {
        // The first message's code has a text of its own (an empty or unknown code included);
        // only a reply without messages shows its reason.
        showFailureText(refusal.hasMessage() ? messageForCode(refusal.code()) : refusal.reason());
        co_return;
    } catch (const ResponseRefused& refusal) {
        showFailureText(refusal.code().isEmpty() ? refusal.reason() : messageForCode(refusal.code()));
        co_return;
    }
    // The reference points into answer, which lives in the coroutine's frame, so it stays valid
    // across the awaits below.
    const LoginResponse& data = answer.data;
    // A reply with data: the credentials sent and the permissions are kept whatever follows.
    SecureStorage* secure = m_login->services().secureStorage;
    co_await secure->saveData(keyUser(), sent.username);
    co_await secure->saveData(keyPassword(), sent.password);
    m_login->getPermission(data.permissionList);
    if (answer.accepted) {
        // An accepted login that offers no company stores no token, company or user, and ends
        // there without a message.
        const bool stored = co_await m_login->saveData(data);
        if (!stored) {
            qCInfo(lcLoginCtrl) << "accepted login without a company: nothing stored";
            co_return;
        }
        // Must follow saveData, since loginSuccess loads the stored login. True asks for the check
        // that sends a user with the default password to the forced change.
        co_await m_login->loginSuccess(true);
    } else if (data.companies.isEmpty()) {
        // The server asks for a company and offers none: a choice page would be empty.
        showFailureText(QStringLiteral("login_companyNotFound"));
    } else {
        RouteLogin::navToSelectCompanyPage(*m_login, companyChoices(data.companies));
    }
}

void LoginCtrlImp::openForgotPassword() {
    if (m_login)
        m_login->pushPage(RoutePageAccount::forgotPassword);
}

void LoginCtrlImp::openRegister() {
    if (m_login)
        m_login->pushPage(RoutePageAccount::registerAccount);
}

void LoginCtrlImp::changeUser() {
    if (isLoading() || !feedback())
        return;
    // The dialog may be answered after this controller is gone, so the callback holds a guarded
    // pointer and does nothing in that case.
    QPointer<LoginCtrlImp> self(this);
    feedback()->showDialogConfirm(
        qtTrId("login_loginChangeUserHelp"), QStringLiteral("label_accept"),
        [self] {
            if (self)
                self->launch(self->deleteStoredUser());
        },
        {}, QStringLiteral("label_cancel"), QStringLiteral("label_notification"));
}

// Storage is emptied first and AppInfor reloaded from it, so that its copy does not keep the old
// user. Clearing passwordFromStore matters too: left set, the next typed character would be taken
// as an edit of a stored password and dropped.
Action<> LoginCtrlImp::deleteStoredUser() {
    SecureStorage* secure = m_login->services().secureStorage;
    co_await secure->deleteData(keyUser());
    co_await secure->deleteData(keyPassword());
    co_await m_login->services().appInfor->getUsenamePassword();
    setUserNameController(QString());
    setPasswordController(QString());
    setPasswordFromStore(false);
    setStoredUserName(QString());
    setHasStoredUser(false);
}

QCoro::Task<> LoginCtrlImp::funcQuickLoginPos() {
    // A local guarded copy: past the first await the code uses this and no member, so it does not
    // depend on the controller still being there. It is tested again after a wait, as the Login
    // may have gone meanwhile.
    QPointer<Login> login = m_login;
    if (!login)
        co_return;
    // Without a link no re-login is tried; the stored login is opened as it is. False skips the
    // default-password check on this path and on the one below.
    if (!m_link || !m_link->hasLink()) {
        try {
            co_await login->loginSuccess(false);
            co_return;
        } catch (const std::exception& e) {
            qCWarning(lcLoginCtrl) << "stored login not loaded:" << e.what();
        }
        if (login)
            login->openPage(route_names::login);
        co_return;
    }
    try {
        // The newest token the server issued is kept even when it refuses the login.
        ReLoginOptions options;
        options.storeAnyToken = true;
        // Asks for the company stored in AppBox, so the user returns to the company last used and
        // not to the first of the reply's list.
        const ReLoginAnswer answer = co_await login->reLogin(login->services().appBox->comId(), options);
        if (!login)
            co_return;
        login->getPermission(answer.data.permissionList);
        co_await login->loginSuccess(false);
        co_return;
    } catch (const std::exception& e) {
        // A refusal, no answer or an unreadable reply alike: the login page, where the stored
        // credentials fill the form.
        qCInfo(lcLoginCtrl) << "silent re-login failed:" << e.what();
    }
    if (login)
        login->openPage(route_names::login);
}

} // namespace kmt::account

#include "moc_login_ctrl.cpp"
