#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_feat_employee/feature/staff/model/staff_models.h"
#include "kmt_feat_employee/feature/staff/repository/staff_repository.h"
#include "kmt_feat_employee/values/employee_services.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kmt::employee {

class StaffDetailCtrl;

// The staff list: pages of 10 members with search, pull-to-refresh and load-more (the list kit).
class StaffCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(QString title READ title CONSTANT)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    virtual QString title() const { return QStringLiteral("staff_staff"); }
    const QList<StaffResponse>& rows() const { return m_items->rows(); }
    // Opens member `id`, 0 for a new member.
    Q_INVOKABLE virtual void openDetail(qint64 id) { Q_UNUSED(id) }
    // Page 0 afresh, or the next page appended; what the detail pane beside the list awaits.
    virtual Action<> getStaffList(bool isRefresh = true) {
        Q_UNUSED(isRefresh)
        co_return;
    }

protected:
    // Made by the implementation with the list kit.
    GadgetListModel<StaffResponse>* m_items = nullptr;
};

class StaffCtrlImp : public StaffCtrl {
    Q_OBJECT
public:
    explicit StaffCtrlImp(EmployeeServices services, QObject* parent = nullptr);

    void onInit() override;
    QString title() const override;

    // The query of the last page asked for.
    BaseRequestList staffRequest;

    Action<> getStaffList(bool isRefresh = true) override;
    // The pane beside the list on tablets: the host hands it over.
    void setDetailPane(StaffDetailCtrl* detail);
    Action<> goToStaffDetail(qint64 id);
    Q_INVOKABLE void openDetail(qint64 id) override { launch(goToStaffDetail(id)); }

private:
    Action<> firstLoad();

    EmployeeServices m_services;
    StaffRepository m_repository;
    QPointer<StaffDetailCtrl> m_detail;
};

} // namespace kmt::employee
