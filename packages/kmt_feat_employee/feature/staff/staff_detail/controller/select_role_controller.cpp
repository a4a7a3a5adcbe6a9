#include "kmt_feat_employee/feature/staff/staff_detail/controller/select_role_controller.h"

#include "kmt_core/route/navigator.h"

#include <algorithm>
#include <utility>

namespace kmt::employee {

SelectRoleCtrl::SelectRoleCtrl(EmployeeServices services, QList<StaffCompany> staffCompanies, QObject* parent)
    : BaseSearchAppbarController(services.request, parent), m_services(services),
      m_repository(services.request, this), m_staffCompanies(std::move(staffCompanies)) {
    companyRequest.size = services.tablet ? 20 : 10;
    // The picker shows the first page only.
    setCanLoadMore(false);
    for (const StaffCompany& company : m_staffCompanies) {
        m_expanded.append(company.companyName);
        // A company listed twice gives back the roles of both, once.
        if (Outside* known = outsideOf(company.comId)) {
            for (const RoleStaff& role : company.roles)
                if (std::none_of(known->company.roles.cbegin(), known->company.roles.cend(),
                                 [&](const RoleStaff& r) { return r.roleId == role.roleId; }))
                    known->company.roles.append(role);
        } else if (!company.roles.isEmpty()) {
            m_outside.append({company, false});
        }
    }
}

SelectRoleCtrl::Outside* SelectRoleCtrl::outsideOf(qint64 companyId) {
    for (Outside& outside : m_outside)
        if (outside.company.comId == companyId)
            return &outside;
    return nullptr;
}

void SelectRoleCtrl::onInit() {
    launch(getComId(), Loading::Flag);
    BaseSearchAppbarController::onInit();
}

bool SelectRoleCtrl::isTicked(qint64 companyId, qint64 roleId) const {
    return m_ticked.contains(QPair<qint64, qint64>(companyId, roleId));
}

void SelectRoleCtrl::initRole(const QList<CompanyRespone>& arrived) {
    for (const CompanyRespone& company : arrived) {
        const auto outside = std::find_if(m_outside.cbegin(), m_outside.cend(),
                                          [&](const Outside& o) { return o.company.comId == company.id; });
        if (outside == m_outside.cend())
            continue;
        // Shown for the first time: the member's roles come ticked, as on the first page.
        if (!outside->shown)
            for (const RoleStaff& role : company.roles) {
                const bool held = std::any_of(outside->company.roles.cbegin(), outside->company.roles.cend(),
                                              [&](const RoleStaff& r) { return r.roleId == role.roleId; });
                if (held && !isTicked(company.id, role.roleId))
                    m_ticked.append({company.id, role.roleId});
            }
        m_outside.erase(outside);
    }
}

StaffCompany SelectRoleCtrl::ticked(const CompanyRespone& loaded) const {
    StaffCompany company;
    company.comId = loaded.id;
    company.companyName = loaded.name;
    company.isParent = loaded.isParent;
    for (RoleStaff role : loaded.roles)
        if (isTicked(loaded.id, role.roleId)) {
            role.isSelected = false;
            company.roles.append(role);
        }
    return company;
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
    if (isRefresh) {
        // A company the new rows leave out keeps, for the confirm, the ticks it had; rows read
        // fresh from the server come unticked.
        for (const CompanyRespone& gone : std::as_const(m_companies))
            if (std::none_of(page->cbegin(), page->cend(),
                             [&](const CompanyRespone& c) { return c.id == gone.id; }) &&
                !outsideOf(gone.id))
                m_outside.append({ticked(gone), true});
        m_companies = *page;
        m_ticked.clear();
    } else {
        m_companies.append(*page);
    }
    initRole(*page);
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
    // The loaded companies with a ticked role, in the list's order, then those out of the rows that
    // hold a role: what the picker does not show is not the user's to drop.
    QList<StaffCompany> out;
    for (const CompanyRespone& loaded : m_companies) {
        StaffCompany company = ticked(loaded);
        if (!company.roles.isEmpty())
            out.append(company);
    }
    for (const Outside& outside : m_outside)
        if (!outside.company.roles.isEmpty())
            out.append(outside.company);
    return out;
}

void SelectRoleCtrl::onPressButton() {
    if (m_services.navigator)
        m_services.navigator->back(QVariant::fromValue(result()));
}

} // namespace kmt::employee

#include "moc_select_role_controller.cpp"
