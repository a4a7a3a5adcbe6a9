#include "kmt_feat_bill/routes/route_page_order.h"

#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/package/package_context.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/clock.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"

#include <QUrl>

namespace kmt::bill {

namespace {

QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/ui/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> RoutePageOrder::route() {
    return {
        {createOrder, page("CreateOrderPage.qml"), page("CreateOrderPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             CreateOrderServices services;
             services.features = FeatureServices::from(registry);
             if (registry.isRegistered<ConfigTY>())
                 services.connectivity = registry.find<ConfigTY>();
             if (registry.isRegistered<Clock>())
                 services.clock = registry.find<Clock>();
             return new CreateOrderCtrlImp(services, CreateOrderArgs::fromArgs(args).argument);
         },
         kmt::registerAs<CreateOrderCtrl>()},
    };
}

} // namespace kmt::bill

// The order domain: its models, arithmetic, server requests and offline store, and later the
// order-taking pages, the bill list and the bill detail.
KMT_PACKAGE(kmt_feat_bill) {
    auto& registry = context.registry();
    auto* offlineBoxes = context.addService<kmt::bill::OfflineBoxStore>(
        registry.find<kmt::BoxStore>(), registry.find<kmt::AppBox>(), registry.find<kmt::Clock>());
    registry.put<kmt::OfflineBoxesInit>(offlineBoxes);
    registry.put<kmt::OfflineDataCleanup>(offlineBoxes);

    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_bill` logs in with the account of the
    // environment and opens the bill list.
    routes.append(kmt::standaloneRoute(kmt::route_names::orderView));
#endif
    routes.append(kmt::bill::RoutePageOrder::route());
    context.addRoutes(routes);
}
