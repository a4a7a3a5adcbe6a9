/*
 * Fills the customer list from the server page by page, or from the offline box in one request,
 * and returns the tapped customer. Both sources end in addListCustomer, which drops the walk-in
 * customer, updates listCustomer and has publishRows rebuild the rows from it. listCustomer and
 * the row model must keep the same order, because a tapped row is used directly as an index into
 * listCustomer. The keyword stays in customerParam or offlineRequest, so later requests keep to
 * the last search.
 */
#include "kmt_feat_bill/order/create_order/pickers/select_customer_ctrl.h"

#include "kmt_feat_bill/order/create_order/pickers/close_later.h"

#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_args.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/order/data/convert/offline_conversions.h"

namespace kmt::bill {

SelectCustomerCtrl::SelectCustomerCtrl(FeatureServices services, ConfigTY* connectivity,
                                       const OfflineBoxStore* boxes, QObject* parent)
    : BaseSearchAppbarController(services.request, parent), customerRepository(services.request, this),
      m_services(services), m_connectivity(connectivity) {
    // Online the list has no end: every pull at its end asks the next page, also past an empty one.
    setEachPullAsksNextPage(true);
    // Without boxes the repository stays empty and getListCustomerFromBox returns without touching
    // the list.
    if (boxes)
        offlineRepository.emplace(boxes);
    m_rows = makeListItem<CustomerPickRow>();
}

bool SelectCustomerCtrl::isOffline() const {
    return m_connectivity && m_connectivity->isOffline();
}

void SelectCustomerCtrl::onInit() {
    if (isOffline())
        getListCustomerFromBox();
    else
        launch(getListCustomerFromBE(beginRefresh(), true), Loading::Flag);
    BaseSearchAppbarController::onInit();
}

Action<> SelectCustomerCtrl::getListCustomerFromBE(PageTicket ticket, bool isRefresh) {
    customerParam.page = ticket.page;
    customerParam.size = kPageSize;
    // The coroutine keeps its own copy: a search started during the wait writes a new keyword into
    // customerParam, and this request must not change with it.
    const CustomerRequest request = customerParam;
    std::optional<QList<CustomerResponse>> rows =
        co_await takePage<CustomerResponse>(ticket, customerRepository.getCustomers(request));
    // Without a value the list stays as it is; an empty page is still a value, and on a refresh it
    // clears the list.
    if (rows)
        addListCustomer(std::move(*rows), isRefresh);
}

void SelectCustomerCtrl::getListCustomerFromBox() {
    if (!offlineRepository)
        return;
    offlineRequest.pageSize = kPageSize;
    const auto reply = offlineRepository->getListCustomer(offlineRequest);
    // A refusal is shown and the list is left alone. A reply without data goes on and replaces the
    // list with an empty one.
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        showRefusal(refusal);
        return;
    }
    QList<CustomerResponse> customers;
    if (reply.data)
        for (const CustomerBo& c : reply.data->listResult)
            customers.append(mapToCustomerBE(c));
    addListCustomer(std::move(customers), true);
}

void SelectCustomerCtrl::addListCustomer(QList<CustomerResponse> customers, bool isRefresh) {
    // Taken out before the list is stored, so a server page of 20 that contains the walk-in
    // customer adds only 19 rows.
    customers.removeIf([](const CustomerResponse& c) { return c.code == CustomerResponse::walkInCode; });
    if (isRefresh)
        listCustomer.clear();
    listCustomer.append(customers);
    publishRows();
}

void SelectCustomerCtrl::publishRows() {
    // Rows are built from the whole list each time. With 20 rows shown and 40 customers of which
    // the first 20 are unchanged, only rows 20 to 39 are appended; if one of the first 20 differs,
    // all rows are replaced.
    QList<CustomerPickRow> rows;
    rows.reserve(listCustomer.size());
    for (const CustomerResponse& c : std::as_const(listCustomer)) {
        CustomerPickRow row;
        row.id = c.id;
        row.name = c.name;
        row.phoneNumber = c.phoneNumber;
        rows.append(row);
    }
    // Load-more appends rows; anything else replaces them.
    if (rows.size() > m_rows->rows().size() &&
        std::equal(m_rows->rows().cbegin(), m_rows->rows().cend(), rows.cbegin()))
        m_rows->append(rows.mid(m_rows->rows().size()));
    else
        m_rows->replace(rows);
}

Action<> SelectCustomerCtrl::functionSearch() {
    const QString text = searchText().trimmed();
    // A keyword empties the list at once; blanks keep it until the answer replaces it.
    if (!text.isEmpty()) {
        listCustomer.clear();
        publishRows();
    }
    if (isOffline()) {
        offlineRequest.key = text;
        getListCustomerFromBox();
        co_return;
    }
    // Set before the request and kept afterwards, so load-more and refresh ask for pages of the
    // same search. Blank text clears the keyword.
    customerParam.keyword = text;
    co_await getListCustomerFromBE(beginRefresh(), true);
}

Action<> SelectCustomerCtrl::onRefresh() {
    // Offline the box's list is what it was: nothing to reload.
    if (isOffline())
        co_return;
    co_await getListCustomerFromBE(beginRefresh(), true);
}

Action<> SelectCustomerCtrl::onLoadMore() {
    if (isOffline())
        co_return;
    // The keyword is still the one of the last search, and false makes the page go below the
    // customers already listed.
    co_await getListCustomerFromBE(beginLoadMore(), false);
}

void SelectCustomerCtrl::selectCustomer(int row) {
    if (row < 0 || row >= listCustomer.size())
        return;
    // The page closes only after the current event, so a second tap can still get here; the flag
    // lets just the first customer through.
    if (m_closing)
        return;
    m_closing = true;
    const QJsonObject customer = listCustomer.at(row).toJson();
    Q_EMIT picked(customer);
    closeLater(m_services.navigator, customer);
}

void SelectCustomerCtrl::addCustomer() {
    launch(addCustomerAction());
}

Action<> SelectCustomerCtrl::addCustomerAction() {
    if (m_services.navigator) {
        // Tablets open the list on its empty new-customer form, phones the form alone. Made
        // before the await: g++ 12 destroys an aggregate made inside one twice.
        const QString route =
            m_services.tablet ? QString(route_names::customer) : QString(route_names::customerDetail);
        const QVariantMap args =
            m_services.tablet ? CustomerListArgs{.newCustomer = true}.toArgs() : QVariantMap();
        // Waits until the opened page has closed, so the refresh below can already find a customer
        // added there.
        co_await m_services.navigator->toNamed(route, args);
    }
    refresh();
}

} // namespace kmt::bill

#include "moc_select_customer_ctrl.cpp"
