/*
 * Loads the owners with their stores, flattens them into one list of stores and turns that list
 * into the lines the view shows: a header per owner name, then the branches of the expanded
 * owners. A load, a search and a refresh all go through getDataListCompany, and both it and
 * toggleExpand end in rebuildRows. Opening or adding a store sets the shared mode first and then
 * either fills the pane beside the list or navigates to the detail page. The detail controller
 * reads that mode back from here.
 */
#include "kmt_feat_company/company_manage/sub_controller/company_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_feat_company/company_manage/sub_controller/details_company_ctrl.h"
#include "kmt_feat_company/routes/route_page_company.h"

#include <algorithm>

namespace kmt::company {

void CompanyCtrl::setIsCreate(std::optional<bool> value) {
    // Setting the same mode again is silent. Detail controllers forward isCreateChanged, so a
    // needless signal would reach their views as well.
    if (m_isCreate == value)
        return;
    m_isCreate = value;
    Q_EMIT isCreateChanged();
}

int CompanyCtrl::caculateComOwnerChild(qint64 ownerId) const {
    return int(std::count_if(m_listCompany.cbegin(), m_listCompany.cend(),
                             [ownerId](const Company& c) { return c.comOwnerId == ownerId; }));
}

QList<CompanyListRow> CompanyCtrl::displayRows() const {
    // Groups by the owner's name, in the names' text order; a group keeps its stores' order.
    QList<QString> names;
    // One entry per distinct name, so the second pass below makes one header for each.
    for (const Company& c : m_listCompany)
        if (!names.contains(c.comOwnerName))
            names.append(c.comOwnerName);
    std::sort(names.begin(), names.end());
    QList<CompanyListRow> out;
    for (const QString& name : names) {
        bool headerDone = false;
        for (const Company& c : m_listCompany) {
            if (c.comOwnerName != name)
                continue;
            if (!headerDone) {
                CompanyListRow header;
                header.isHeader = true;
                header.company = c;
                // The head store is the owner itself: only its branches count.
                header.branchCount = caculateComOwnerChild(c.comOwnerId) - 1;
                // Expansion is kept by owner id and not in the rows, so it survives a reload that
                // replaces every row.
                header.expanded = m_listIdExpand.contains(c.comOwnerId);
                out.append(header);
                headerDone = true;
            }
            // A store flagged as parent gets no line of its own, since the header already stands
            // for it. An owner with a head store and two branches counts 3 - 1 = 2 on its header,
            // and shows one line collapsed or three expanded.
            if (m_listIdExpand.contains(c.comOwnerId) && !c.parent) {
                CompanyListRow row;
                row.company = c;
                out.append(row);
            }
        }
    }
    return out;
}

void CompanyCtrl::toggleExpand(qint64 ownerId) {
    // removeOne returns false when the id was not in the list, which means the owner was collapsed
    // and has to be added.
    if (!m_listIdExpand.removeOne(ownerId))
        m_listIdExpand.append(ownerId);
    rebuildRows();
}

void CompanyCtrl::setListCompany(QList<Company> rows) {
    // The lines are rebuilt before the signal, so whoever reacts to listCompanyChanged finds the
    // store count and the rows in step.
    m_listCompany = std::move(rows);
    rebuildRows();
    Q_EMIT listCompanyChanged();
}

void CompanyCtrl::rebuildRows() {
    m_rows->replace(displayRows());
}

CompanyCtrlImp::CompanyCtrlImp(CompanyServices services, QObject* parent)
    : CompanyCtrl(services.request, parent), m_services(services), m_repository(services.request, this) {
    // Without app info the card keeps its default values; a missing single field becomes an empty
    // string.
    if (const AppInfor* info = services.appInfor) {
        const LastCompany& last = info->lastCompany;
        m_currentCompany.name = last.name.value_or(QString());
        m_currentCompany.address = last.address.value_or(QString());
        m_currentCompany.comOwnerName = last.ownerName.value_or(QString());
        m_currentCompany.comOwnerTaxCode = last.taxCode.value_or(QString());
    }
    // The pane gets this list as its parent, and that is how its companyCtrl() finds the list
    // without asking the registry.
    if (services.tablet)
        m_details = adoptPane<DetailsCompanyCtrl>(new DetailsCompanyCtrlImp(services, std::nullopt, this),
                                                  services.registry);
}

DetailsCompanyCtrl* CompanyCtrlImp::detailsCompanyCtrl() const {
    // The guarded pointer turns null if the pane is destroyed; then, as on a phone, the registry
    // is asked for an open detail page.
    if (m_details)
        return m_details;
    return m_services.registry ? m_services.registry->find<DetailsCompanyCtrl>() : nullptr;
}

void CompanyCtrlImp::onInit() {
    launch(getDataListCompany(), Loading::Flag);
    // Starts the pane beside the list.
    CompanyCtrl::onInit();
}

void CompanyCtrlImp::onClose() {
    CompanyCtrl::onClose();
}

Action<> CompanyCtrlImp::getDataListCompany() {
    const PageTicket ticket = beginRefresh();
    companyListRequest.page = ticket.page;
    BaseRequestList request = companyListRequest;
    const QList<CompanyOwner> owners =
        (co_await m_repository.getListCompanyWithPaging(request)).dataOrThrow();
    // A reply whose ticket is not accepted is dropped here, before it can touch the rows on show.
    if (!acceptPage(ticket))
        co_return;
    QList<Company> rows;
    // The owner's identity comes from the owner, whatever the store itself says.
    for (const CompanyOwner& owner : owners)
        for (Company store : owner.companies) {
            // The loop copies each store, so these writes change the flattened row and not the
            // owner's reply. The grouping, the branch counts and the expansion all rely on the id
            // and name set here.
            store.comOwnerId = owner.id;
            store.comOwnerName = owner.name;
            store.ownerName = owner.ownerName;
            store.comOwnerTaxCode = owner.taxCode;
            rows.append(store);
        }
    setListCompany(rows);
}

Action<> CompanyCtrlImp::onRefresh() {
    co_await getDataListCompany();
}

Action<> CompanyCtrlImp::functionSearch() {
    // The keyword stays in companyListRequest, so a later refresh repeats the same search until
    // another one is made.
    companyListRequest.keyword = searchText();
    co_await getDataListCompany();
}

void CompanyCtrlImp::addCompany() {
    launch(goToCompanyDetail(std::nullopt));
}

void CompanyCtrlImp::openCompany(int row) {
    // The row comes from the view, so an index outside the current lines is ignored.
    if (row < 0 || row >= m_rows->rows().size())
        return;
    const CompanyListRow line = m_rows->at(row);
    if (line.isHeader)
        return;
    launch(goToCompanyDetail(line.company));
}

Action<> CompanyCtrlImp::goToCompanyDetail(std::optional<Company> company) {
    const bool adding = !company.has_value();
    if (!m_services.pass(adding ? permission_codes::add : permission_codes::open))
        co_return;
    // The mode is set before the detail is filled, because the detail has no mode of its own while
    // a list exists and would otherwise still show the previous one.
    setIsCreate(adding);
    DetailsCompanyCtrl* details = detailsCompanyCtrl();
    // Preparing the detail for a new store does not touch the four text fields, so text left from
    // the last store has to be cleared here.
    if (adding && details)
        details->clearForm();
    if (m_services.tablet) {
        if (details)
            details->showCompany(company);
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    // Made before the await: g++ 12 destroys an aggregate made inside one twice.
    const QVariantMap args = DetailCompanyArgs{.company = company}.toArgs();
    co_await m_services.navigator->toNamed(RoutePageCompanyManage::detailCompany, args);
}

} // namespace kmt::company

#include "moc_company_ctrl.cpp"
