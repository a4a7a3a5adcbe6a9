#include "kmt_feat_employee/feature/staff/list_staff/controller/staff_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/route/navigator.h"
#include "kmt_feat_employee/feature/staff/staff_detail/controller/staff_detail_ctrl.h"
#include "kmt_feat_employee/routes/route_page_employee.h"

namespace kmt::employee {

StaffCtrlImp::StaffCtrlImp(EmployeeServices services, QObject* parent)
    : StaffCtrl(services.request, parent), m_services(services), m_repository(services.request, this) {
    staffRequest.size = 10;
    // Loading more past the last page still moves the page index: each pull asks the next one.
    setEachPullAsksNextPage(true);
    m_items = makePagedList<StaffResponse>([this](int page) {
        staffRequest.page = page;
        staffRequest.keyword = searchText();
        return m_repository.getStaffs(staffRequest);
    });
}

void StaffCtrlImp::setDetailPane(StaffDetailCtrl* detail) {
    m_detail = detail;
}

void StaffCtrlImp::onInit() {
    launch(firstLoad());
    StaffCtrl::onInit();
}

QString StaffCtrlImp::title() const {
    if (m_services.appInfor)
        if (const auto entry = m_services.appInfor->displayConfig(staffSectionCode);
            entry && !entry->displayText().isEmpty())
            return entry->displayText();
    return StaffCtrl::title();
}

Action<> StaffCtrlImp::firstLoad() {
    // With a detail pane beside it, the pane's first detail reloads the list before it picks the
    // first member: one request, not two.
    if (m_detail) {
        m_detail->showStaff(std::nullopt);
        co_return;
    }
    co_await getStaffList();
}

Action<> StaffCtrlImp::getStaffList(bool isRefresh) {
    // One co_await per branch: g++ 12 destroys a conditional's awaited temporary twice.
    if (isRefresh)
        co_await onRefresh();
    else
        co_await onLoadMore();
}

Action<> StaffCtrlImp::goToStaffDetail(qint64 id) {
    if (!m_services.pass(id == 0 ? permission_codes::staffAdd : permission_codes::staffOpen))
        co_return;
    if (m_services.tablet) {
        if (m_detail)
            m_detail->showStaff(id);
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    const QVariantMap args = StaffDetailArgs{.id = id}.toArgs();
    const QVariant result = co_await m_services.navigator->toNamed(RoutePageEmployee::staffDetail, args);
    if (result.typeId() != QMetaType::QString)
        co_return;
    // The member is saved whatever the reload gives: a refused or lost reload keeps the rows as
    // they were, and the save's success is what the user must read, or they enter the member again.
    try {
        co_await onRefresh();
    } catch (const ResponseRefused&) {
    } catch (const RequestError& error) {
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
    }
    showSnackBar(result.toString(), defaultSnackBarMs, true);
}

} // namespace kmt::employee

#include "moc_staff_ctrl.cpp"
