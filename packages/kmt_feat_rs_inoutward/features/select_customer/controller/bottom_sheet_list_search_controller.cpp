#include "kmt_feat_rs_inoutward/features/select_customer/controller/bottom_sheet_list_search_controller.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_args.h"
#include "kmt_core/route/route_names.h"

#include <QPointer>

#include <utility>

namespace kmt::rs_inoutward {

BottomSheetListSearchController::BottomSheetListSearchController(RsInOutWardServices services, int type,
                                                                 QObject* parent)
    : BaseSearchAppbarController(services.request, parent), m_services(services),
      m_repository(services.request, this) {
    m_rows = makeListItem<CustomerResponse>();
    // Each pull asks the next page, also after an empty one.
    setEachPullAsksNextPage(true);
    customerParam.page = 0;
    customerParam.size = firstSize;
    customerParam.type = type;
}

void BottomSheetListSearchController::onInit() {
    launch(load(beginRefresh(), firstSize));
    BaseSearchAppbarController::onInit();
}

Action<> BottomSheetListSearchController::onRefresh() {
    co_await load(beginRefresh(), refreshSize());
}

Action<> BottomSheetListSearchController::onLoadMore() {
    co_await load(beginLoadMore(), customerParam.size);
}

Action<> BottomSheetListSearchController::functionSearch() {
    customerParam.keyword = searchText().trimmed();
    co_await onRefresh();
}

Action<> BottomSheetListSearchController::load(PageTicket ticket, int size) {
    customerParam.page = ticket.page;
    customerParam.size = size;
    CustomerParam query = customerParam;
    std::optional<QList<CustomerResponse>> rows;
    try {
        rows = co_await takePage<CustomerResponse>(ticket, m_repository.getCustomers(query));
    } catch (const ResponseRefused& refusal) {
        // The rows stay; the server's words (its message, else its reason) say why.
        showRefusal(refusal);
        co_return;
    }
    // A next page that brought nothing moved the index past it: the next pull asks the one after.
    if (!rows)
        co_return;
    if (ticket.page == 0)
        m_rows->replace(std::move(*rows));
    else
        m_rows->append(*rows);
}

void BottomSheetListSearchController::pick(int index) {
    // One answer: each takes the page on top back, and a second tap on a row before the sheet
    // has gone would take the form with it.
    if (index < 0 || index >= rows().size() || std::exchange(m_answered, true))
        return;
    const QVariant customer = QVariant::fromValue(rows().at(index));
    Q_EMIT picked(customer);
    QPointer<Navigator> navigator(m_services.navigator);
    if (navigator)
        QMetaObject::invokeMethod(
            navigator,
            [navigator, customer] {
                if (navigator)
                    navigator->back(customer);
            },
            Qt::QueuedConnection);
}

void BottomSheetListSearchController::addCustomer() {
    launch(openCustomerPage());
}

Action<> BottomSheetListSearchController::openCustomerPage() {
    if (m_services.navigator) {
        // Tablets open the list on its empty new-customer form, phones the form alone. Made
        // before the await: g++ 12 destroys an aggregate made inside one twice.
        const QString route =
            m_services.tablet ? QString(route_names::customer) : QString(route_names::customerDetail);
        const QVariantMap args =
            m_services.tablet ? CustomerListArgs{.newCustomer = true}.toArgs() : QVariantMap();
        co_await m_services.navigator->toNamed(route, args);
    }
    refresh();
}

} // namespace kmt::rs_inoutward

#include "moc_bottom_sheet_list_search_controller.cpp"
