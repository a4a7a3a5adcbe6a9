/*
 * Renews logins, stores the session of a login and opens the page that follows. reLogin talks to
 * the server and returns the reply, saveData writes the chosen company and the user to the box and
 * the key store, and loginSuccess works from what AppInfor then holds, so it belongs after
 * saveData. Apart from the navigator, the services are used without a null check and must be set.
 */
#include "kmt_feat_account/controller/login.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_args.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/json.h"
#include "kmt_core/wiring/permission.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLogin, "kmt.account.login")

namespace kmt::account {

// The members after m_services are built from it and not from the parameter, which has been moved
// from by then.
Login::Login(LoginServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_owner(m_services.request),
      m_loginRepository(m_services.request, &m_owner), m_storeConfigRepository(m_services.request, &m_owner) {
}

// With companies 7 and 9 in the reply, no id gives 7 and id 9 gives 9. Id 5 gives nothing: an
// unknown id does not fall back to the first.
std::optional<Company> Login::chooseCompany(const LoginResponse& reply, std::optional<qint64> idCompany) {
    if (!idCompany) {
        if (reply.companies.isEmpty())
            return std::nullopt;
        return reply.companies.constFirst();
    }
    for (const Company& company : reply.companies)
        if (company.id == *idCompany)
            return company;
    return std::nullopt;
}

QCoro::Task<ReLoginAnswer> Login::reLogin(std::optional<qint64> companyId, ReLoginOptions options) {
    LoginModel model;
    if (options.credentials) {
        model = *options.credentials;
    } else {
        AppInfor& infor = *m_services.appInfor;
        // The stored name and password are read from AppInfor only after this await, which loads
        // them.
        co_await infor.getUsenamePassword();
        model.username = infor.storedUserName();
        model.password = infor.storedPassword();
    }
    BaseResponsePos<LoginResponse> reply = co_await m_loginRepository.getAuthenticate(model, companyId);
    // Has to stay ahead of the refusal checks: they throw, and the token of a refused reply would
    // be lost.
    if (options.storeAnyToken && reply.data && !reply.data->idToken.isEmpty())
        co_await m_services.appBox->put(QString::fromLatin1(app_info::keyToken), reply.data->idToken);
    // A refusal also tells whether the reply held messages: the login's text depends on it.
    const auto throwIfRefused = [&reply] {
        try {
            reply.throwIfRefused();
        } catch (const ResponseRefused& refused) {
            throw LoginRefused(refused.text(), refused.reason(), refused.code(), !reply.message.isEmpty());
        }
    };
    if (!options.companyQuestionIsAnswer)
        throwIfRefused();
    // Status false with data: the server asks for a company. Without data nothing can go on: a
    // refusal says so as one, an acceptance without the session as its own kind.
    if (!reply.data) {
        // A refusal gets this far only with companyQuestionIsAnswer set, as the check above has
        // thrown otherwise. When this call returns, the reply was an acceptance without data.
        throwIfRefused();
        throw ReLoginWithoutSession(reply.failureText(), reply.reason, reply.firstCode());
    }
    ReLoginAnswer answer;
    answer.accepted = reply.status;
    answer.data = std::move(*reply.data);
    co_return answer;
}

QCoro::Task<bool> Login::saveData(LoginResponse reply, std::optional<qint64> idCompany) {
    // The company is settled before the first write, so a false result means that nothing was
    // stored.
    const std::optional<Company> company = chooseCompany(reply, idCompany);
    if (!company)
        co_return false;
    AppBox& box = *m_services.appBox;
    co_await box.put(QString::fromLatin1(app_info::keyToken), reply.idToken);
    co_await box.put(QString::fromLatin1(app_info::keyComId), company->id);
    // Issued before the read below; the key store serves requests in order, so the read sees it.
    co_await m_services.secureStorage->saveData(QString::fromLatin1(SecureStorage::keyLoginUserName),
                                                reply.userName);
    co_await box.put(QString::fromLatin1(app_info::keyLastCompany),
                     QVariant::fromValue(company->mapToLastCompany()));
    // Reads the name back into AppInfor, because LastUser takes its username from there and not
    // from the reply.
    co_await m_services.appInfor->getUsenamePassword();
    LastUser user;
    user.id = reply.id;
    user.comId = reply.companyId; // the reply's own company, not the chosen one
    user.fullname = reply.fullName;
    user.username = m_services.appInfor->storedUserName();
    user.jwt = reply.idToken;
    user.role = reply.role;
    user.permissions = reply.permissions;
    co_await box.put(QString::fromLatin1(app_info::keyLastUser), QVariant::fromValue(user));
    co_await box.put(QString::fromLatin1(app_info::keyLoginFirstTimeSession), m_services.clock->now());
    co_return true;
}

QCoro::Task<> Login::loginSuccess(bool isCheckPassDefault) {
    AppInfor& infor = *m_services.appInfor;
    infor.initData();
    co_await infor.getUsenamePassword();
    // The page opens only after both refreshes have ended. They log their errors instead of
    // passing them on, so a server that fails to answer does not keep the user from the page.
    co_await getAppInfoConfigs();
    // An empty setting never matches: no build forces a change for an empty password.
    const bool usesDefault =
        !m_services.defaultPassword.isEmpty() && infor.storedPassword() == m_services.defaultPassword;
    // Both conditions are needed: a caller passing false reaches the main page even with the
    // default password.
    if (isCheckPassDefault && usesDefault)
        openPage(route_names::changePassword, ChangePasswordArgs{.forced = true}.toArgs());
    else
        openPage(route_names::pageBuilder);
}

QCoro::Task<> Login::getAppInfoConfigs() {
    // Both run at once; each saves the whole in-memory record after its own copy, so the record
    // saved last holds both.
    QCoro::Task<> config = getCompanyConfig();
    // A QCoro task starts when it is called, not when it is awaited, so this request goes out
    // while the first is pending. Awaiting the first one before this line would run them in turn.
    QCoro::Task<> owner = getDataOrder();
    co_await config;
    co_await owner;
}

QCoro::Task<> Login::getCompanyConfig() {
    // Copied before the first suspension, so the request keeps this company even if lastCompany
    // changes meanwhile. Without a company there is nothing to ask for.
    const std::optional<qint64> id = m_services.appInfor->lastCompany.id;
    if (!id)
        co_return;
    try {
        auto answer = co_await m_storeConfigRepository.getConfigStore(*id);
        co_await m_services.appInfor->applyStoreConfig(std::move(answer));
    } catch (const std::exception& e) {
        // The stored settings stay; the next login refreshes them.
        qCInfo(lcLogin) << "store configuration not refreshed:" << e.what();
    }
}

QCoro::Task<> Login::getDataOrder() {
    const std::optional<qint64> id = m_services.appInfor->lastCompany.id;
    if (!id)
        co_return;
    // Has its own catch, so a failure here leaves the store configuration's refresh untouched, and
    // the other way round. The try also covers applying the answer, not just fetching it.
    try {
        auto answer = co_await m_storeConfigRepository.getOwnerInfo(*id);
        co_await m_services.appInfor->applyOwnerInfo(std::move(answer));
    } catch (const std::exception& e) {
        qCInfo(lcLogin) << "owner information not refreshed:" << e.what();
    }
}

// Neither saveData nor loginSuccess calls this; saveData only records the list in LastUser.
// Granting is a separate step for the caller.
void Login::getPermission(const QStringList& permissionList) {
    m_services.permission->grantFromLogin(permissionList);
}

void Login::deletePermissions() {
    m_services.permission->revokeAll();
}

void Login::openPage(const QString& route, const QVariantMap& args) {
    if (m_services.navigator)
        m_services.navigator->offAllNamed(route, args);
    // Emitted with or without a navigator, and after it has been called, so a listener learns the
    // route in both cases. pushPage and replacePage keep the same order with their own signals.
    Q_EMIT pageOpened(route, args);
}

void Login::pushPage(const QString& route, const QVariantMap& args) {
    if (m_services.navigator)
        m_services.navigator->open(route, args);
    Q_EMIT pagePushed(route, args);
}

// The forgotten-password controller comes through here to put the code page in place of its own.
void Login::replacePage(const QString& route, const QVariantMap& args) {
    if (m_services.navigator)
        m_services.navigator->offNamed(route, args);
    Q_EMIT pageReplaced(route, args);
}

} // namespace kmt::account

#include "moc_login.cpp"
