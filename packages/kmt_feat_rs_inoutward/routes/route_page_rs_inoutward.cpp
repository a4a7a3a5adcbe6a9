/*
 * Binds each stock-document route to its QML pages and to a factory for its controller, and adds
 * these routes to the package's context. A factory takes its services from the registry and its
 * arguments from the route's map; a further step registers the controller where other code has to
 * find it. The form's sheets run over the same routes: the navigator opens one, the coroutine
 * waits for it to close, and the result is unpacked from a QVariant.
 */
#include "kmt_feat_rs_inoutward/routes/route_page_rs_inoutward.h"

#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/package/package_context.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/controller/create_import_warehouse_ctrl.h"
#include "kmt_feat_rs_inoutward/features/discount/controller/discount_ctrl.h"
#include "kmt_feat_rs_inoutward/features/select_customer/controller/bottom_sheet_list_search_controller.h"
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_ctrl.h"
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_detail_ctrl.h"

#include <QPointer>
#include <QUrl>

namespace kmt::rs_inoutward {

namespace {

QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/RsInOutWard/features/") + QLatin1String(file));
}

} // namespace

QList<kmt::Route> RoutePageRsInOutWard::route() {
    return {
        {warehouse, page("warehouse/ui/WarehousePage.qml"), page("warehouse/ui/WarehouseDesktopPage.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new WarehouseCtrlImp(RsInOutWardServices::from(registry));
         },
         kmt::registerAs<WarehouseCtrl>()},
        {warehouseDetail,
         page("warehouse/ui/WarehouseDetailPage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new WarehouseDetailCtrlImp(RsInOutWardServices::from(registry),
                                               WarehouseDetailArgs::fromArgs(args).id);
         },
         // Each document's controller is found under its id's text.
         [](kmt::Registry& registry, kmt::BaseController* controller, const QString&) {
             // The controller is put twice: under its id's text, "42" for document 42, and without
             // a name for lookups that give no id.
             if (auto* detail = dynamic_cast<WarehouseDetailCtrl*>(controller)) {
                 registry.put<WarehouseDetailCtrl>(detail, QString::number(detail->documentId()));
                 registry.put<WarehouseDetailCtrl>(detail);
             }
         }},
        {createImportWarehouse,
         page("create_import_warehouse/ui/CreateImportWarehousePage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             // The form works on the picker's controller, which the selectProductImportWarehouse
             // route registers, so that route has to be opened before this one.
             return new ImportWarehouseFormHost(registry.find<CreateImportWarehouseCtrl>());
         }},
        {selectProductImportWarehouse,
         page("create_import_warehouse/ui/SelectProductImportWarehousePage.qml"),
         {},
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new CreateImportWarehouseCtrlImp(RsInOutWardServices::from(registry));
         },
         kmt::registerAs<CreateImportWarehouseCtrl>()},
        {discount, page("discount/ui/DiscountPage.qml"), page("discount/ui/DiscountPageW.qml"),
         [](kmt::Registry& registry, const QVariantMap& args) -> kmt::BaseController* {
             return new DiscountCtrlImp(RsInOutWardServices::from(registry),
                                        DiscountArgs::fromArgs(args).model);
         },
         kmt::registerAs<DiscountCtrl>()},
        {selectSupplier, page("select_customer/ui/BottomSheetListSearch.qml"),
         page("select_customer/ui/BottomSheetListSearchW.qml"),
         [](kmt::Registry& registry, const QVariantMap&) -> kmt::BaseController* {
             return new BottomSheetListSearchController(RsInOutWardServices::from(registry));
         }},
    };
}

// ---- the form's sheets through the navigator --------------------------------------------------

QCoro::Task<std::optional<CustomerResponse>> NavigatorImportWarehouseSheets::openSupplier() {
    if (!m_navigator)
        co_return std::nullopt;
    const QVariant result = co_await m_navigator->toNamed(RoutePageRsInOutWard::selectSupplier);
    // A sheet closed without a choice brings a QVariant that holds no CustomerResponse; the caller
    // gets nullopt and can keep the supplier it has.
    if (!result.canConvert<CustomerResponse>())
        co_return std::nullopt;
    co_return result.value<CustomerResponse>();
}

QCoro::Task<std::optional<DiscountModel>> NavigatorImportWarehouseSheets::openDiscount(DiscountModel model) {
    if (!m_navigator)
        co_return std::nullopt;
    // The model travels under DiscountArgs::modelKey and is unpacked by fromArgs in the discount
    // route's factory.
    const QVariantMap args = DiscountArgs{model}.toArgs();
    const QVariant result = co_await m_navigator->toNamed(RoutePageRsInOutWard::discount, args);
    if (!result.canConvert<DiscountModel>())
        co_return std::nullopt;
    co_return result.value<DiscountModel>();
}

QCoro::Task<> NavigatorImportWarehouseSheets::openPage(QString route) {
    if (m_navigator)
        co_await m_navigator->toNamed(route);
}

void NavigatorImportWarehouseSheets::closePage(QString route) {
    // The call runs later from the event loop, and the navigator may be gone by then; the QPointer
    // turns null in that case and the lambda does nothing.
    QPointer<Navigator> navigator(m_navigator);
    // Later, and only while that page is on top: a back there takes whatever page is on top, and
    // a phone user who left the form while the receipt was sent would lose the picker too.
    if (navigator)
        QMetaObject::invokeMethod(
            navigator,
            [navigator, route] {
                // Compared when the call runs, not when it is queued, since the top page can
                // change in between.
                if (navigator && navigator->currentRoute() == route)
                    navigator->back();
            },
            Qt::QueuedConnection);
}

} // namespace kmt::rs_inoutward

KMT_PACKAGE(kmt_feat_rs_inoutward) {
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    // Development builds: `tallyra --standalone kmt_feat_rs_inoutward` logs in with the account of
    // the environment and opens the stock documents.
    routes.append(kmt::standaloneRoute(kmt::rs_inoutward::RoutePageRsInOutWard::warehouse));
#endif
    // In development builds the standalone route is already in the list, so it comes before the
    // regular ones.
    routes.append(kmt::rs_inoutward::RoutePageRsInOutWard::route());
    context.addRoutes(routes);
}
