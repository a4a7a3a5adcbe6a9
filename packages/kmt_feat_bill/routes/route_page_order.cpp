#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/package/package_context.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"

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
    if (!routes.isEmpty())
        context.addRoutes(routes);
}
