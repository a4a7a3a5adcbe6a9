#pragma once

#include "kmt_core/route/navigator.h"

#include "kmt_core/route/route_names.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

namespace kmt::account {

class Login;

// The company-choice page: pushed on top of the login page or the settings page, never opened by
// the user directly.
inline constexpr QLatin1String selectCompanyRoute = kmt::route_names::selectCompany;

// The company choice: the companies to choose from ([{id, name}] in the server's order) and
// whether the settings page changes the company (`fromProfilePage`) rather than the login page.
struct SelectCompanyArgs {
    static constexpr QLatin1String companiesKey{"companies"};
    static constexpr QLatin1String fromProfilePageKey{"fromProfilePage"};

    QVariantList companies;
    bool fromProfilePage = false;

    QVariantMap toArgs() const { return {{companiesKey, companies}, {fromProfilePageKey, fromProfilePage}}; }
    static SelectCompanyArgs fromArgs(const QVariantMap& args) {
        return {.companies = args.value(companiesKey).toList(),
                .fromProfilePage = args.value(fromProfilePageKey).toBool()};
    }
};

// The account package's routes, in the route table's order.
struct RoutePageAccount {
    // Password recovery: the account, its one-time code (shared with sign-up), the new password.
    static constexpr QLatin1String forgotPassword{"/forgot_password"};
    static constexpr QLatin1String otp{"/otp"};
    static constexpr QLatin1String changePassword{"/change_password"};
    // Sign-up: the form, then (after the code page) the success page.
    static constexpr QLatin1String registerAccount{"/register"};
    static constexpr QLatin1String success{"/success"};

    static QList<kmt::Route> route();
};

struct RouteLogin {
    // Pushes the company choice over the current page with `companies` ({"id", "name"} in the
    // server's order); `fromProfilePage` when the settings page changes the company.
    static void navToSelectCompanyPage(Login& login, const QVariantList& companies,
                                       bool fromProfilePage = false);
};

} // namespace kmt::account
