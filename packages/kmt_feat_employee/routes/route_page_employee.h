#pragma once

#include "kmt_core/route/navigator.h"

#include <QList>

namespace kmt::employee {

// The staff package's routes. "/staff" takes no argument; "/staff_detail" (phone layout) takes
// {"id": member id, 0 for a new member} and closes with the success text; "/permission_detail"
// (phone layout) takes {"id": role id, 0 for a new role}; "/select_role" takes {"companies":
// QList<StaffCompany>} and closes with the confirmed QList<StaffCompany>.
struct RoutePageEmployee {
    static inline const QString staff = QStringLiteral("/staff");
    static inline const QString staffDetail = QStringLiteral("/staff_detail");
    static inline const QString permissionDetail = QStringLiteral("/permission_detail");
    static inline const QString selectRole = QStringLiteral("/select_role");
    static QList<kmt::Route> route();
};

} // namespace kmt::employee
