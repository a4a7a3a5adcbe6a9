/*
 * Builds the controllers of the customer screens and registers their routes. A route joins its
 * pages to a factory that takes services from the registry and values from the argument map, so
 * each run of a factory gives a new controller. The list factory also builds the detail on
 * tablets; phones open the detail through its own route.
 */
#include "kmt_feat_customer/routes/route_page_customer.h"

#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/package/package_context.h"
#include "kmt_core/route/route_args.h"
#include "kmt_feat_customer/controller/customer_ctrl.h"
#include "kmt_feat_customer/controller/customer_detail_ctrl.h"

#include <QUrl>

namespace kmt::customer {

namespace {

QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Customer/ui/") + QLatin1String(file));
}

// The list; on tablets with the detail beside it, adopted by the list and started after it.
kmt::BaseController* makeList(kmt::Registry& registry, const QVariantMap& args) {
    const CustomerServices services = CustomerServices::from(registry);
    auto* list = new CustomerCtrlImp(services);
    list->setStartsOnNewCustomer(kmt::CustomerListArgs::fromArgs(args).newCustomer);
    if (services.tablet) {
        auto* detail =
            list->adoptPane<CustomerDetailCtrl>(new CustomerDetailCtrlImp(services), services.registry);
        // The links run both ways and are set before the list is returned, so neither pane starts
        // without the other.
        list->setDetailPane(detail);
        detail->setListPane(list);
    }
    return list;
}

} // namespace

QList<kmt::Route> RoutePageCustomer::route() {
    return {
        {customer, page("CustomersMobilePage.qml"), page("CustomerWindowsPage.qml"), &makeList,
         kmt::registerAs<CustomerCtrl>()},
        {customerDetail,
         page("CustomerDetailPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // Without a customer argument, or with one of another type, fromArgs gives none and
             // the form opens for a new customer.
             return new CustomerDetailCtrlImp(CustomerServices::from(registry),
                                              CustomerDetailArgs::fromArgs(args).customer);
         },
         kmt::registerAs<CustomerDetailCtrl>()},
    };
}

} // namespace kmt::customer

KMT_PACKAGE(kmt_feat_customer) {
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_customer` logs in with the account of the
    // environment and opens the customer list.
    routes.append(kmt::standaloneRoute(kmt::customer::RoutePageCustomer::customer));
#endif
    routes.append(kmt::customer::RoutePageCustomer::route());
    context.addRoutes(routes);
}
