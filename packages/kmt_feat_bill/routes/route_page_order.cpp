/*
 * Builds the routes of the order page, the bill list and their sheets, and registers the package's
 * services and routes with the application. Each route pairs its QML pages with a factory that
 * reads the page's arguments and creates its controller from the registry. The package entry at
 * the end creates the offline store first, since some route lists capture its pointer, then
 * gathers the lists, sorts them and hands them over. The factories run later, when a route is
 * opened, and look up most services at that point.
 */
#include "kmt_feat_bill/routes/route_page_order.h"

#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/package/package_context.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/component/order_sheets.h"
#include "kmt_feat_bill/order/component/payment_controller.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_edit_sheets.h"
#include "kmt_feat_bill/order/create_order/controller/order_page_sheets.h"
#include "kmt_feat_bill/order/create_order/controller/order_picker_sheets.h"
#include "kmt_feat_bill/order/create_order/controller/order_voucher_sheets.h"
#include "kmt_feat_bill/order/create_order/exchange_point/exchange_point.h"
#include "kmt_feat_bill/order/create_order/sub_controller/cancel_kitchen/cancel_kitchen_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/unanswered_save.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl_imp.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl_imp.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_page_ctrl.h"
#include "kmt_feat_bill/order/orderview/filter/filter_bill_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order_edit.h"
#include "kmt_feat_bill/routes/route_page_order_pickers.h"
#include "kmt_feat_bill/routes/route_page_order_points.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "kmt_feat_bill/routes/route_page_order_voucher.h"
#include "kmt_shared_dep/config/app_config.h"

#include <QUrl>

#include <algorithm>

namespace kmt::bill {

namespace {

// The file name is read as Latin-1 and joined to a fixed resource folder, so a QML file moved
// elsewhere needs another helper or a full URL, as the payment sheet has.
QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/ui/") + QLatin1String(file));
}

QUrl orderViewPage(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Bill/order/orderview/ui/") + QLatin1String(file));
}

} // namespace

// The bill list, its offline page and the bill detail. The list's routes share one controller: a
// page built while one is registered shows that one (no second list, load or offline queue).
QList<kmt::Route> RoutePageOrder::orderViewRoutes(const OfflineBoxStore* boxes) {
    // The lambda is copied into both list routes and keeps `boxes` as a plain pointer, so the
    // store must live as long as the routes do.
    const auto makeList = [boxes](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
        // A controller that is already closed is not shared, even if the registry still finds it;
        // the page then gets a new one. With a live one, the page gets a light OrderViewPageCtrl
        // around it instead.
        if (auto* shown = registry.find<OrderViewCtrl>(); shown && !shown->isClosed())
            return new OrderViewPageCtrl(shown);
        return new OrderViewCtrlImp(FeatureServices::from(registry), boxes, registry.find<AppConfig>(),
                                    registry.find<Clock>());
    };
    return {
        {route_names::orderView, orderViewPage("OrderPage.qml"), orderViewPage("OrderViewWindowsPage.qml"),
         makeList, kmt::registerAs<OrderViewCtrl>()},
        {route_names::orderViewOffline, orderViewPage("OrderViewOfflinePage.qml"),
         orderViewPage("OrderViewOfflinePage.qml"), makeList, kmt::registerAs<OrderViewCtrl>()},
        {RoutePageOrderView::orderDetail,
         orderViewPage("OrderDetailPage.qml"),
         {},
         [boxes](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // Unlike the list, the detail gets a new controller for each page opened, built from
             // that page's own arguments.
             return new OrderDetailCtrlImp(FeatureServices::from(registry), boxes, registry.find<AppConfig>(),
                                           registry.find<Clock>(), ArgumentToOrderDetail::fromArgs(args));
         },
         kmt::registerAs<OrderDetailCtrl>()},
        {RoutePageOrderView::orderFilter,
         orderViewPage("FilterBillPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // The filter page starts from the filter passed in its arguments, so the caller has
             // to hand over the one in force.
             return new FilterBillCtrlImp(registry.find<BaseRequest>(), registry.find<Clock>(),
                                          BillFilterArgs::fromArgs(args).current);
         },
         kmt::registerAs<FilterBillCtrl>()},
    };
}

