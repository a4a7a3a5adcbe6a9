/*
 * Ties the staff package's route names to their QML pages and to the factories of their
 * controllers. KMT_PACKAGE hands the table to the package context; a factory later gets the
 * registry, from which it draws its services, and the argument map, which the Args structs turn
 * into an id or a list of companies. The staff, member and role form entries also name the
 * abstract type their controller is registered as, while the role picker's entry names none.
 */
#include "kmt_feat_employee/routes/route_page_employee.h"

#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/package/package_context.h"
#include "kmt_feat_employee/feature/permission/controller/permission_detail_ctrl.h"
#include "kmt_feat_employee/feature/staff/staff_detail/controller/select_role_controller.h"
#include "kmt_feat_employee/feature/staff/staff_detail/controller/staff_detail_ctrl.h"
#include "kmt_feat_employee/feature/staff/staff_manage/controller/staff_manage_ctrl.h"

#include <QUrl>

namespace kmt::employee {

namespace {

// page("RolesPage.qml") gives qrc:/Kmt/Feat/Employee/ui/RolesPage.qml; `file` is read as Latin-1.
QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Employee/ui/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> RoutePageEmployee::route() {
    return {
        {staff, page("StaffManagePageM.qml"), page("StaffManagePageW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new StaffManageCtrlImp(EmployeeServices::from(registry));
         },
         kmt::registerAs<StaffManageCtrl>()},
        {staffDetail,
         page("StaffDetailPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // A missing id turns into 0, not into an empty optional, so the form opens for a new
             // member.
             return new StaffDetailCtrlImp(EmployeeServices::from(registry),
                                           StaffDetailArgs::fromArgs(args).id);
         },
         kmt::registerAs<StaffDetailCtrl>()},
        {permissionDetail,
         page("PermissionDetailPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // Here too a missing id becomes 0, which stands for a new role.
             return new PermissionDetailCtrlImp(EmployeeServices::from(registry),
                                                PermissionDetailArgs::fromArgs(args).id);
         },
         kmt::registerAs<PermissionDetailCtrl>()},
        {selectRole,
         page("RolesPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // Without a companies argument the picker starts from an empty list.
             return new SelectRoleCtrl(EmployeeServices::from(registry),
                                       SelectRoleArgs::fromArgs(args).companies);
         }},
    };
}

} // namespace kmt::employee

KMT_PACKAGE(kmt_feat_employee) {
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_employee` logs in with the account of the
    // environment and opens the staff page.
    routes.append(kmt::standaloneRoute(kmt::employee::RoutePageEmployee::staff));
#endif
    routes.append(kmt::employee::RoutePageEmployee::route());
    context.addRoutes(routes);
}
