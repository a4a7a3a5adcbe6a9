#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_feat_employee/feature/staff/model/staff_models.h"
#include "kmt_feat_employee/feature/staff/repository/staff_repository.h"
#include "kmt_feat_employee/values/employee_services.h"

#include <QPair>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace kmt::employee {

// One line of the role picker: a company's header or one of its roles.
struct RoleLine {
    Q_GADGET
    Q_PROPERTY(bool isHeader MEMBER isHeader)
    Q_PROPERTY(qint64 companyId MEMBER companyId)
    Q_PROPERTY(QString companyName MEMBER companyName)
    Q_PROPERTY(qint64 roleId MEMBER roleId)
    Q_PROPERTY(QString roleName MEMBER roleName)
    Q_PROPERTY(bool selected MEMBER selected)
    Q_PROPERTY(bool shown MEMBER shown)
public:
    bool isHeader = false;
    qint64 companyId = 0;
    QString companyName;
    qint64 roleId = 0;
    QString roleName;
    bool selected = false;
    bool shown = true;
    bool operator==(const RoleLine&) const = default;
};

// The role picker: the owner's companies with their roles and a tick per role. Ticks belong to
// (company, role) and outlive a search or a refresh; a company of the member that is not among
// the loaded rows keeps its roles on confirm.
class SelectRoleCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(int companyCount READ companyCount NOTIFY linesChanged)
    // Tablets and desktops draw the sheet as a box in the middle, phones across the bottom.
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
public:
    SelectRoleCtrl(EmployeeServices services, QList<StaffCompany> staffCompanies, QObject* parent = nullptr);

    void onInit() override;

    CompanyRequest companyRequest;
    QString keyword;
    const QList<CompanyRespone>& companies() const { return m_companies; }
    int companyCount() const { return int(m_companies.size()); }
    bool tablet() const { return m_services.tablet; }
    const QStringList& expandedCompanies() const { return m_expanded; }
    bool isTicked(qint64 companyId, qint64 roleId) const;
    QList<RoleLine> lines() const;

    Action<> getComId(bool isRefresh = true);
    // The member's companies as confirmed.
    QList<StaffCompany> result() const;

    Q_INVOKABLE void toggleRole(qint64 companyId, qint64 roleId);
    Q_INVOKABLE void toggleExpand(const QString& companyName);
    // The confirm button: hands the member's new companies back and closes.
    Q_INVOKABLE void onPressButton();

Q_SIGNALS:
    void linesChanged();

protected:
    Action<> onRefresh() override;
    Action<> functionSearch() override;

private:
    // Ticks the member's roles among the rows of the first page (once).
    void initRole();
    void publish();

    EmployeeServices m_services;
    StaffRepository m_repository;
    QList<StaffCompany> m_staffCompanies;
    QList<CompanyRespone> m_companies;
    QStringList m_expanded;
    // (company id, role id) of every ticked role among the loaded rows, in the order ticked; rows
    // that replace them (a search, a refresh) come unticked.
    QList<QPair<qint64, qint64>> m_ticked;
    bool m_firstLoadAsked = false;
    GadgetListModel<RoleLine>* m_lines = makeListItem<RoleLine>();
};

} // namespace kmt::employee
