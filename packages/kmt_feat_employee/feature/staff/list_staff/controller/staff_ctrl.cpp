#include "kmt_feat_employee/feature/staff/list_staff/controller/staff_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_feat_employee/feature/staff/staff_detail/controller/staff_detail_ctrl.h"
#include "kmt_feat_employee/routes/route_page_employee.h"

namespace kmt::employee {

StaffCtrlImp::StaffCtrlImp(EmployeeServices services, QObject* parent)
    : StaffCtrl(services.request, parent), m_services(services), m_repository(services.request, this) {
    staffRequest.size = 10;
}

void StaffCtrlImp::onInit() {
    launch(firstLoad());
    StaffCtrl::onInit();
}

QString StaffCtrlImp::title() const {
    if (m_services.appInfor)
        if (const auto entry = m_services.appInfor->displayConfig(staffSectionCode);
            entry && !entry->displayName.isEmpty())
            return entry->displayName;
    return StaffCtrl::title();
}

Action<> StaffCtrlImp::firstLoad() {
    co_await getStaffList();
    // The pane beside the list shows the first member once the list is there.
    if (!m_services.tablet || !m_services.registry)
        co_return;
    if (auto* detail = qobject_cast<StaffDetailCtrlImp*>(m_services.registry->find<StaffDetailCtrl>()))
        detail->launch(detail->getStaffDetail());
}

Action<> StaffCtrlImp::getStaffList(bool isRefresh) {
    const PageTicket ticket = isRefresh ? beginRefresh() : beginLoadMore();
    staffRequest.page = ticket.page;
    BaseRequestList request = staffRequest;
    const BaseResponseBoList<StaffResponse> reply = co_await m_repository.getStaffs(request);
    if (!reply.status || !acceptPage(ticket))
        co_return;
    if (isRefresh)
        m_items->replace(reply.data);
    else
        m_items->append(reply.data);
}

Action<> StaffCtrlImp::onRefresh() {
    co_await getStaffList(true);
}

Action<> StaffCtrlImp::onLoadMore() {
    co_await getStaffList(false);
}

Action<> StaffCtrlImp::functionSearch() {
    staffRequest.keyword = searchText();
    co_await getStaffList(true);
}

Action<> StaffCtrlImp::goToStaffDetail(qint64 id) {
    if (!m_services.pass(id == 0 ? permission_codes::staffAdd : permission_codes::staffOpen))
        co_return;
    if (m_services.tablet) {
        if (auto* detail = m_services.registry ? qobject_cast<StaffDetailCtrlImp*>(
                                                     m_services.registry->find<StaffDetailCtrl>())
                                               : nullptr)
            detail->launch(detail->getStaffDetail(id));
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    const QVariant result = co_await m_services.navigator->toNamed(RoutePageEmployee::staffDetail,
                                                                   StaffDetailArgs{.id = id}.toArgs());
    if (result.typeId() != QMetaType::QString)
        co_return;
    co_await getStaffList(true);
    showSnackBar(result.toString(), defaultSnackBarMs, true);
}

} // namespace kmt::employee
