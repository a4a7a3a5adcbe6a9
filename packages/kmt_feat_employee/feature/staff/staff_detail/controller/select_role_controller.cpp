#include "kmt_feat_employee/feature/staff/staff_detail/controller/select_role_controller.h"

#include "kmt_core/route/navigator.h"

#include <algorithm>

namespace kmt::employee {

SelectRoleCtrl::SelectRoleCtrl(EmployeeServices services, QList<StaffCompany> staffCompanies, QObject* parent)
    : BaseSearchAppbarController(services.request, parent), m_services(services),
      m_repository(services.request, this), m_staffCompanies(std::move(staffCompanies)) {
    companyRequest.size = services.tablet ? 20 : 10;
    // The picker shows the first page only.
    setCanLoadMore(false);
    for (const StaffCompany& company : m_staffCompanies) {
        m_expanded.append(company.companyName);
        m_known.append(company);
        for (const RoleStaff& role : company.roles)
            if (!isTicked(company.comId, role.roleId))
                m_ticked.append({company.comId, role.roleId});
    }
}

void SelectRoleCtrl::onInit() {
    launch(getComId(), Loading::Flag);
    BaseSearchAppbarController::onInit();
}

bool SelectRoleCtrl::isTicked(qint64 companyId, qint64 roleId) const {
    return m_ticked.contains(QPair<qint64, qint64>(companyId, roleId));
}

void SelectRoleCtrl::remember(const CompanyRespone& company) {
    StaffCompany known;
    known.comId = company.id;
    known.companyName = company.name;
    known.isParent = company.isParent;
    known.roles = company.roles;
    for (StaffCompany& k : m_known)
        if (k.comId == company.id) {
            k = known;
            return;
        }
    m_known.append(known);
}

Action<> SelectRoleCtrl::getComId(bool isRefresh) {
    const PageTicket ticket = isRefresh ? beginRefresh() : beginLoadMore();
    companyRequest.page = ticket.page;
    companyRequest.keyword = keyword;
    // A load without an answer, or refused, ends here (shown by the runner); the rows stay as they were.
    const std::optional<QList<CompanyRespone>> page =
        co_await takePage<CompanyRespone>(ticket, m_repository.getCompaniesPaging(companyRequest));
    if (!page)
        co_return;
    for (const CompanyRespone& company : *page)
        remember(company);
    if (isRefresh)
        m_companies = *page;
    else
        m_companies.append(*page);
    publish();
}

Action<> SelectRoleCtrl::onRefresh() {
    co_await getComId(true);
}

Action<> SelectRoleCtrl::functionSearch() {
    keyword = searchText().trimmed();
    co_await getComId(true);
}

QList<RoleLine> SelectRoleCtrl::lines() const {
    QList<RoleLine> out;
    const auto rolesOf = [&](const CompanyRespone& company, bool shown) {
        for (const RoleStaff& role : company.roles) {
            RoleLine line;
            line.companyId = company.id;
            line.companyName = company.name;
            line.roleId = role.roleId;
            line.roleName = role.roleName;
            line.selected = isTicked(company.id, role.roleId);
            line.shown = shown;
            out.append(line);
        }
    };
    if (m_companies.size() == 1) {
        // A lone company has no header: its roles show as its name's would, open when the member
        // is in it (or has no company), else folded with nothing to open them by.
        const CompanyRespone& lone = m_companies.constFirst();
        rolesOf(lone, m_staffCompanies.isEmpty() || m_expanded.contains(lone.name));
        return out;
    }
    // Grouped by name in the names' order; two companies of one name share a header.
    QStringList names;
    for (const CompanyRespone& company : m_companies)
        if (!names.contains(company.name))
            names.append(company.name);
    std::sort(names.begin(), names.end());
    for (const QString& name : names) {
        RoleLine header;
        header.isHeader = true;
        header.companyName = name;
        out.append(header);
        const bool shown = m_staffCompanies.isEmpty() || m_expanded.contains(name);
        for (const CompanyRespone& company : m_companies)
            if (company.name == name)
                rolesOf(company, shown);
    }
    return out;
}

void SelectRoleCtrl::publish() {
    const QList<RoleLine> next = lines();
    if (next.size() != m_lines->rows().size()) {
        m_lines->replace(next);
    } else {
        for (qsizetype i = 0; i < next.size(); ++i)
            if (!(next.at(i) == m_lines->at(i)))
                m_lines->update(i, next.at(i));
    }
    Q_EMIT linesChanged();
}

void SelectRoleCtrl::toggleRole(qint64 companyId, qint64 roleId) {
    const QPair<qint64, qint64> key(companyId, roleId);
    if (!m_ticked.removeOne(key))
        m_ticked.append(key);
    publish();
}

void SelectRoleCtrl::toggleExpand(const QString& companyName) {
    if (!m_expanded.removeOne(companyName))
        m_expanded.append(companyName);
    publish();
}

QList<StaffCompany> SelectRoleCtrl::result() const {
    QList<StaffCompany> out;
    QList<qint64> given;
    const auto add = [&](qint64 id, const QString& name, bool isParent, const QList<RoleStaff>& roles) {
        if (given.contains(id))
            return;
        StaffCompany company;
        company.comId = id;
        company.companyName = name;
        company.isParent = isParent;
        for (RoleStaff role : roles)
            if (isTicked(id, role.roleId)) {
                role.isSelected = false;
                company.roles.append(role);
            }
        if (company.roles.isEmpty())
            return;
        given.append(id);
        out.append(company);
    };
    for (const CompanyRespone& company : m_companies)
        add(company.id, company.name, company.isParent, company.roles);
    // Companies out of the current rows (another page, another search) keep their ticked roles.
    for (const StaffCompany& company : m_known)
        add(company.comId, company.companyName, company.isParent, company.roles);
    return out;
}

void SelectRoleCtrl::onPressButton() {
    if (m_services.navigator)
        m_services.navigator->back(QVariant::fromValue(result()));
}

} // namespace kmt::employee

#include "moc_select_role_controller.cpp"
