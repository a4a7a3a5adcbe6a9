/*
 * Shows the company's roles one page at a time and opens the editor for a chosen one. The list kit
 * asks the loader set in the constructor for rows, and that loader adds the current search text to
 * the request. Opening a role passes a permission check first, then leads to the pane beside the
 * list on tablets or to a page of its own on phones.
 */
#include "kmt_feat_employee/feature/permission/controller/permission_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_feat_employee/feature/permission/controller/permission_detail_ctrl.h"
#include "kmt_feat_employee/routes/route_page_employee.h"

namespace kmt::employee {

PermissionCtrlImp::PermissionCtrlImp(EmployeeServices services, QObject* parent)
    : PermissionCtrl(services.request, parent), m_services(services), m_repository(services.request, this) {
    permissionRequest.size = services.tablet ? 20 : 10;
    setCanLoadMore(false);
    m_items = makePagedList<PermissionRespone>([this](int page) {
        permissionRequest.page = page;
        permissionRequest.keyword = searchText();
        return m_repository.getAllPermisisonPaging(permissionRequest);
    });
}

void PermissionCtrlImp::setDetailPane(PermissionDetailCtrl* detail) {
    m_detail = detail;
}

void PermissionCtrlImp::onInit() {
    refresh();
    PermissionCtrl::onInit();
}

// An entry that is missing or has an empty text falls back to the base title.
QString PermissionCtrlImp::title() const {
    if (m_services.appInfor)
        if (const auto entry = m_services.appInfor->displayConfig(roleSectionCode);
            entry && !entry->displayText().isEmpty())
            return entry->displayText();
    return PermissionCtrl::title();
}

// Id 0 asks for the right to add a role, any other id for the right to open one.
Action<> PermissionCtrlImp::goToDetail(qint64 id) {
    if (!m_services.pass(id == 0 ? permission_codes::roleAdd : permission_codes::roleOpen))
        co_return;
    if (m_services.tablet) {
        // The pane is held by a QPointer, so once it is destroyed a tap does nothing.
        if (m_detail)
            m_detail->showRole(id);
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    const QVariantMap args = PermissionDetailArgs{.id = id}.toArgs();
    co_await m_services.navigator->toNamed(RoutePageEmployee::permissionDetail, args);
}

} // namespace kmt::employee

#include "moc_permission_ctrl.cpp"
