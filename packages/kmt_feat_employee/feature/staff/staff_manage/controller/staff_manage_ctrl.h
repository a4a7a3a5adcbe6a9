/*
 * Gives the staff page one controller type to bind to, with a base of plain defaults and a
 * subclass that does the work. StaffManageCtrlImp builds the lists and, on tablets, the detail
 * panes in its constructor, then answers section questions from the display configuration at each
 * read. Nothing about the sections is cached, so sectionsChanged is what makes bindings ask again.
 * The controller pointers are CONSTANT properties and have to be in place before QML first reads
 * them.
 */
#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_employee/feature/permission/controller/permission_ctrl.h"
#include "kmt_feat_employee/feature/permission/controller/permission_detail_ctrl.h"
#include "kmt_feat_employee/feature/staff/list_staff/controller/staff_ctrl.h"
#include "kmt_feat_employee/feature/staff/staff_detail/controller/staff_detail_ctrl.h"
#include "kmt_feat_employee/values/employee_services.h"

#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace kmt::employee {

// The staff page: the staff and role sections switched by the display configuration, the
// section shown, and the controllers of the lists (and, on tablets, of the detail panes).
class StaffManageCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // 0: staff, 1: roles.
    KMT_PROPERTY(int, currentIndex, setCurrentIndex)
    Q_PROPERTY(bool staffOn READ staffOn NOTIFY sectionsChanged)
    Q_PROPERTY(bool roleOn READ roleOn NOTIFY sectionsChanged)
    Q_PROPERTY(QString staffTitle READ staffTitle NOTIFY sectionsChanged)
    Q_PROPERTY(QString roleTitle READ roleTitle NOTIFY sectionsChanged)
    Q_PROPERTY(kmt::employee::StaffCtrl* staffCtrl READ staffCtrl CONSTANT)
    Q_PROPERTY(kmt::employee::PermissionCtrl* permissionCtrl READ permissionCtrl CONSTANT)
    Q_PROPERTY(kmt::employee::StaffDetailCtrl* staffDetailCtrl READ staffDetailCtrl CONSTANT)
    Q_PROPERTY(kmt::employee::PermissionDetailCtrl* permissionDetailCtrl READ permissionDetailCtrl CONSTANT)
public:
    using BaseController::BaseController;

    virtual bool staffOn() const { return true; }
    virtual bool roleOn() const { return true; }
    // A text key, also used by StaffManageCtrlImp as the fallback when the configuration has no
    // text for the section.
    virtual QString staffTitle() const { return QStringLiteral("staff_staff"); }
    virtual QString roleTitle() const { return QStringLiteral("permission_label"); }
    virtual StaffCtrl* staffCtrl() const { return nullptr; }
    virtual PermissionCtrl* permissionCtrl() const { return nullptr; }
    virtual StaffDetailCtrl* staffDetailCtrl() const { return nullptr; }
    virtual PermissionDetailCtrl* permissionDetailCtrl() const { return nullptr; }

    // A menu entry of the tablet page, or a tab of the phone page.
    Q_INVOKABLE virtual void selectSection(int index) { setCurrentIndex(index); }

Q_SIGNALS:
    // Shared by the four section properties; StaffManageCtrlImp forwards the configuration's
    // change signal to it.
    void sectionsChanged();
};

class StaffManageCtrlImp : public StaffManageCtrl {
    Q_OBJECT
public:
    explicit StaffManageCtrlImp(EmployeeServices services, QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;

    bool staffOn() const override;
    bool roleOn() const override;
    QString staffTitle() const override;
    QString roleTitle() const override;
    StaffCtrl* staffCtrl() const override;
    PermissionCtrl* permissionCtrl() const override;
    StaffDetailCtrl* staffDetailCtrl() const override;
    PermissionDetailCtrl* permissionDetailCtrl() const override;

    // Index 1 on a tablet also empties the role editor; setCurrentIndex alone skips that.
    Q_INVOKABLE void selectSection(int index) override;

private:
    // False without AppInfor, without an entry for `code`, or with an inactive one.
    bool sectionOn(const QString& code) const;
    QString sectionTitle(const QString& code, const QString& fallback) const;

    EmployeeServices m_services;
    // QPointers turn null when a controller is destroyed; the two detail pointers stay null off
    // tablets.
    QPointer<StaffCtrl> m_staff;
    QPointer<PermissionCtrl> m_permission;
    QPointer<StaffDetailCtrl> m_staffDetail;
    QPointer<PermissionDetailCtrl> m_permissionDetail;
};

} // namespace kmt::employee
