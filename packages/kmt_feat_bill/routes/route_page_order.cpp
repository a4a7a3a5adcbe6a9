#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/package/package_context.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl_imp.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl_imp.h"
#include "kmt_feat_bill/order/orderview/filter/filter_bill_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "kmt_shared_dep/config/app_config.h"

#include <QUrl>

namespace {

QUrl orderViewPage(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Bill/order/orderview/ui/") + QLatin1String(file));
}

// The bill list, its offline page and the bill detail. The list's routes share one controller: a
// page built while one is registered gets that one.
QList<kmt::Route> orderViewRoutes(const kmt::bill::OfflineBoxStore* boxes) {
    using namespace kmt::bill;
    const auto makeList = [boxes](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
        return new OrderViewCtrlImp(kmt::FeatureServices::from(registry), boxes,
                                    registry.find<kmt::AppConfig>(), registry.find<kmt::Clock>());
    };
    return {
        {kmt::route_names::orderView, orderViewPage("OrderPage.qml"),
         orderViewPage("OrderViewWindowsPage.qml"), makeList, kmt::registerAs<OrderViewCtrl>()},
        {kmt::route_names::orderViewOffline, orderViewPage("OrderViewOfflinePage.qml"),
         orderViewPage("OrderViewOfflinePage.qml"), makeList, kmt::registerAs<OrderViewCtrl>()},
        {RoutePageOrderView::orderDetail,
         orderViewPage("OrderDetailPage.qml"),
         {},
         [boxes](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new OrderDetailCtrlImp(kmt::FeatureServices::from(registry), boxes,
                                           registry.find<kmt::AppConfig>(), registry.find<kmt::Clock>(),
                                           ArgumentToOrderDetail::fromArgs(args));
         },
         kmt::registerAs<OrderDetailCtrl>()},
        {RoutePageOrderView::orderFilter,
         orderViewPage("FilterBillPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new FilterBillCtrlImp(registry.find<kmt::BaseRequest>(), registry.find<kmt::Clock>(),
                                          args.value(QStringLiteral("orderRequest")).value<OrderRequest>());
         },
         kmt::registerAs<FilterBillCtrl>()},
    };
}

} // namespace

// The order domain: its models, arithmetic, server requests and offline store, the bill list and
// the bill detail, and later the order-taking pages.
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
    routes.append(orderViewRoutes(offlineBoxes));
    context.addRoutes(routes);
}
