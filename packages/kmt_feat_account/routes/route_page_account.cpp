/*
 * Binds the account pages to their controllers and puts the package's services in the registry. At
 * package start one Login is built from services looked up there, then the startup and session
 * objects that share it, and last the route table goes to the context. When a route opens, its
 * factory looks up that same Login, hands over what the page's arguments carry and returns the
 * controller. The look-ups run when a factory is called, not when the table is built, so what they
 * need has to be registered by then.
 */
#include "kmt_feat_account/routes/route_page_account.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/config_ty/link_state.h"
#include "kmt_core/package/package_context.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_core/wiring/screen_orientation.h"
#include "kmt_core/wiring/startup_steps.h"
#include "kmt_feat_account/controller/account_startup.h"
#include "kmt_feat_account/controller/forgot_pass_ctrl.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_account/controller/login_ctrl.h"
#include "kmt_feat_account/controller/login_session.h"
#include "kmt_feat_account/controller/otp_controller.h"
#include "kmt_feat_account/controller/register_ctrl.h"
#include "kmt_feat_account/controller/select_company_ctrl.h"
#include "kmt_feat_account/controller/set_pass_controller.h"

#include <QUrl>

namespace kmt::account {

namespace {

// Joins the file name to the package's resource folder: "OtpPageM.qml" becomes
// qrc:/Kmt/Feat/Account/ui/OtpPageM.qml. The name is read as Latin-1 and is not checked, so a
// misspelt one shows up only when the page is loaded.
QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Account/ui/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> RoutePageAccount::route() {
    // An entry gives the route's name, its M and W page files, the factory and, where there is
    // one, the type the controller is registered under. A factory finishes its setters before it
    // returns, so the caller never gets a half-set controller.
    return {
        {route_names::login, page("LoginPageM.qml"), page("LoginPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             auto* controller = new LoginCtrlImp(registry.find<Login>(), registry.find<kmt::LinkState>());
             controller->setScreenOrientation(registry.find<kmt::ScreenOrientation>(),
                                              kmt::FeatureServices::from(registry).tablet);
             return controller;
         },
         kmt::registerAs<LoginCtrl>()},
        {selectCompanyRoute, page("SelectCompanyPageM.qml"), page("SelectCompanyWPage.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             auto* controller =
                 new SelectCompanyCtrlImp(registry.find<Login>(), registry.find<kmt::LinkState>());
             // Missing arguments read as an empty list and false, so a route opened without them
             // offers no companies and counts as coming from the login page.
             const SelectCompanyArgs choice = SelectCompanyArgs::fromArgs(args);
             controller->setCompanies(choice.companies);
             controller->setChangeCompanyFromProfilePage(choice.fromProfilePage);
             controller->setLeaving(registry.find<kmt::BrokerSubscription>());
             return controller;
         },
         kmt::registerAs<SelectCompanyCtrl>()},
        {forgotPassword, page("ForgotPasswordM.qml"), page("ForgotPasswordW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new ForgotPassCtrlImp(registry.find<Login>());
         },
         kmt::registerAs<ForgotPassCtrl>()},
        {otp, page("OtpPageM.qml"), page("OtpPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // Kept in a local because both the constructor and the sign-up branch below need it.
             // If no sign-up form is registered, the controller is returned without shared
             // sign-ups.
             const OtpArgument argument = OtpArgument::fromArgs(args);
             auto* controller =
                 new OtpControllerImp(registry.find<Login>(), registry.find<kmt::Clock>(), argument);
             // A sign-up's code page opens over its form, which keeps what its creation left.
             if (argument.isRegister)
                 if (auto* form = registry.find<RegisterCtrl>())
                     controller->setSignUps(form->signUps());
             return controller;
         },
         kmt::registerAs<OtpController>()},
        {changePassword, page("SetNewPassWordPageM.qml"), page("SetNewPassWordPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // The registry itself is passed on because the controller uses the login page's
             // controller if one is registered and otherwise logs in through its own.
             return new SetPassControllerImp(registry.find<Login>(), &registry, registry.find<kmt::Clock>(),
                                             SetPassArg::fromArgs(args));
         },
         kmt::registerAs<SetPassController>()},
        {registerAccount, page("RegisterPageM.qml"), page("RegisterPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new RegisterCtrlImp(registry.find<Login>());
         },
         kmt::registerAs<RegisterCtrl>()},
        {success, page("RegisterSuccessPageM.qml"), page("RegisterSuccessPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             // This entry names no type to register, so other controllers can't look this one up
             // through the table.
             return new RegisterSuccessCtrl(registry.find<Login>());
         }},
    };
}

// The choice travels as a plain map; the select-company factory reads it back with the same two
// keys, so toArgs and fromArgs must change together.
void RouteLogin::navToSelectCompanyPage(Login& login, const QVariantList& companies, bool fromProfilePage) {
    login.pushPage(selectCompanyRoute,
                   SelectCompanyArgs{.companies = companies, .fromProfilePage = fromProfilePage}.toArgs());
}

} // namespace kmt::account

KMT_PACKAGE(kmt_feat_account) {
    kmt::Registry& registry = context.registry();
    kmt::account::LoginServices services;
    services.request = registry.find<kmt::BaseRequest>();
    services.appBox = registry.find<kmt::AppBox>();
    services.appInfor = registry.find<kmt::AppInfor>();
    services.secureStorage = registry.find<kmt::SecureStorage>();
    services.permission = registry.find<kmt::Permission>();
    services.clock = registry.find<kmt::Clock>();
    services.navigator = registry.find<kmt::Navigator>();
    // QStringLiteral accepts only a string literal, so this macro and the next must expand to
    // quoted text when the package is built.
    services.defaultPassword = QStringLiteral(TALLYRA_DEFAULT_ACCOUNT_PASSWORD);
    services.signingKey = QStringLiteral(TALLYRA_ACCOUNT_SIGNING_KEY);
    services.otpHashPeriodMs = TALLYRA_OTP_HASH_PERIOD_MS;
    // Login comes first: the startup and session objects below are built around its pointer.
    auto* login = context.addService<kmt::account::Login>(services);
    auto* startup = context.addService<kmt::account::AccountStartup>(login, registry.find<kmt::LinkState>());
    registry.put<kmt::SilentReLogin>(startup);
    registry.put<kmt::LoginSession>(context.addService<kmt::account::AccountLoginSession>(login));
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_account` logs in with the account of the
    // environment and opens the login page.
    routes.append(kmt::standaloneRoute(kmt::route_names::login));
#endif
    routes.append(kmt::account::RoutePageAccount::route());
    context.addRoutes(routes);
}
