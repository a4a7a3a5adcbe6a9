#include "kmt_feat_invoice/invoice/select_customer_invoice/select_customer_invoice_controller.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_args.h"
#include "kmt_core/route/route_names.h"

namespace kmt::invoice {

SelectCustomerInvoiceControllerImp::SelectCustomerInvoiceControllerImp(InvoiceServices services,
                                                                       QObject* parent)
    : SelectCustomerInvoiceController(services.request, parent), m_services(services),
      m_repository(services.request, this) {
    m_customers = makePagedList<CustomerResponse>([this](int page) {
        if (page == 0) {
            customerParam.size =
                m_firstLoad ? firstPageSize : (m_services.tablet ? tabletRefreshSize : phoneRefreshSize);
            m_firstLoad = false;
        }
        customerParam.page = page;
        customerParam.keyword = searchText().trimmed();
        return m_repository.getCustomers(customerParam);
    });
    // Every load-more gesture asks the next page, also after an empty one.
    setEachPullAsksNextPage(true);
}

void SelectCustomerInvoiceControllerImp::onInit() {
    refresh();
    SelectCustomerInvoiceController::onInit();
}

void SelectCustomerInvoiceControllerImp::selectCustomer(int index) {
    if (m_finished || index < 0 || index >= listCustomer().size())
        return;
    m_chosen = listCustomer().at(index);
    m_finished = true;
    Q_EMIT finished();
}

void SelectCustomerInvoiceControllerImp::dismiss() {
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished();
}

void SelectCustomerInvoiceControllerImp::addCustomer() {
    launch(openCustomerPages());
}

Action<> SelectCustomerInvoiceControllerImp::openCustomerPages() {
    if (!m_services.navigator)
        co_return;
    // Tablets list the customers with their form beside; phones open the form for a new one.
    const QString route =
        m_services.tablet ? QString(route_names::customer) : QString(route_names::customerDetail);
    // The list opens on its empty new-customer form. Made before the await: g++ 12 destroys an
    // aggregate made inside one twice.
    const QVariantMap args =
        m_services.tablet ? CustomerListArgs{.newCustomer = true}.toArgs() : QVariantMap();
    co_await m_services.navigator->toNamed(route, args);
    // However the page closed, the list may have changed.
    refresh();
}

} // namespace kmt::invoice

#include "moc_select_customer_invoice_controller.cpp"
