#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/token/repo/login_repository.h"
#include "kmt_core/token/repo/store_config_repository.h"
#include "kmt_core/wiring/startup_steps.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace kmt {
class AppBox;
class AppInfor;
class BaseRequest;
class Clock;
class Navigator;
class Permission;
class SecureStorage;
} // namespace kmt

namespace kmt::account {

// What a login needs of the rest of the program.
struct LoginServices {
    BaseRequest* request = nullptr;
    AppBox* appBox = nullptr;
    AppInfor* appInfor = nullptr;
    SecureStorage* secureStorage = nullptr;
    Permission* permission = nullptr;
    const Clock* clock = nullptr;
    // Null in logic tests: pageOpened still tells where the login went.
    Navigator* navigator = nullptr;
    // The account password the server gives new accounts; logging in with it forces a change.
    QString defaultPassword;
    // The signing constant (32 hexadecimal digits) the server checks the password-change and
    // sign-up hashes against, and the length of the password-change hash's time period.
    QString signingKey;
    qint64 otpHashPeriodMs = 5 * 60 * 1000;
};

// A re-login the server accepted without sending the session: nothing can be stored and the user
// is not logged in again. The reply's reason says why; the password change shows it as a success.
class ReLoginWithoutSession : public ResponseRefused {
public:
    using ResponseRefused::ResponseRefused;
};

// The server refused the login. It tells a reply without messages (its "reason" is the text) from
// one whose first message has an empty code (that code is mapped like any other).
class LoginRefused : public ResponseRefused {
public:
    LoginRefused(QString text, QString reason, QString code, bool hasMessage)
        : ResponseRefused(std::move(text), std::move(reason), std::move(code)), m_hasMessage(hasMessage) {}
    bool hasMessage() const { return m_hasMessage; }

private:
    bool m_hasMessage;
};

// The one login procedure of the run, shared by the login page, the company choice, the silent
// re-login, the password change and the settings page's change of company. Its requests belong to
// a controller of its own that is never closed, so a login is not cancelled when its page goes.
class Login : public QObject {
    Q_OBJECT
public:
    explicit Login(LoginServices services, QObject* parent = nullptr);

    LoginRepository& loginRepository() { return m_loginRepository; }
    const LoginServices& services() const { return m_services; }

    // The company a reply stands for: the first of its list with id `idCompany`, or the first of
    // the list when none is asked for. None when the list holds no such company.
    static std::optional<Company> chooseCompany(const LoginResponse& reply, std::optional<qint64> idCompany);

    // The one re-login of the program (the login page, the silent re-login at start, the company
    // choice, the settings page's change of company, the password change and, through
    // kmt::LoginSession, the shell): see kmt::LoginSession::reLogin for what ends it.
    QCoro::Task<ReLoginAnswer> reLogin(std::optional<qint64> companyId, ReLoginOptions options = {});

    // Stores a successful login: token, company id, user name, current company, user and login
    // time. False, with nothing written, when the reply holds neither the chosen nor any company.
    QCoro::Task<bool> saveData(LoginResponse reply, std::optional<qint64> idCompany = std::nullopt);
    // Loads the stored login, refreshes the store's settings and opens the main page (or the forced
    // password change when `isCheckPassDefault` and the stored password is the default one).
    QCoro::Task<> loginSuccess(bool isCheckPassDefault = true);
    // Both settings refreshes at once; each failure leaves the record as it was.
    QCoro::Task<> getAppInfoConfigs();
    QCoro::Task<> getCompanyConfig();
    QCoro::Task<> getDataOrder();

    void getPermission(const QStringList& permissionList);
    void deletePermissions();

    // Replaces every open page by `route`.
    void openPage(const QString& route, const QVariantMap& args = {});
    // Opens `route` over the current page.
    void pushPage(const QString& route, const QVariantMap& args = {});
    // Replaces the current page by `route`.
    void replacePage(const QString& route, const QVariantMap& args = {});

Q_SIGNALS:
    void pageOpened(const QString& route, const QVariantMap& args);
    void pagePushed(const QString& route, const QVariantMap& args);
    void pageReplaced(const QString& route, const QVariantMap& args);

private:
    LoginServices m_services;
    BaseController m_owner;
    LoginRepository m_loginRepository;
    StoreConfigRepository m_storeConfigRepository;
};

} // namespace kmt::account
