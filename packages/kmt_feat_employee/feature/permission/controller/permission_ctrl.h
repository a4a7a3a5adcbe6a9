#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_feat_employee/feature/permission/model/permission_models.h"
#include "kmt_feat_employee/feature/permission/repository/permission_repository.h"
#include "kmt_feat_employee/values/employee_services.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kmt::employee {

class PermissionDetailCtrl;

// The role list: one page of the company's roles (20 on tablets, 10 on phones), with search; no
// load-more (the list kit with canLoadMore off).
class PermissionCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The section's title: the "VT/US" entry's display name, else the default.
    Q_PROPERTY(QString title READ title CONSTANT)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    virtual QString title() const { return QStringLiteral("permission_label"); }
    // Opens the editor for role `id`, 0 for a new role.
    Q_INVOKABLE virtual void openDetail(qint64 id) { Q_UNUSED(id) }

protected:
    // Made by the implementation with the list kit.
    GadgetListModel<PermissionRespone>* m_items = nullptr;
};

class PermissionCtrlImp : public PermissionCtrl {
    Q_OBJECT
public:
    explicit PermissionCtrlImp(EmployeeServices services, QObject* parent = nullptr);

    void onInit() override;
    QString title() const override;

    // The query of the last page asked for.
    PermissionRequest permissionRequest;
    const QList<PermissionRespone>& rows() const { return m_items->rows(); }

    Action<> goToDetail(qint64 id);
    Q_INVOKABLE void openDetail(qint64 id) override { launch(goToDetail(id)); }
    // The editor beside the list on tablets: the host hands it over.
    void setDetailPane(PermissionDetailCtrl* detail);

private:
    EmployeeServices m_services;
    PermissionRepository m_repository;
    QPointer<PermissionDetailCtrl> m_detail;
};

} // namespace kmt::employee