QList<kmt::Route> RoutePageOrder::route() {
    return {
        {createOrder, page("CreateOrderPage.qml"), page("CreateOrderPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // The services are gathered in one struct that is filled completely before the
             // controller is built from it.
             CreateOrderServices services;
             services.features = FeatureServices::from(registry);
             // The services tested with isRegistered are optional: when one is not registered, its
             // field keeps the default and the page still opens.
             if (registry.isRegistered<ConfigTY>())
                 services.connectivity = registry.find<ConfigTY>();
             if (registry.isRegistered<Clock>())
                 services.clock = registry.find<Clock>();
             // The sheet objects take the navigator out of `services.features`, so that field has
             // to be set before this line.
             services.sheets = std::make_shared<NavigatorOrderPageSheets>(services.features.navigator);
             services.pickers = std::make_shared<NavigatorOrderPickerSheets>(services.features.navigator);
             if (registry.isRegistered<OfflineBoxStore>())
                 services.offlineBoxes = registry.find<OfflineBoxStore>();
             // The kept saves come from the registry and not from the page, so they outlast a
             // closed order page and the next one finds them again.
             if (registry.isRegistered<UnansweredBillSaves>())
                 services.keptSaves = registry.find<UnansweredBillSaves>();
             services.editSheets = std::make_shared<NavigatorOrderEditSheets>(services.features.navigator);
             services.vouchers = std::make_shared<NavigatorOrderVoucherSheets>(services.features.navigator);
             services.pointSheet = std::make_shared<NavigatorExchangePointSheet>(services.features.navigator);
             return new CreateOrderCtrlImp(services, CreateOrderArgs::fromArgs(args).argument);
         },
         kmt::registerAs<CreateOrderCtrl>()},
        // The payment sheet of the order page, the bill list and the bill detail.
        {RoutePageOrder::paymentSheet,
         QUrl(QStringLiteral("qrc:/Kmt/Feat/Bill/order/component/PayBottomSheet.qml")),
         QUrl(QStringLiteral("qrc:/Kmt/Feat/Bill/order/component/PayBottomSheetW.qml")),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             // The arguments carry both the payment argument and a refund amount, and the
             // controller needs the two together. This route names no type to register its
             // controller under, unlike the order page and the cancel-dish dialog.
             const PaymentSheetArgs sheet = PaymentSheetArgs::fromArgs(args);
             return new PaymentController(FeatureServices::from(registry), sheet.argument,
                                          sheet.refundAmount);
         }},
        // The cancel-dish dialog.
        {cancelKitchen,
         page("CancelKitchen.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             const CancelDishArgs dialog = CancelDishArgs::fromArgs(args);
             return new CancelKitchenCtrlImp(FeatureServices::from(registry), dialog.line, dialog.quantity);
         },
         kmt::registerAs<CancelKitchenCtrl>()},
    };
}

} // namespace kmt::bill

// The order domain: its models, arithmetic, server requests and offline store, the order page, the
// bill list and the bill detail.
KMT_PACKAGE(kmt_feat_bill) {
    // The box store, the application box and the clock are looked up right here, not when a page
    // opens, so they must be registered before this package is set up.
    auto& registry = context.registry();
    auto* offlineBoxes = context.addService<kmt::bill::OfflineBoxStore>(
        registry.find<kmt::BoxStore>(), registry.find<kmt::AppBox>(), registry.find<kmt::Clock>());
    // The same store is also registered under two interfaces, so code that knows just
    // OfflineBoxesInit or OfflineDataCleanup works on the very object the bill pages use.
    registry.put<kmt::OfflineBoxesInit>(offlineBoxes);
    registry.put<kmt::OfflineDataCleanup>(offlineBoxes);
    // Registered once for the package, so each order page opened later is given the same keeper.
    context.addService<kmt::bill::UnansweredBillSaves>();

    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_bill` logs in with the account of the
    // environment and opens the bill list.
    routes.append(kmt::standaloneRoute(kmt::route_names::orderView));
#endif
    routes.append(kmt::bill::RoutePageOrder::route());
    routes.append(kmt::bill::RoutePageOrderEdit::route());
    // The list and picker routes take the store as an argument, while the order page looks it up
    // in the registry; both reach the one created above.
    routes.append(kmt::bill::RoutePageOrder::orderViewRoutes(offlineBoxes));
    routes.append(kmt::bill::RoutePageOrderPickers::route(offlineBoxes));
    routes.append(kmt::bill::RoutePageOrderVoucher::route());
    routes.append(kmt::bill::RoutePageOrderPoints::route());
    // The package's six routes first, in this order; the sheets and pickers after them as they
    // came.
    const QStringList first{kmt::route_names::standalone,       kmt::bill::RoutePageOrder::createOrder,
                            kmt::route_names::orderView,        kmt::bill::RoutePageOrderView::orderDetail,
                            kmt::route_names::orderViewOffline, kmt::bill::RoutePageOrder::pickTopping};
    // The rank is the route's position in `first`, or the list's size, 6, for a route not named
    // there: createOrder gets 1, the payment sheet 6. A name in `first` without a route, such as
    // the standalone one when development routes are off, has no effect.
    const auto rank = [&first](const kmt::Route& route) {
        const qsizetype at = first.indexOf(route.name);
        return at < 0 ? first.size() : at;
    };
    // The sort has to be stable because the sheets and pickers all share rank 6; a plain sort
    // could shuffle them. The payment sheet thus stays ahead of the cancel-dish dialog, as they
    // were appended.
    std::stable_sort(routes.begin(), routes.end(),
                     [&rank](const kmt::Route& a, const kmt::Route& b) { return rank(a) < rank(b); });
    context.addRoutes(routes);
}
