#include "kmt_feat_employee/feature/staff/staff_manage/controller/staff_manage_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_feat_employee/feature/permission/controller/permission_ctrl.h"
#include "kmt_feat_employee/feature/permission/controller/permission_detail_ctrl.h"
#include "kmt_feat_employee/feature/staff/list_staff/controller/staff_ctrl.h"
#include "kmt_feat_employee/feature/staff/staff_detail/controller/staff_detail_ctrl.h"

namespace kmt::employee {

StaffManageCtrlImp::StaffManageCtrlImp(EmployeeServices services, QObject* parent)
    : StaffManageCtrl(services.request, parent), m_services(services) {
    // Both lists exist whichever sections are on; the detail panes only beside them. The panes
    // start after the lists, in this order, and reach each other through what is handed here.
    auto* staff = adoptPane<StaffCtrl>(new StaffCtrlImp(services), services.registry);
    auto* permission = adoptPane<PermissionCtrl>(new PermissionCtrlImp(services), services.registry);
    m_staff = staff;
    m_permission = permission;
    if (services.tablet) {
        auto* staffDetail = adoptPane<StaffDetailCtrl>(new StaffDetailCtrlImp(services), services.registry);
        auto* permissionDetail =
            adoptPane<PermissionDetailCtrl>(new PermissionDetailCtrlImp(services), services.registry);
        staff->setDetailPane(staffDetail);
        staffDetail->setListPane(staff);
        permission->setDetailPane(permissionDetail);
        permissionDetail->setListPane(permission);
        m_staffDetail = staffDetail;
        m_permissionDetail = permissionDetail;
    }
    // The roles come first only when they alone are on; with neither section configured the
    // staff title stands (the phone's tab view then empty, the desktop's staff list beside an
    // empty menu).
    setCurrentIndex(!staffOn() && roleOn() ? 1 : 0);
    if (services.appInfor)
        connect(services.appInfor, &AppInfor::displayConfigMapChanged, this,
                &StaffManageCtrl::sectionsChanged);
}

void StaffManageCtrlImp::onInit() {
    StaffManageCtrl::onInit();
}

void StaffManageCtrlImp::onClose() {
    StaffManageCtrl::onClose();
}

bool StaffManageCtrlImp::sectionOn(const QString& code) const {
    if (!m_services.appInfor)
        return false;
    const auto entry = m_services.appInfor->displayConfig(code);
    return entry && entry->active;
}

QString StaffManageCtrlImp::sectionTitle(const QString& code, const QString& fallback) const {
    if (m_services.appInfor)
        if (const auto entry = m_services.appInfor->displayConfig(code);
            entry && !entry->displayText().isEmpty())
            return entry->displayText();
    return fallback;
}

bool StaffManageCtrlImp::staffOn() const {
    return sectionOn(staffSectionCode);
}
bool StaffManageCtrlImp::roleOn() const {
    return sectionOn(roleSectionCode);
}
QString StaffManageCtrlImp::staffTitle() const {
    return sectionTitle(staffSectionCode, StaffManageCtrl::staffTitle());
}
QString StaffManageCtrlImp::roleTitle() const {
    return sectionTitle(roleSectionCode, StaffManageCtrl::roleTitle());
}
StaffCtrl* StaffManageCtrlImp::staffCtrl() const {
    return m_staff;
}
PermissionCtrl* StaffManageCtrlImp::permissionCtrl() const {
    return m_permission;
}
StaffDetailCtrl* StaffManageCtrlImp::staffDetailCtrl() const {
    return m_staffDetail;
}
PermissionDetailCtrl* StaffManageCtrlImp::permissionDetailCtrl() const {
    return m_permissionDetail;
}

void StaffManageCtrlImp::selectSection(int index) {
    setCurrentIndex(index);
    // Coming back to the roles empties the role editor beside them.
    if (index == 1 && m_services.tablet && m_permissionDetail)
        m_permissionDetail->setIsCreate(std::nullopt);
}

} // namespace kmt::employee

#include "moc_staff_manage_ctrl.cpp"
