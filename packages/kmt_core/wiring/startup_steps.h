#pragma once

// Start-up steps that feature packages provide. The splash finds them in the registry by these
// types (a package registers its implementation with `registry.put<kmt::SilentReLogin>(obj)` or
// through its KMT_PACKAGE block), so the shell never links a feature's internals and still starts
// when a package is not built: a missing step falls back to the least behaviour (no offline boxes
// or print boxes to open; no stored login can be renewed, so the user goes to "/login").

#include "kmt_core/token/models/login_model.h"
#include "kmt_core/token/models/login_response.h"

#include <QCoroTask>
#include <QStringList>

#include <optional>

namespace kmt {

// The silent re-login of a stored login. Completes when the re-login has ended, after it has
// navigated to the main page or to the login page itself; never lets an error escape.
class SilentReLogin {
public:
    virtual ~SilentReLogin() = default;
    virtual QCoro::Task<> funcQuickLoginPos() = 0;
};

// Registers the offline order domain's record types and opens its boxes; an error while opening
// reaches the caller.
class OfflineBoxesInit {
public:
    virtual ~OfflineBoxesInit() = default;
    virtual QCoro::Task<> initOfflineBoxes() = 0;
};

// Prepares printing: registers the print-template record types and opens the template box.
class PrintInit {
public:
    virtual ~PrintInit() = default;
    virtual QCoro::Task<> initPrint() = 0;
};

// Loads the current company's print templates (from the server, or the stored ones offline). The
// main page runs it at each of its creations, that is once per login.
class PrintConfigInit {
public:
    virtual ~PrintConfigInit() = default;
    virtual QCoro::Task<> initPrintConfig() = 0;
};

// Clears the current company's offline data (catalogue, order numbers and synced orders) and keeps
// the orders that still wait for sync; run at logout and when the user changes company, before
// the new company's id is stored. A failure reaches the caller and leaves everything as it was.
class OfflineDataCleanup {
public:
    virtual ~OfflineDataCleanup() = default;
    virtual QCoro::Task<> deleteDataBox() = 0;
};

// The broker subscription of the logged-in company. The main page subscribes at each of its
// creations; logout and a change of company unsubscribe and disconnect. Never lets an error
// escape: a broker that cannot be reached leaves the program working.
class BrokerSubscription {
public:
    virtual ~BrokerSubscription() = default;
    virtual QCoro::Task<> setupSocket() = 0;
    virtual QCoro::Task<> closeSocket() = 0;
};

// How a re-login is sent and which replies count as an answer.
struct ReLoginOptions {
    // The credentials typed on the login page; without them the stored ones (read through
    // AppInfor::getUsenamePassword, the one way they are read).
    std::optional<LoginModel> credentials;
    // A reply with data whose status is false (the server asks which company) is an answer, not a
    // refusal: the login page and the settings page's change of company then offer the choice.
    bool companyQuestionIsAnswer = false;
    // Stores the token of every reply that carries one, a refused one included: the silent
    // re-login at start keeps the newest token the server issued.
    bool storeAnyToken = false;
};

// A re-login's answer: the reply's data, and whether the server logged in (false only with
// ReLoginOptions::companyQuestionIsAnswer: it asks for one of `data.companies`).
struct ReLoginAnswer {
    LoginResponse data;
    bool accepted = false;
};

// The login session of the accounts package. Stores a login the stand-alone start of a feature
// package made (the session of `reply` with the company `companyId`, the first of the reply's when
// none, as the current one, then the permissions it grants); and renews a login. Without it only
// the token and the permissions are kept, and no stored login can be renewed.
class LoginSession {
public:
    virtual ~LoginSession() = default;
    virtual QCoro::Task<bool> saveSession(LoginResponse reply, std::optional<qint64> companyId) = 0;
    virtual void grantPermissions(const QStringList& permissionList) = 0;
    // Logs in again for `companyId` (none: "companyId" null). One way to end a failure, for every
    // caller: no answer throws RequestError; a reply without data, or a refused one (unless
    // `companyQuestionIsAnswer`), throws ResponseRefused with the reply's text, reason and code.
    // Nothing is stored but the token (`storeAnyToken`); the caller decides what a login keeps.
    virtual QCoro::Task<ReLoginAnswer> reLogin(std::optional<qint64> companyId, ReLoginOptions options) = 0;
};

// The screen's scale against its design size (the shared package's AppConfig): the stand-alone
// start takes it once its splash is on screen.
class DesignScale {
public:
    virtual ~DesignScale() = default;
    virtual void initDesignApp() = 0;
};

} // namespace kmt
