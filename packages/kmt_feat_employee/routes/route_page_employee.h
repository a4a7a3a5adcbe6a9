#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_employee/feature/staff/model/staff_models.h"

#include <QList>
#include <QVariantMap>

namespace kmt::employee {

// The member form (phones): the member's id, 0 for a new member. Closes with the success text.
struct StaffDetailArgs {
    static constexpr QLatin1String idKey{"id"};

    qint64 id = 0;

    QVariantMap toArgs() const { return {{idKey, id}}; }
    static StaffDetailArgs fromArgs(const QVariantMap& args) {
        return {.id = args.value(idKey).toLongLong()};
    }
};

// The role form (phones): the role's id, 0 for a new role.
struct PermissionDetailArgs {
    static constexpr QLatin1String idKey{"id"};

    qint64 id = 0;

    QVariantMap toArgs() const { return {{idKey, id}}; }
    static PermissionDetailArgs fromArgs(const QVariantMap& args) {
        return {.id = args.value(idKey).toLongLong()};
    }
};

// The role picker: the member's companies with their roles. Closes with the confirmed
// QList<StaffCompany>.
struct SelectRoleArgs {
    static constexpr QLatin1String companiesKey{"companies"};

    QList<StaffCompany> companies;

    QVariantMap toArgs() const { return {{companiesKey, QVariant::fromValue(companies)}}; }
    static SelectRoleArgs fromArgs(const QVariantMap& args) {
        return {.companies = args.value(companiesKey).value<QList<StaffCompany>>()};
    }
};

// The staff package's routes. "/staff" (kmt::route_names::staff, the home page's tile) takes no
// argument; "/staff_detail" and "/permission_detail" exist on phones only (tablets show the form
// beside the list).
struct RoutePageEmployee {
    static inline const QString staff = kmt::route_names::staff;
    static inline const QString staffDetail = QStringLiteral("/staff_detail");
    static inline const QString permissionDetail = QStringLiteral("/permission_detail");
    static inline const QString selectRole = QStringLiteral("/select_role");
    static QList<kmt::Route> route();
};

} // namespace kmt::employee
