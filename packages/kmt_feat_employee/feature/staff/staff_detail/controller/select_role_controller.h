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

// The role picker: the owner's companies with their roles and a tick per role. The member's roles
// are ticked where their company first shows; rows a search or a refresh bring back come unticked.
// A confirm decides only what the rows show: a company of the member the picker never showed
// (beyond the first page, or every one after a failed load) keeps the member's roles, and one a
// search or a refresh took away keeps the ticks it had then.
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
    // A company out of the rows, as a confirm gives it back.
    struct Outside {
        StaffCompany company;
        // It has been among the rows: it comes back unticked, else with the member's roles ticked.
        bool shown = false;
    };

    // Ticks the member's roles on the companies of `arrived` that show for the first time; every
    // company of it is then decided by its rows' ticks.
    void initRole(const QList<CompanyRespone>& arrived);
    Outside* outsideOf(qint64 companyId);
    // `company` as its ticks give it back.
    StaffCompany ticked(const CompanyRespone& company) const;
    void publish();

    EmployeeServices m_services;
    StaffRepository m_repository;
    QList<StaffCompany> m_staffCompanies;
    QList<CompanyRespone> m_companies;
    QStringList m_expanded;
    // (company id, role id) of every ticked role among the loaded rows, in the order ticked; rows
    // that replace them (a search, a refresh) come unticked.
    QList<QPair<qint64, qint64>> m_ticked;
    // The companies out of the rows that a confirm gives back: first the member's, then those a
    // search or a refresh took away, in that order.
    QList<Outside> m_outside;
    GadgetListModel<RoleLine>* m_lines = makeListItem<RoleLine>();
};

} // namespace kmt::employee
